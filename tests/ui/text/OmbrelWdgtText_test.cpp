#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/text/OmbrelWdgtText.h"

using namespace QuorvEngine;
using Text = OmbrelWdgtText;

namespace {

// The tests share no object of the class under test, only its static state, so they depend on this
// fixture's setup and reset rather than on construction.
class OmbrelWdgtTextTest : public ::testing::Test
{
protected:
    // The test bodies start measuring without choosing a font themselves, so they rely on this
    // call to leave Text ready for use.
    void SetUp() override { m_font.Load(); }
    void TearDown() override { Text::ResetForTests(); }

    // Whether symbols are matched is derived in Update from encoding and symbolStyle. A test that
    // wants symbols therefore sets symbolStyle first and calls this afterwards; the other order
    // would leave the derived flag stale.
    static void Encode(bool on)
    {
        Text::encoding = on;
        Text::Update();
    }
    // Only the two limits are written, without Update: the region is read directly by the calls
    // that follow. The default height leaves room for so many lines that only the width matters.
    static void Region(int32_t width, int32_t height = 1000000)
    {
        Text::regionWidth = width;
        Text::regionHeight = height;
    }
    // Each call wraps into a new string, so no result depends on an earlier one. The fit flag and
    // the line count come back through the references, and the defaults give plain wrapping
    // without colour lines or dots.
    static std::string Wrap(std::string_view text, bool& fits, int32_t& lines, bool keepCharCount = false, bool ellipsis = false,
                            bool colours = false)
    {
        std::string out;
        fits = Text::WrapText(text, out, keepCharCount, lines, colours, ellipsis);
        return out;
    }

    BrimorTest::TextTestFont m_font;
};

// Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx. U+2009
// takes three bytes but adds 1, so a wrapped text can be compared with its source by characters
// rather than by bytes.
size_t CountCharacters(std::string_view text)
{
    size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

// --- markup

TEST_F(OmbrelWdgtTextTest, TagsAreRecognisedByLengthAndContentAndNeverReadPastTheText)
{
    struct Case
    {
        // The tag has to begin at index 0: "x[b]" is not read although a tag follows later. An
        // unclosed "[url=abc" is consumed to its end, 8 bytes, while an unclosed colour such as
        // "[ff00" is no tag.
        const char* text;
        size_t consumed;  // 0: not a tag
    };
    const Case cases[] = {
        {"[-]", 3},       {"[b]x", 3},        {"[*]", 3},        {"[/*]", 4},        {"[/i]", 4},
        {"[80]", 4},      {"[sub]", 5},       {"[/sup]", 6},     {"[find]", 6},      {"[/url]", 6},
        {"[url=x]y", 7},  {"[url=abc", 8},    {"[ff00aa]", 8},   {"[FF00AA80]", 10}, {"[i:3o:1]", 8},
        {"[ff00ag]", 0},  {"[zz]", 0},        {"[", 0},          {"[b", 0},          {"[url", 0},
        {"[ff00", 0},     {"[ff00aa80", 0},   {"[i:3]", 0},      {"x[b]", 0},        {"[/x]", 0},
    };
    for (const Case& c : cases)
    {
        // A new stack and index for each row keep a colour pushed by one tag from reaching the
        // next.
        Text::ColorStack stack{Color(4, 1, 0, 1)};
        size_t index = 0;
        const bool read = Text::ParseSymbol(c.text, index, &stack);
        EXPECT_EQ(read, c.consumed != 0) << c.text;
        // For text that is no tag the expected count is 0, so this also checks that a failed parse
        // leaves the index where it was. A caller can then treat the bracket as an ordinary
        // character.
        EXPECT_EQ(index, c.consumed) << c.text;
    }
}

TEST_F(OmbrelWdgtTextTest, ColourTagsPushOntoTheStackAndPopNeverRemovesTheBase)
{
    Text::ColorStack stack{Color(4, 1, 0, 0.5f)};
    size_t index = 0;
    // "[-]" is consumed as a tag even when only the base entry is left. The base stays, so code
    // that reads the top of the stack still finds a colour after surplus closing tags.
    ASSERT_TRUE(Text::ParseSymbol("[-]", index, &stack));
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0], Color(4, 1, 0, 0.5f));

