// The bitmap-font text engine over arbitrary text: wrapping in every mode, stripping, measuring,
// printing, positions and caret, with the checks of what each must hold. No read may leave the text.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/text/OmbrelWdgtText.h"

using namespace QuorvEngine;

// Sets the text engine's static options from two input bytes, then runs the remaining text through
// its operations one after another. Results feed later calls: the wrapped text is printed, and the
// character positions are handed to the index lookups. After most steps a size or range rule is
// checked, and a breach aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    static const BrimorTest::TextTestFont s_font;
    if (size < 2)
        return 0;
    // The first two bytes choose the region and the modes, the rest is the text.
    const uint8_t region = data[0];
    // Some bits serve twice, so not every combination of options can occur. With 224, maxLines is
    // 14 & 3 = 2 and the alignment is 7 % 5 = 2.
    const uint8_t modes = data[1];
    const std::string text(AsText(data + 2, size - 2));

    s_font.Load();
    OmbrelWdgtText::encoding = (modes & 1) != 0;
    OmbrelWdgtText::symbolStyle = (modes & 2) != 0 ? OmbrelWdgtText::SymbolStyle::Normal : OmbrelWdgtText::SymbolStyle::None;
    OmbrelWdgtText::premultiply = (modes & 4) != 0;
    OmbrelWdgtText::maxLines = (modes >> 4) & 3;
    OmbrelWdgtText::spacingX = (modes & 64) != 0 ? -3.0f : 1.0f;
    OmbrelWdgtText::alignment = static_cast<OmbrelWdgtText::Alignment>((modes >> 5) % 5);
    OmbrelWdgtText::regionWidth = region;
    OmbrelWdgtText::rectWidth = region;
    // The height runs from 10 to 80 in steps of 10; a region of 13 gives 10 * (1 + 5) = 60.
    OmbrelWdgtText::regionHeight = 10 * (1 + (region & 7));
    OmbrelWdgtText::tint = Color(1, 1, 1, (modes & 8) != 0 ? 0.5f : 1.0f);
    // Comes after all the options, so that it works from this input's values and not those of the
    // run before.
    OmbrelWdgtText::Update();

    std::string wrapped;
    int32_t lines = 0;
    OmbrelWdgtText::WrapText(text, wrapped, (modes & 128) != 0, lines, (modes & 2) != 0, (modes & 8) != 0);
    // Even an empty text counts as one line, and the colour stack must be empty again, or colours
    // would leak into the next call.
    if (lines < 1 || !OmbrelWdgtText::mColors.empty())
        std::abort();
    const std::string stripped = OmbrelWdgtText::StripSymbols(text);
    if (stripped.size() > text.size())
        std::abort();
    OmbrelWdgtText::CalculatePrintedSize(text);
    OmbrelWdgtText::HasMissingCharacters(s_font.font(), text);
    // The cast turns a negative offset into a huge number, so this one comparison checks both
    // ends.
    if (static_cast<size_t>(OmbrelWdgtText::CalculateOffsetToFit(text)) > text.size())
        std::abort();

    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    OmbrelWdgtText::Print(wrapped, verts, &uvs, &cols);
    // Each quad takes four vertices, with one texture coordinate and one colour per vertex.
    if (verts.size() % 4 != 0 || uvs.size() != verts.size() || cols.size() != verts.size() || !OmbrelWdgtText::mColors.empty())
        std::abort();
    verts.clear();
    std::vector<int32_t> indices;
    OmbrelWdgtText::PrintExactCharacterPositions(text, verts, indices);
    // Exact positions come as two vertices for each character index.
    if (verts.size() != 2 * indices.size())
        std::abort();
    // An empty text is laid out as one space.
    for (int32_t index : indices)
        if (index < 0 || static_cast<size_t>(index) >= std::max<size_t>(text.size(), 1))
            std::abort();
    // The lookup needs the vertices and indices of the same exact pass; the approximate pair below
    // is built separately.
    OmbrelWdgtText::GetExactCharacterIndex(verts, indices, Vector2(5, -5));
    verts.clear();
    indices.clear();
    OmbrelWdgtText::PrintApproximateCharacterPositions(text, verts, indices);
    OmbrelWdgtText::GetApproximateCharacterIndex(verts, indices, Vector2(5, -5));
    std::vector<Vector3> caret, highlight;
    // The two positions range over 0 to 6 and 0 to 10 regardless of the text's length, so they can
    // lie past its end.
    OmbrelWdgtText::PrintCaretAndSelection(text, static_cast<int32_t>(region % 7), static_cast<int32_t>(modes % 11), &caret,
                                           &highlight);
    if (caret.size() % 4 != 0 || highlight.size() % 2 != 0)
        std::abort();
    std::string linked = text;
    OmbrelWdgtText::ReplaceLinks(linked);
    return 0;
}
