// The dynamic-font text engine over arbitrary text, as master and as slave: wrapping, stripping,
// measuring, printing with every markup flag, positions and caret, with the checks of what each must
// hold. No read may leave the text.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"
#include "tests/ui/text/DynamicTestFonts.h"
#include "ui/text/OmbrelDynamicWDGTText.h"

using namespace QuorvEngine;
using Text = OmbrelDynamicWDGTText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    static const BrimorTest::DynamicTestFonts s_fonts;
    if (size < 2)
        return 0;
    // The first two bytes choose the region and the modes, the rest is the text.
    const uint8_t region = data[0];
    const uint8_t modes = data[1];
    const std::string text(AsText(data + 2, size - 2));

    s_fonts.Load((modes & 1) != 0);
    Text::encoding = (modes & 2) != 0;
    Text::premultiply = (modes & 4) != 0;
    Text::gradient = (modes & 8) != 0;
    Text::maxLines = (modes >> 4) & 3;
    Text::spacingX = (modes & 64) != 0 ? -3.0f : 1.0f;
    Text::alignment = static_cast<Text::Alignment>((modes >> 5) % 5);
    Text::regionWidth = region;
    Text::rectWidth = region;
    Text::regionHeight = 16 * (1 + (region & 7));
    Text::Update();

    std::string wrapped;
    Text::WrapText(text, wrapped, (modes & 128) != 0, false, (modes & 8) != 0);
    if (!Text::mColors.empty())
        std::abort();
    if (Text::StripSymbols(text).size() > text.size())
        std::abort();
    Text::CalculatePrintedSize(text);
    if (static_cast<size_t>(Text::CalculateOffsetToFit(text)) > text.size())
        std::abort();

    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    Text::Print(text, verts, &uvs, &cols);
    if (verts.size() % 4 != 0 || uvs.size() != verts.size() || cols.size() != verts.size() || !Text::mColors.empty())
        std::abort();
    verts.clear();
    std::vector<int32_t> indices;
    Text::PrintExactCharacterPositions(text, verts, indices);
    if (verts.size() != 2 * indices.size())
        std::abort();
    for (int32_t index : indices)
        if (index < 0 || static_cast<size_t>(index) >= std::max<size_t>(text.size(), 1))
            std::abort();
    verts.clear();
    indices.clear();
    Text::PrintApproximateCharacterPositions(text, verts, indices);
    std::vector<Vector3> caret, highlight;
    Text::PrintCaretAndSelection(text, static_cast<int32_t>(region % 7), static_cast<int32_t>(modes % 11), &caret, &highlight);
    if (caret.size() % 4 != 0 || highlight.size() % 2 != 0)
        std::abort();
    return 0;
}