    index = 0;
    ASSERT_TRUE(Text::ParseSymbol("[ff00aa]", index, &stack));
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[1], Color(1, 0, 170 / 255.0f, 0.5f)) << "six digits take the top entry's alpha";

    index = 0;
    ASSERT_TRUE(Text::ParseSymbol("[00FF0080]", index, &stack));
    // Eight digits bring their own alpha: 80 in hex is 128, giving 128/255 instead of the 0.5
    // inherited by the six-digit tag above.
    EXPECT_EQ(stack.back(), Color(0, 1, 0, 128 / 255.0f));

    // Premultiplied: all four components by the clamped alpha.
    int32_t sub = 0;
    bool b = false, i = false, u = false, s = false, c = false;
    index = 0;
    // The stack is carried over on purpose: the top entry's alpha is 128/255 from the tag before.
    // White takes that alpha and is then multiplied by it, so red becomes a and alpha becomes a *
    // a, about 0.252.
    ASSERT_TRUE(Text::ParseSymbol("[ffffff]", index, &stack, true, sub, b, i, u, s, c));
    const float a = 128 / 255.0f;
    EXPECT_FLOAT_EQ(stack.back().r, a);
    EXPECT_FLOAT_EQ(stack.back().a, a * a);

    // Flags are tracked; "[sub]" and "[/sub]" set the script mode.
    index = 0;
    ASSERT_TRUE(Text::ParseSymbol("[b]", index, &stack, false, sub, b, i, u, s, c));
    index = 0;
    ASSERT_TRUE(Text::ParseSymbol("[sup]", index, &stack, false, sub, b, i, u, s, c));
    EXPECT_TRUE(b);
    // The script mode is a number and not a flag, and "[sup]" sets it to 2. Bold, set by the tag
    // before, stays on because each tag changes only its own state.
    EXPECT_EQ(sub, 2);
    index = 0;
    ASSERT_TRUE(Text::ParseSymbol("[/b]", index, &stack, false, sub, b, i, u, s, c));
    EXPECT_FALSE(b);

    // Without a stack colours are read but nothing is pushed or popped.
    index = 0;
    EXPECT_TRUE(Text::ParseSymbol("[ff0000]", index, nullptr));
    EXPECT_EQ(index, 8u);
}

// In a palette tag i sets the first component, o the second, w the third and a the fourth, with w
// given in 0 to 255. Fields that are not named keep the value of the entry below.
TEST_F(OmbrelWdgtTextTest, PaletteTagsCopyTheTopEntryAndChangeTheNamedFields)
{
    Text::ColorStack stack{Color(4, 1, 0, 1)};
    size_t index = 0;
    ASSERT_TRUE(Text::ParseForColor("[x:5i:2 w:255]rest", index, &stack));
    EXPECT_EQ(index, 14u);
    // From (4, 1, 0, 1), i:2 replaces the 4 and w:255 becomes 1 in the third component. The x:5
    // leaves no trace in the expected colour, and the space between fields is accepted.
    EXPECT_EQ(stack.back(), Color(2, 1, 1, 1));
    index = 0;
    ASSERT_TRUE(Text::ParseForColor("[o:3a:0]", index, &stack));
    EXPECT_EQ(stack.back(), Color(2, 3, 1, 0));
    index = 0;
    ASSERT_TRUE(Text::ParseForColor("[-]", index, &stack));
    // The base and two palette entries made three; "[-]" removed the last one.
    EXPECT_EQ(stack.size(), 2u);

    // A malformed tag must leave both index and stack untouched, so the size is checked again
    // after the loop.
    for (const char* bad : {"[q:1]", "[i:3", "[]", "[i3]", "x"})
    {
        index = 0;
        EXPECT_FALSE(Text::ParseForColor(bad, index, &stack)) << bad;
        EXPECT_EQ(index, 0u) << bad;
    }
    EXPECT_EQ(stack.size(), 2u);
}

TEST_F(OmbrelWdgtTextTest, GetIntReadsDigitsAndSaturatesALongRun)
{
    size_t index = 1;
    EXPECT_EQ(Text::GetInt("x123y", index), 123);
    EXPECT_EQ(index, 4u);
    index = 0;
    // No digits also gives 0, so only the unmoved index tells this from a written zero.
    EXPECT_EQ(Text::GetInt("y", index), 0);
    EXPECT_EQ(index, 0u);
    index = 0;
    EXPECT_EQ(Text::GetInt("99999999999999999999999", index), INT32_MAX);
    // All 23 digits are consumed although the value stopped at INT32_MAX; otherwise the rest of
    // the run would be left behind as text.
    EXPECT_EQ(index, 23u);
}

TEST_F(OmbrelWdgtTextTest, StripSymbolsRemovesEveryTagAndKeepsWhatIsNoTag)
{
    EXPECT_EQ(Text::StripSymbols("a[b][i:3]b"), "ab");
    EXPECT_EQ(Text::StripSymbols("[ff00aa][b][u]x[/u][-][*][/*][80][find]"), "x");
    // An unclosed url tag takes everything up to the end of the text, so "never" disappears with
    // it.
    EXPECT_EQ(Text::StripSymbols("go[url=never"), "go");
    // The g is no hex digit, so the whole bracket stays as visible text.
    EXPECT_EQ(Text::StripSymbols("[ff00ag]x"), "[ff00ag]x");
    EXPECT_EQ(Text::StripSymbols("[i:3 o:2 w:9]long"), "long") << "palette tags of any length";
    EXPECT_EQ(Text::StripSymbols("[[[b"), "[[[b");
}

// Both indices share the red byte as first * 8 + second. For (4, 1) that is 33, and 40 and 9 are
// held at 31 and 7, giving 255. The third value goes to green, blue stays 0 and alpha keeps its
// own byte.
TEST_F(OmbrelWdgtTextTest, PackColorClampsTruncatesAndRounds)
{
    EXPECT_EQ(Text::PackColor(40, 9, 1.5f, -1), Color32(255, 255, 0, 0));
    EXPECT_EQ(Text::PackColor(4, 1, 0, 1), Color32(33, 0, 0, 255));
    // 2.9 and 0.9 truncate to 2 and 0, so red is 2 * 8 + 0 = 16. Green and alpha are 0.5 * 255 =
    // 127.5, which rounds to 128.
    EXPECT_EQ(Text::PackColor(2.9f, 0.9f, 0.5f, 0.5f), Color32(16, 128, 0, 128)) << "indices truncate, halves go even";
    EXPECT_EQ(Text::s_packedColor, Color32(16, 128, 0, 128));
}

