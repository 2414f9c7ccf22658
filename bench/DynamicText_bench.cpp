#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "tests/ui/text/DynamicTestFonts.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/text/OmbrelDynamicWDGTText.h"
#include "ui/text/OmbrelWdgtText.h"

namespace {

using namespace QuorvEngine;

// About 600 characters of marked-up text mixing the main font's letters with fallback-only characters.
std::string MixedText()
{
    std::string text;
    const char* words[] = {"the", "[ff8800]lantern[-]", "\u65E5\u672C", "keeper", "[b]counts[/b]", "every", "[u]boat[/u]",
                           "\u672C", "that", "came", "[sub]home[/sub]", "and", "waits"};
    for (size_t k = 0; text.size() < 600; ++k)
    {
        text += words[k % std::size(words)];
        text += ' ';
    }
    return text;
}

// The slave label's print of the mixed text (both fonts looked up, every quad coloured) against the
// bitmap engine's print of the same text. vs_bitmap_print is the dynamic engine's time over the bitmap
// engine's, from the fastest of each.
void BM_DynamicPrint(benchmark::State& state)
{
    const BrimorTest::TextTestFont bitmap;
    const BrimorTest::DynamicTestFonts fonts;
    const std::string text = MixedText();
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    verts.reserve(16 * text.size());
    uvs.reserve(16 * text.size());
    cols.reserve(16 * text.size());
    fonts.Load(false);
    OmbrelDynamicWDGTText::encoding = true;
    OmbrelDynamicWDGTText::regionWidth = 400;
    OmbrelDynamicWDGTText::Update();
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                // The settings are class-wide: each engine is loaded right before its print, as labels do.
                bitmap.Load();
                OmbrelWdgtText::encoding = true;
                OmbrelWdgtText::regionWidth = 400;
                OmbrelWdgtText::Update();
                verts.clear();
                uvs.clear();
                cols.clear();
                OmbrelWdgtText::Print(text, verts, &uvs, &cols);
                benchmark::DoNotOptimize(verts.data());
            },
            [&] {
                verts.clear();
                uvs.clear();
                cols.clear();
                OmbrelDynamicWDGTText::Print(text, verts, &uvs, &cols);
                benchmark::DoNotOptimize(verts.data());
            });
    }
    state.counters["vs_bitmap_print"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    OmbrelDynamicWDGTText::ResetForTests();
    OmbrelWdgtText::ResetForTests();
}
BENCHMARK(BM_DynamicPrint)->UseManualTime();

}  // namespace
