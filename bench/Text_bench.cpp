/*
 * Compares the text engine's wrapping and printing of a marked-up paragraph with the least work
 * that visits the same text, a sum of glyph widths. Both sides read the font settings held
 * statically by OmbrelWdgtText, so these are set and Update is called before the loop, and
 * ResetForTests clears them afterwards. The buffers live outside the loop and are reused.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "engine/core/Utf8Decode.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/text/OmbrelWdgtText.h"

namespace {

using namespace QuorvEngine;

// About 600 characters of a marked-up paragraph, as the story's text messages carry.
std::string Paragraph()
{
    std::string text;
    const char* words[] = {"the", "[ff8800]lantern[-]", "keeper", "counts", "[b]every[/b]", "boat", "that", "came",
                           "home", "[i:3o:1]before", "the", "[url=tide]tide[/url]", "turned", "and", "waits"};
    // The length is tested before a word is added, so the text overshoots a little: four rounds of
    // 127 characters and part of a fifth stop at 618.
    for (size_t k = 0; text.size() < 600; ++k)
    {
        text += words[k % std::size(words)];
        text += ' ';
    }
    return text;
}

// The paragraph wrapped into a 400-unit region and printed, against a bare walk summing the same
// glyph advances. vs_advance_sum is the engine's time over the walk's, from the fastest of each.
void BM_WrapAndPrint(benchmark::State& state)
{
    BrimorTest::TextTestFont font;
    font.Load();
    OmbrelWdgtText::encoding = true;
    OmbrelWdgtText::regionWidth = 400;
    OmbrelWdgtText::Update();
    const std::string text = Paragraph();
    std::string wrapped;
    int32_t lines = 0;
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    // Room for four vertices per character, 2,472 for 618 characters. The clear calls in the loop
    // keep this capacity, which holds reallocation out of the timing.
    verts.reserve(4 * text.size());
    uvs.reserve(4 * text.size());
    cols.reserve(4 * text.size());
    // Stripped once, outside the timing, so the bare walk pays nothing for markup.
    const std::string plain = OmbrelWdgtText::StripSymbols(text);
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                float sum = 0.0f;
                char32_t prev = 0;
                for (size_t i = 0; i < plain.size();)
                {
                    // Moves i past the code point it reads; the loop has no other step.
                    const char32_t ch = NextCodePoint(plain, i);
                    sum += OmbrelWdgtText::GetGlyphWidth(ch, prev);
                    prev = ch;
                }
                benchmark::DoNotOptimize(sum);
            },
            [&] {
                OmbrelWdgtText::WrapText(text, wrapped, lines, false);
                verts.clear();
                uvs.clear();
                cols.clear();
                OmbrelWdgtText::Print(wrapped, verts, &uvs, &cols);
                benchmark::DoNotOptimize(verts.data());
            });
    }
    state.counters["vs_advance_sum"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    // Counts the marked-up text, not the shorter stripped one.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    OmbrelWdgtText::ResetForTests();
}
BENCHMARK(BM_WrapAndPrint)->UseManualTime();

}  // namespace