TEST_F(OmbrelWdgtTextTest, HexHelpersWriteUpperCaseAndReadEitherCase)
{
    EXPECT_EQ(Text::EncodeColor24(Color(1, 0, 0.5f, 1)), "FF0080");
    EXPECT_EQ(Text::EncodeColor32(Color(0, 1, 0, 0.2f)), "00FF0033");
    EXPECT_EQ(Text::EncodeAlpha(2.0f), "FF");
    EXPECT_EQ(Text::EncodeColor("hi", Color(1, 0, 0, 1)), "[c][FF0000]hi[-][/c]");
    EXPECT_EQ(Text::ParseColor24("xfF0080", 1), Color(1, 0, 128 / 255.0f, 1));
    EXPECT_EQ(Text::ParseColor32("00ff0033", 0), Color(0, 1, 0, 51 / 255.0f));
    // The offset is that of the bracket, and the two digits are read after it. ParseColor24 and
    // ParseColor32 instead take the offset of the first digit, as the skipped x above shows.
    EXPECT_FLOAT_EQ(Text::ParseAlpha("[80]", 0), 128 / 255.0f);
    EXPECT_EQ(Text::ParseColor24("ff", 0), Color(1, 1, 1, 1)) << "missing digits read as 15";
}

// --- glyphs and measuring

TEST_F(OmbrelWdgtTextTest, GlyphLookupScalesKernsAndBorrowsTheSpace)
{
    EXPECT_FLOAT_EQ(Text::GetGlyphWidth('a', 0), 10);
    // The second argument is the neighbouring character used for kerning: the pair takes 2 from
    // V's advance of 10.
    EXPECT_FLOAT_EQ(Text::GetGlyphWidth('V', 'A'), 8);
    // The thin space U+2009 and the narrow U+202F take half of the space's 6, and the no-break
    // space takes all of it.
    EXPECT_FLOAT_EQ(Text::GetGlyphWidth(U'\u2009', 0), 3);
    EXPECT_FLOAT_EQ(Text::GetGlyphWidth(U'\u202F', 0), 3);
    EXPECT_FLOAT_EQ(Text::GetGlyphWidth(U'\u00A0', 0), 6);
    EXPECT_FLOAT_EQ(Text::GetGlyphWidth('#', 0), 0);
    EXPECT_TRUE(Text::FindGlyph(m_font.font(), U'\u202F'));
    EXPECT_FALSE(Text::FindGlyph(m_font.font(), '#'));
    EXPECT_FALSE(Text::FindGlyph(nullptr, 'a'));

    Text::fontScale = 2;
    const Text::GlyphInfo* g = Text::GetGlyph('V', 'A');
    ASSERT_NE(g, nullptr);
    // Kerning moves the quad as well as the advance: the left edge is (1 - 2) * 2 = -2 and the
    // advance (10 - 2) * 2 = 16. Scaling applies after the kerning is added.
    EXPECT_EQ(g->v0, Vector2(-2, -28));
    EXPECT_EQ(g->v1, Vector2(14, -4));
    const float x = static_cast<float>('V' % 16) * 10, y = static_cast<float>(('V' / 16) % 16) * 14;
    // The atlas corners are in texels and ignore fontScale. u0 has the larger y because it belongs
    // to the quad's lower edge, while u2 is the upper one.
    EXPECT_EQ(g->u0, Vector2(x, y + 12));
    EXPECT_EQ(g->u2, Vector2(x + 8, y));
    EXPECT_FLOAT_EQ(g->advance, 16);
    EXPECT_EQ(Text::GetGlyph('#', 0), nullptr);

    Text::bitmapFont = nullptr;
    EXPECT_FLOAT_EQ(Text::GetGlyphWidth('a', 0), 0);
    EXPECT_EQ(Text::GetGlyph('a', 0), nullptr);
    EXPECT_EQ(Text::GetSymbol(":)", 0, 2), nullptr);
}

TEST_F(OmbrelWdgtTextTest, UpdateDerivesSizesAndWhetherSymbolsAreMatched)
{
    Text::fontSize = 15;
    Text::pixelDensity = 6;
    Text::fontScale = 2;
    Text::spacingX = 1.5f;
    Text::spacingY = 3;
    Text::Update();
    // 15 / 6 = 2.5, and the half goes to the even 2. The spacing is 1.5 * 2 = 3 and the line
    // height (15 + 3) * 2 = 36, so vertical spacing is scaled together with the size.
    EXPECT_EQ(Text::finalSize, 2) << "2.5 rounds to the even neighbour";
    EXPECT_FLOAT_EQ(Text::finalSpacingX, 3);
    EXPECT_FLOAT_EQ(Text::finalLineHeight, 36);
    // Encoding is still off here, so symbols are not matched; with encoding and a symbol style
    // both set, the same call turns matching on.
    EXPECT_FALSE(Text::useSymbols);
    Text::encoding = true;
    Text::symbolStyle = Text::SymbolStyle::Normal;
    Text::Update();
    EXPECT_TRUE(Text::useSymbols);
    EXPECT_EQ(Text::baseline, 0.0f);
}

