/*
 * Checks fonts built from JSON manifests. The fixture makes its test folder the resources path,
 * tests write manifests there as "<name>.font.json", and after Resources::Refresh they load them
 * by the bare name. The tests cover glyph, kerning and symbol lookups, fonts that hand their
 * queries on to a replacement, and how damaged entries or whole manifests are reported through the
 * error count.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/UIFont.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

namespace {

class UIFontTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, because the next line already uses m_folder.
        PlatformTestFolder::SetUp();
        Application::SetResourcesPath(m_folder);
        // The raw strings need a delimiter of their own: the symbol ":)" contains a parenthesis
        // followed by a quote, which would end a plain R"(...)" literal. Glyph 66 has a negative
        // width on purpose, and one symbol is a prefix of the other.
        Write("Menu", R"json({"size": 20, "baseOffset": 16, "width": 128, "height": 64, "shader": "Unlit/Premultiplied Colored",
            "glyphs": [
                {"id": 65, "x": 2, "y": 3, "width": 12, "height": 14, "offsetX": 1, "offsetY": 2, "advance": 13,
                 "channel": 15, "kerning": [[86, -2], [87, -1]]},
                {"id": 86, "x": 20, "y": 3, "width": 12, "height": 14, "advance": 12},
                {"id": 66, "x": 0, "y": 0, "width": -4, "height": 14}
            ],
            "symbols": [{"sequence": ":)", "x": 40, "y": 0, "width": 16, "height": 16, "advance": 18},
                        {"sequence": ":))", "x": 60, "y": 0, "width": 16, "height": 16, "advance": 18}]})json");
        Resources::Refresh();
    }
    void TearDown() override
    {
        Resources::Refresh();
        PlatformTestFolder::TearDown();
    }
    void Write(const std::string& name, const std::string& text)
    {
        // A failing ASSERT in a helper returns from the helper only, so the calling test goes on
        // and its later checks fail as well.
        ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/" + name + ".font.json", text));
    }
};

}  // namespace

TEST_F(UIFontTest, AnswersGlyphKerningAndSymbolQueriesAsItsTableSays)
{
    auto* font = Resources::Load<UIFont>("Menu");
    ASSERT_NE(font, nullptr);
    // A bad glyph costs one error and only itself: the font still loads, and GetGlyph('B') below
    // finds nothing.
    EXPECT_EQ(CountErrors(), 1) << "the glyph with a negative width";
    EXPECT_EQ(font->size(), 20);
    EXPECT_EQ(font->baseOffset(), 16);
    EXPECT_EQ(font->texWidth(), 128);
    EXPECT_EQ(font->texHeight(), 64);
    EXPECT_TRUE(font->hasGlyphData());
    EXPECT_TRUE(font->premultipliedAlphaShader());
    EXPECT_FALSE(font->packedFontShader());
    const BMGlyph* a = font->GetGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 2);
    EXPECT_EQ(a->offsetY, 2);
    EXPECT_EQ(a->advance, 13);
    EXPECT_EQ(a->channel, 15);
    // The pairs come from the entry of 'A': 86 is 'V' and 87 is 'W'. 'W' has no glyph in this
    // font, yet its kerning is still answered; a pair not listed gives 0.
    EXPECT_EQ(a->GetKerning('V'), -2);
    EXPECT_EQ(a->GetKerning('W'), -1);
    EXPECT_EQ(a->GetKerning('X'), 0);
    EXPECT_EQ(font->GetGlyph('B'), nullptr);
    EXPECT_EQ(font->GetGlyph('Z'), nullptr);

    const std::string text = "Hi :)) :)";
    // Offsets count from the start of the text: ":))" begins at 3 and ":)" at 7. Both symbols
    // match at 3. Offset 0 holds a letter and 99 lies past the end, and both give null.
    const BMSymbol* longest = font->MatchSymbol(text, 3);
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(longest->sequence, ":))") << "the longest sequence wins";
    ASSERT_NE(font->MatchSymbol(text, 7), nullptr);
    EXPECT_EQ(font->MatchSymbol(text, 7)->sequence, ":)");
    EXPECT_EQ(font->MatchSymbol(text, 0), nullptr);
    EXPECT_EQ(font->MatchSymbol(text, 99), nullptr);
}

TEST_F(UIFontTest, AReplacementChainResolvesToTheLastFont)
{
    Write("Last", R"json({"size": 32, "glyphs": [{"id": 67, "x": 0, "y": 0, "width": 10, "height": 10, "advance": 11}]})json");
    // Middle has no glyphs of its own; a replacement is enough to make a manifest valid. First
    // declares size 16 but answers with the 32 of Last, as every query goes to the end of the
    // chain.
    Write("Middle", R"json({"size": 24, "replacement": "Last"})json");
    Write("First", R"json({"size": 16, "replacement": "Middle"})json");
    Resources::Refresh();
    auto* first = Resources::Load<UIFont>("First");
    auto* last = Resources::Load<UIFont>("Last");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->resolved(), last);
    EXPECT_EQ(first->size(), 32);
    ASSERT_NE(first->GetGlyph('C'), nullptr);
    EXPECT_EQ(first->GetGlyph('C')->advance, 11);
    // A chain that would turn into a loop is refused.
    EXPECT_FALSE(last->SetReplacement(first));
    EXPECT_EQ(&first->resolved(), last);
}

TEST_F(UIFontTest, DamagedManifestsAreReportedAndSkipped)
{
    // In order: JSON cut short, no size, a size of zero, neither glyphs nor replacement, and a
    // replacement that does not exist. Each must load as null.
    const std::pair<const char*, const char*> cases[] = {
        {"NotJson", "{\"size\": 2"},
        {"NoSize", R"json({"glyphs": [{"id": 65, "x": 0, "y": 0, "width": 1, "height": 1}]})json"},
        {"ZeroSize", R"json({"size": 0, "glyphs": [{"id": 65, "x": 0, "y": 0, "width": 1, "height": 1}]})json"},
        {"Empty", R"json({"size": 12})json"},
        {"MissingReplacement", R"json({"size": 12, "replacement": "Nowhere"})json"},
    };
    for (const auto& [name, text] : cases)
        Write(name, text);
    Resources::Refresh();
    for (const auto& [name, text] : cases)
        EXPECT_EQ(Resources::Load(name), nullptr) << name;
    // At least one report per case; a manifest may cause more than one.
    EXPECT_GE(CountErrors(), 5);

    Write("NoTexture", R"json({"size": 12, "texture": "Gone", "glyphs": [{"id": 65, "x": 0, "y": 0, "width": 1, "height": 1}]})json");
    Resources::Refresh();
    auto* font = Resources::Load<UIFont>("NoTexture");
    ASSERT_NE(font, nullptr) << "a missing texture is reported, the table still serves";
    EXPECT_EQ(font->texture(), nullptr);
    EXPECT_NE(font->material(), nullptr);
}