TEST_F(OmbrelWdgtTextTest, PrintedSizeKeepsTheSpacingOfALineEndedByALineFeed)
{
    Text::spacingX = 1;
    Text::Update();
    // Each letter takes 10 + 1. The second line is 33 less the final spacing, 32, and wider than
    // the first line's 22. With the lines swapped, the three-letter line ends in a line feed and
    // keeps its spacing, hence 33.
    EXPECT_EQ(Text::CalculatePrintedSize("ab\nabc"), Vector2(32, 20)) << "second line without its trailing spacing";
    EXPECT_EQ(Text::CalculatePrintedSize("abc\nab"), Vector2(33, 20)) << "first line with it";
    EXPECT_EQ(Text::CalculatePrintedSize(""), Vector2(0, 0));
    Text::spacingX = 0;
    Text::Update();
    EXPECT_EQ(Text::CalculatePrintedSize("\u2009a"), Vector2(13, 10)) << "a thin space at a line start";
    Region(25);
    EXPECT_EQ(Text::CalculatePrintedSize("abcd"), Vector2(20, 20)) << "the region breaks lines too";
    Encode(true);
    EXPECT_EQ(Text::CalculatePrintedSize("a[ff0000]b[-]"), Vector2(20, 10));
    Text::symbolStyle = Text::SymbolStyle::Normal;
    Region(1000000);
    // Update has to run after symbolStyle is set. The symbol then measures 20 as one cell, and the
    // letter adds 10.
    Encode(true);
    EXPECT_EQ(Text::CalculatePrintedSize(":)a"), Vector2(30, 10)) << "a symbol is one cell";
    Text::bitmapFont = nullptr;
    EXPECT_EQ(Text::CalculatePrintedSize("abc"), Vector2(0, 10));
}

TEST_F(OmbrelWdgtTextTest, OffsetToFitFindsTheLongestEndThatFits)
{
    Region(35);
    EXPECT_EQ(Text::CalculateOffsetToFit("abc"), 0);
    // The text is 60 wide and the last three letters take 30 of the 35, so the first 3 are
    // dropped.
    EXPECT_EQ(Text::CalculateOffsetToFit("abcdef"), 3);
    EXPECT_EQ(Text::GetEndOfLineThatFits("abcdef"), "def");
    Region(25);
    EXPECT_EQ(Text::GetEndOfLineThatFits("ab#cd"), "#cd") << "a character without a glyph still takes an entry";
    // The two eastern characters take three bytes each, so the cut has to fall between whole
    // characters and not between bytes.
    EXPECT_EQ(Text::GetEndOfLineThatFits("ab\u65E5\u672Ccd"), "cd");
    // The widths are gathered in a shared static list, which must be empty again before the next
    // call adds to it.
    EXPECT_TRUE(Text::mSizes.empty());
    Region(0);
    // A region of no width gives 0, the same answer as for a text that fits entirely.
    EXPECT_EQ(Text::CalculateOffsetToFit("abc"), 0);
}

TEST_F(OmbrelWdgtTextTest, MissingCharactersIgnoreWhiteSpaceAndCountBorrowedSpacesAsPresent)
{
    EXPECT_FALSE(Text::HasMissingCharacters(m_font.font(), ""));
    EXPECT_FALSE(Text::HasMissingCharacters(m_font.font(), "a\tb\n c\r"));
    EXPECT_FALSE(Text::HasMissingCharacters(m_font.font(), "a\u00A0\u2009\u202Fb"));
    EXPECT_TRUE(Text::HasMissingCharacters(m_font.font(), "a#"));
    EXPECT_TRUE(Text::HasMissingCharacters(nullptr, "a"));
    // Without markup "[ff0000]a[-]" would be checked character by character; with encoding on,
    // tags are passed over and only the a is looked up.
    Encode(true);
    EXPECT_FALSE(Text::HasMissingCharacters(m_font.font(), "[ff0000]a[-]"));
}

// --- wrapping

TEST_F(OmbrelWdgtTextTest, WrapBreaksAtWordsAndInsideWordsThatDoNotFit)
{
    bool fits = false;
    int32_t lines = 0;
    // Empty input is expected to become a single space on one line and to count as fitting.
    EXPECT_EQ(Wrap("", fits, lines), " ");
    EXPECT_TRUE(fits);
    EXPECT_EQ(lines, 1);

    Region(50);
    // "aa bb" takes 20 + 6 + 20 = 46 of the 50, and another word does not fit. The space at the
    // break gives way to the line feed.
    EXPECT_EQ(Wrap("aa bb cc", fits, lines), "aa bb\ncc");
    EXPECT_TRUE(fits);
    EXPECT_EQ(lines, 2);

    Region(35);
    EXPECT_EQ(Wrap("abcdefgh", fits, lines), "abc\ndef\ngh");
    // The fit flag reports more than lost text: all eight letters are present, but the word had to
    // be cut. Code that shrinks text until it fits can rely on this difference.
    EXPECT_FALSE(fits) << "a word cut in two does not fit";
    EXPECT_EQ(lines, 3);

    // Keeping the character count: spaces at breaks become line feeds, a cut inside a word adds none.
    for (const char* text : {"aa bb cc dd", "abcdefgh", "a\u2009bc de\u200Afgh"})
    {
        // Keeping the count lets positions in the wrapped text be matched with positions in the
        // source. The samples include three-byte spaces, which byte lengths would misjudge.
        const std::string kept = Wrap(text, fits, lines, true);
        EXPECT_EQ(CountCharacters(kept), CountCharacters(text)) << text;
    }
    Region(50);
    EXPECT_EQ(Wrap("aa bb cc dd", fits, lines, true), "aa bb\ncc dd");

    // Eastern text breaks anywhere without counting as a misfit.
    Region(25);
    EXPECT_EQ(Wrap("\u65E5\u672C\u65E5\u672C\u65E5", fits, lines), "\u65E5\u672C\n\u65E5\u672C\n\u65E5");
    EXPECT_TRUE(fits);
    EXPECT_EQ(lines, 3);
}

TEST_F(OmbrelWdgtTextTest, WrapStopsAtTheLinesTheRegionAndTheLimitAllow)
{
    bool fits = true;
    int32_t lines = 0;
    Region(100, 25);  // 2.5 lines
    // A height of 25 allows two whole lines of 10; the half line left over is not used.
    EXPECT_EQ(Wrap("aa\nbb\ncc", fits, lines), "aa\nbb");
    EXPECT_FALSE(fits);
    EXPECT_EQ(lines, 2);

    Text::maxLines = 2;
    Region(100, 1000000);
    EXPECT_EQ(Wrap("aa\nbb\ncc", fits, lines), "aa\nbb");
    EXPECT_TRUE(fits) << "cut at a line feed on the last allowed line";

    Text::maxLines = 1;
    Region(35);
    EXPECT_EQ(Wrap("abcdef", fits, lines), "abc");
    EXPECT_FALSE(fits);
    // The count is 2 although only "abc" is kept, so it must not be taken for the number of lines
    // in the output.
    EXPECT_EQ(lines, 2);

    // Regions or line heights under one unit, or no line at all, leave nothing.
    struct Case
    {
        int32_t width, height, fontSize;
    };
    for (const Case c : {Case{0, 100, 10}, Case{100, 0, 10}, Case{100, 100, 0}, Case{100, 5, 10}})
    {
        // The limit of 1 set above is lifted, so that only the row's own size can make the wrap
        // fail.
        Text::maxLines = 0;
        Region(c.width, c.height);
        Text::fontSize = c.fontSize;
        // The font size feeds the derived line height, so without Update the rows would be wrapped
        // with the previous row's value.
        Text::Update();
        std::string out = "old";
        EXPECT_FALSE(Text::WrapText("abc", out, lines, false));
        // The old content must be cleared even when the wrap gives up at once, or the caller would
        // show stale text.
        EXPECT_EQ(out, "");
        EXPECT_EQ(lines, 1);
    }
}

TEST_F(OmbrelWdgtTextTest, EllipsisEndsTheLastLineWhenThreeDotsFit)
{
    bool fits = true;
    int32_t lines = 0;
    Text::maxLines = 1;
    Region(40);
    EXPECT_EQ(Wrap("hi there", fits, lines, false, true), "hi...") << "no space before the dots";
    EXPECT_FALSE(fits);
    Region(50);
    // Three letters leave 20 of the 50 for the dots. A fourth would leave only 10, which the last
    // case shows is too little.
    EXPECT_EQ(Wrap("hello world again", fits, lines, false, true), "hel...");
    EXPECT_FALSE(fits);
    Region(10);
    EXPECT_EQ(Wrap("abcdef", fits, lines, false, true), "a") << "three dots wider than the region";
    EXPECT_FALSE(fits);
}

TEST_F(OmbrelWdgtTextTest, ColourLineModeClosesAndReopensColoursAtEveryBreak)
{
    Text::symbolStyle = Text::SymbolStyle::Normal;
    // Encode comes after the symbol style because it runs Update, which derives symbol matching
    // from both.
    Encode(true);
    Region(30);
    bool fits = false;
    int32_t lines = 0;
    EXPECT_EQ(Wrap("aa bb", fits, lines, false, false, true), "[FFFFFF]aa[-]\n[FFFFFF]bb[-]");
    EXPECT_TRUE(fits);
    // At a break every open colour is closed, one "[-]" for each entry, and the next line opens
    // them again from the stack. The reopened tag is written from the stored colour, which is why
    // ff0000 returns as FF0000.
    EXPECT_EQ(Wrap("[ff0000]aa bb", fits, lines, false, false, true), "[FFFFFF][ff0000]aa[-][-]\n[FFFFFF][FF0000]bb[-]");
    // The colour stack is static too; an entry left behind would tint the next text that is
    // wrapped or printed.
    EXPECT_TRUE(Text::mColors.empty());
    // Outside colour-line mode tags stay where they are and take no room.
    EXPECT_EQ(Wrap("[ff0000]aa bb", fits, lines), "[ff0000]aa\nbb");
}

TEST_F(OmbrelWdgtTextTest, AnUnchangedWrapLeavesTheTextAloneAndAllocatesNothing)
{
    Encode(true);
    Region(120);
    const std::string text = "the [ff0000]quick[-] brown fox jumps over the lazy dog again and again";
    std::string out;
    int32_t lines = 0;
    // The first wrap may allocate while the buffers grow. Only the repeats below are counted, and
    // the unchanged data pointer shows that the output buffer is kept.
    Text::WrapText(text, out, lines, false);
    const char* data = out.data();
    BrimorTest::AllocationCounter counter;
    for (int k = 0; k < 3; ++k)
        Text::WrapText(text, out, lines, false);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(out.data(), data);
    EXPECT_GT(lines, 1);
}

// --- printing

TEST_F(OmbrelWdgtTextTest, PrintEmitsQuadsWithAtlasCornersAndPackedColours)
{
    Encode(true);
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    Text::Print("a [ff0000]b[-]a", verts, &uvs, &cols);
    // Three letters give 4 corners each. Callers can therefore not derive a character's quad from
    // its index in the text.
    ASSERT_EQ(verts.size(), 12u) << "spaces and tags get no quad";
    EXPECT_EQ(verts[0], Vector3(1, -14, 0));
    EXPECT_EQ(verts[2], Vector3(9, -2, 0));
    // The pen stands at 10 + 6 = 16 after the letter and the space, and the glyph's left edge lies
    // 1 further.
    EXPECT_EQ(verts[4].x, 17) << "after the space's 6";
    const float x = static_cast<float>('a' % 16) * 10, y = static_cast<float>(('a' / 16) % 16) * 14;
    // Texels are divided by the atlas size of 256 and v is flipped, so that it counts from the
    // bottom of the texture.
    EXPECT_EQ(uvs[0], Vector2(x / 256, 1 - (y + 12) / 256));
    EXPECT_EQ(uvs[2], Vector2((x + 8) / 256, 1 - y / 256));
    EXPECT_EQ(uvs[1], Vector2(uvs[0].x, uvs[2].y));
    ASSERT_EQ(cols.size(), 12u);
    // The default colour (4, 1, 0, 1) holds palette indices and packs to 4 * 8 + 1 = 33. The red
    // tag's (1, 0, 0) is read the same way: 1 * 8 + 0 = 8.
    EXPECT_EQ(cols[0], Color(Color32(33, 0, 0, 255)));
    EXPECT_EQ(cols[4], Color(Color32(8, 0, 0, 255))) << "red pushed as a palette entry: fill 1, outline 0";
    EXPECT_EQ(cols[8], cols[0]);
    EXPECT_TRUE(Text::mColors.empty());
}

TEST_F(OmbrelWdgtTextTest, PrintBreaksAtTheRegionAndStopsWhereNothingFits)
{
    std::vector<Vector3> verts;
    Text::Print("\u2009a", verts, nullptr, nullptr);
    ASSERT_EQ(verts.size(), 4u);
    EXPECT_EQ(verts[0].x, 4) << "half the space's advance";
    verts.clear();
    Region(25);
    Text::Print("abc\nd", verts, nullptr, nullptr);
    ASSERT_EQ(verts.size(), 16u);
    EXPECT_EQ(verts[8], Vector3(1, -24, 0)) << "c moves to the second line";
    EXPECT_EQ(verts[12], Vector3(1, -34, 0));
    verts.clear();
    Region(5);
    Text::Print("ab", verts, nullptr, nullptr);
    EXPECT_TRUE(verts.empty());
    Region(100);
    Text::bitmapFont = nullptr;
    Text::Print("ab", verts, nullptr, nullptr);
    EXPECT_TRUE(verts.empty());
}

TEST_F(OmbrelWdgtTextTest, PrintLooksASymbolsFurtherCharactersUpAsGlyphs)
{
    Text::symbolStyle = Text::SymbolStyle::Normal;
    Encode(true);
    std::vector<Vector3> verts;
    Text::Print(":)a", verts, nullptr, nullptr);
    ASSERT_EQ(verts.size(), 8u) << "the colon draws nothing, the parenthesis and the letter do";
    EXPECT_EQ(verts[0].x, 1) << "the pen did not move for the symbol";
    // The parenthesis is drawn at the start and advances the pen by 10, and the letter's left edge
    // adds 1.
    EXPECT_EQ(verts[4].x, 11);
}

TEST_F(OmbrelWdgtTextTest, PrintIntoReservedListsAllocatesNothing)
{
    Encode(true);
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    verts.reserve(256);
    uvs.reserve(256);
    cols.reserve(256);
    const std::string text = "some [00ff00]green[-] and [b]bold[/b] words";
    // This first print lets internal buffers grow. clear() keeps the capacity of the three lists,
    // so the counted print needs no new memory.
    Text::Print(text, verts, &uvs, &cols);
    verts.clear();
    uvs.clear();
    cols.clear();
    BrimorTest::AllocationCounter counter;
    Text::Print(text, verts, &uvs, &cols);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_FALSE(verts.empty());
}

// The last two arguments of Align are the line's printed width and the number of vertices for each
// character, here 1 so that every vertex moves on its own. Vertices are changed in place, so x is
// put back before most calls.
TEST_F(OmbrelWdgtTextTest, AlignCentresRightAlignsAndJustifies)
{
    Text::rectWidth = 100;
    Text::fontScale = 2;
    Text::alignment = Text::Alignment::Center;
    std::vector<Vector3> verts{Vector3(0, 0, 0)};
    Text::Align(verts, 0, 51, 1);
    // The room is 100 - 51 = 49, half of it 24.5, and half a unit at scale 2 adds 1. When the
    // width and the rect are both even, as in the next call, there is no such correction.
    EXPECT_FLOAT_EQ(verts[0].x, 24.5f + 0.5f * 2) << "odd room in an even rect";
    verts[0].x = 0;
    Text::Align(verts, 0, 50, 1);
    EXPECT_FLOAT_EQ(verts[0].x, 25);
    verts[0].x = 0;
    Text::Align(verts, 0, 120, 1);
    EXPECT_FLOAT_EQ(verts[0].x, 0) << "wider than the rect";

    Text::alignment = Text::Alignment::Right;
    Text::Align(verts, 0, 70, 1);
    EXPECT_FLOAT_EQ(verts[0].x, 30);

    Text::alignment = Text::Alignment::Justified;
    std::vector<Vector3> line{Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(20, 0, 0)};
    const std::vector<Vector3> before = line;
    Text::Align(line, 0, 60, 1);
    // A width of 60 fills only 0.6 of the rect. At 70 the line is stretched by 100/70: 10 becomes
    // 14.29 and 20 becomes 28.57, rounded to 14 and 29.
    EXPECT_EQ(line, before) << "under 0.65 of the rect stays left";
    Text::Align(line, 0, 70, 1);
    EXPECT_FLOAT_EQ(line[0].x, 0);
    EXPECT_FLOAT_EQ(line[1].x, 14);
    EXPECT_FLOAT_EQ(line[2].x, 29);

    Text::alignment = Text::Alignment::Automatic;
    line = before;
    Text::Align(line, 0, 70, 1);
    EXPECT_EQ(line, before);
}

TEST_F(OmbrelWdgtTextTest, PrintCentresEachLine)
{
    Text::alignment = Text::Alignment::Center;
    Text::rectWidth = 40;
    std::vector<Vector3> verts;
    Text::Print("ab\na", verts, nullptr, nullptr);
    ASSERT_EQ(verts.size(), 12u);
    // Half of the free 20 is 10, and the shorter line gets 15. The 1 in both is the glyph's own
    // left offset.
    EXPECT_FLOAT_EQ(verts[0].x, 1 + 10) << "first line 20 wide in 40";
    EXPECT_FLOAT_EQ(verts[8].x, 1 + 15) << "second line 10 wide";
}

// --- positions and caret

TEST_F(OmbrelWdgtTextTest, CharacterPositionsAndTheirHitTests)
{
    std::vector<Vector3> verts;
    std::vector<int32_t> indices;
    Text::PrintExactCharacterPositions("ab", verts, indices);
    ASSERT_EQ(indices, (std::vector<int32_t>{0, 1}));
    // Each character has two vertices, the lower left and upper right corners of its box, and one
    // entry in indices.
    EXPECT_EQ(verts[2], Vector3(10, -10, 0));
    EXPECT_EQ(verts[3], Vector3(20, 0, 0));
    EXPECT_EQ(Text::GetExactCharacterIndex(verts, indices, Vector2(15, -5)), 1);
    EXPECT_EQ(Text::GetExactCharacterIndex(verts, indices, Vector2(10, 0)), 0) << "edges count, first box wins";
    // A miss gives 0, the same as a hit on the first character, so a caller that must tell them
    // apart has to test the bounds itself.
    EXPECT_EQ(Text::GetExactCharacterIndex(verts, indices, Vector2(25, -5)), 0) << "outside every box";

    verts.clear();
    indices.clear();
    Text::PrintApproximateCharacterPositions("ab\ncd", verts, indices);
    // Each letter adds a position before and after itself, so inner boundaries appear twice, while
    // the line feed adds only its own 2. Both lists have one entry per position here, with y at
    // the middle of the line.
    ASSERT_EQ(indices, (std::vector<int32_t>{0, 1, 1, 2, 2, 3, 4, 4, 5}));
    EXPECT_EQ(verts[8], Vector3(20, -15, 0));
    // Line middles are at -5 and -15, so y = -11 is 6 from the first and 4 from the second. Within
    // that line x = 19 is nearest to 20, the position after d.
    EXPECT_EQ(Text::GetApproximateCharacterIndex(verts, indices, Vector2(19, -11)), 5) << "the nearest line first";
    EXPECT_EQ(Text::GetApproximateCharacterIndex(verts, indices, Vector2(2, -9)), 0);
    EXPECT_EQ(Text::GetApproximateCharacterIndex({}, {}, Vector2(0, 0)), 0);

    // A character too wide for the region even at a line start stops the positions there.
    verts.clear();
    indices.clear();
    Region(15);
    Text::PrintExactCharacterPositions("a:)", verts, indices);
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2}));
    Text::symbolStyle = Text::SymbolStyle::Normal;
    Encode(true);
    verts.clear();
    indices.clear();
    Text::PrintExactCharacterPositions("a:)", verts, indices);
    // With symbols on, ":)" is one cell of 20 against a region of 15, so positions end after the
    // a. Read as two letters it had fitted, one character to a line.
    EXPECT_EQ(indices, (std::vector<int32_t>{0})) << "the 20-wide symbol fits no line";
}

TEST_F(OmbrelWdgtTextTest, CaretAndSelectionCoverTheSameRangeEitherWay)
{
    // The caret follows the end index and not the larger one: (2, 1) puts it at 10, (1, 2) at 20.
    // The highlight is the same for both.
    for (const auto& [start, end, caretX] : {std::tuple{2, 1, 10.0f}, std::tuple{1, 2, 20.0f}})
    {
        std::vector<Vector3> caret, highlight;
        Text::PrintCaretAndSelection("abc", start, end, &caret, &highlight);
        ASSERT_EQ(caret.size(), 4u);
        // The caret is a quad 2 wide, centred on the character boundary.
        EXPECT_EQ(caret[0], Vector3(caretX - 1, -10, 0));
        EXPECT_EQ(caret[2], Vector3(caretX + 1, 0, 0));
        EXPECT_EQ(highlight, (std::vector<Vector3>{Vector3(10, -10, 0), Vector3(10, 0, 0), Vector3(20, 0, 0), Vector3(20, -10, 0)}));
    }
    // A selected trailing line feed: one mark at its line's end, one at the start of the empty line.
    std::vector<Vector3> highlight;
    Text::PrintCaretAndSelection("ab\n", 2, 3, nullptr, &highlight);
    // The line feed has no width of its own, so a mark 2 wide stands in for it at x = 20 and
    // another at the start of the new line. Either list may be null when only the other is wanted.
    EXPECT_EQ(highlight, (std::vector<Vector3>{Vector3(20, -10, 0), Vector3(20, 0, 0), Vector3(22, 0, 0), Vector3(22, -10, 0),
                                               Vector3(0, -20, 0), Vector3(0, -10, 0), Vector3(2, -10, 0), Vector3(2, -20, 0)}));
    // A caret past the end goes after the last character.
    std::vector<Vector3> caret;
    Text::PrintCaretAndSelection("ab", 5, 5, &caret, nullptr);
    ASSERT_EQ(caret.size(), 4u);
    EXPECT_EQ(caret[0].x, 19);
}

TEST_F(OmbrelWdgtTextTest, SelectionAcrossAWrappedLineClosesAndReopens)
{
    Region(25);
    std::vector<Vector3> highlight;
    Text::PrintCaretAndSelection("abcd", 1, 3, nullptr, &highlight);
    // b ends the first line at 10 to 20 and c opens the second at 0 to 10, so the selection needs
    // one quad on each line.
    EXPECT_EQ(highlight, (std::vector<Vector3>{Vector3(10, -10, 0), Vector3(10, 0, 0), Vector3(20, 0, 0), Vector3(20, -10, 0),
                                               Vector3(0, -20, 0), Vector3(0, -10, 0), Vector3(10, -10, 0), Vector3(10, -20, 0)}));
}

// --- links

TEST_F(OmbrelWdgtTextTest, LinksBecomeUrlTagsShowingTheirDomain)
{
    std::string text = "see http://example.com/page and https://other.org/x now";
    Text::ReplaceLinks(text);
    // Each address is kept whole in the tag, but only its domain is shown, underlined. The space
    // after an address ends it.
    EXPECT_EQ(text, "see [url=http://example.com/page][u]example.com[/u][/url] and "
                    "[url=https://other.org/x][u]other.org[/u][/url] now");

    std::string bare = "http:// alone";
    int32_t index = 0;
    EXPECT_TRUE(Text::ReplaceLink(bare, index, "http://"));
    EXPECT_EQ(bare, "http:// alone");
    // A prefix with no address behind it leaves the text alone but still returns true and moves
    // the index past its 7 characters, so a loop goes on instead of finding the same place again.
    EXPECT_EQ(index, 7);
    EXPECT_FALSE(Text::ReplaceLink(bare, index, "http://"));
    // -1 marks the end of the search, and a further call with it returns false as well.
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(Text::ReplaceLink(bare, index, "http://"));

    std::string hint = "Read the Guide, then the guide";
    index = 0;
    ASSERT_TRUE(Text::InsertHyperlink(hint, index, "guide", "help"));
    // The search ignores case, while the shown word keeps the spelling of the text. Only the first
    // match from the index is wrapped.
    EXPECT_EQ(hint, "Read the [url=help][u]Guide[/u][/url], then the guide");
    // The index is left just behind the inserted markup, so a repeated call goes on to the next
    // "guide" and does not match inside the new tag.
    EXPECT_EQ(hint.substr(static_cast<size_t>(index)), ", then the guide");
    EXPECT_FALSE(Text::InsertHyperlink(hint, index, "missing", "x"));
}
