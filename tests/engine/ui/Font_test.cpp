/*
 * Checks the dynamic font, which draws characters into its texture on request, and the packer that
 * places rectangles on shelves. A character must first be requested at a size and style; after
 * that its metrics and texture coordinates can be looked up by the same three values. When the
 * texture runs full the font grows it and announces this through a static event, and the earlier
 * characters must still be found. Unusable files and sizes yield errors, which the platform
 * fixture counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetManifests.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/ShelfPacker.h"
#include "support/PlatformTestFolder.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

// The content build's copy of DejaVu Sans (the built-in fallback font).
std::unique_ptr<Font> LoadDejaVu()
{
    std::vector<uint8_t> bytes;
    // An unreadable file gives null rather than a failed check here, so the callers assert on the
    // pointer before they use it.
    if (!FileSystem::ReadAllBytes(std::string(BRIMOR_BINARY_DIR) + "/content/Resources/Arial.ttf", bytes))
        return nullptr;
    return Font::FromBytes(std::move(bytes), "Arial.ttf");
}

class FontTest : public PlatformTestFolder
{
};

}  // namespace

TEST_F(FontTest, RendersRequestedCharactersOnceWithTheirMetrics)
{
    std::unique_ptr<Font> font = LoadDejaVu();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->HasCharacter(U'A'));
    CharacterInfo a;
    // HasCharacter asks whether the font can supply the character, while GetCharacterInfo finds it
    // only once it has been drawn at that size.
    EXPECT_FALSE(font->GetCharacterInfo(U'A', a, 24)) << "not requested yet";
    font->RequestCharactersInTexture("A", 24);
    ASSERT_TRUE(font->GetCharacterInfo(U'A', a, 24));
    EXPECT_GT(a.advance, 0);
    EXPECT_GT(a.maxY - a.minY, 10);
    EXPECT_GT(a.maxX, a.minX);
    EXPECT_LT(a.uvBottomLeft.x, a.uvBottomRight.x);
    EXPECT_LT(a.uvBottomLeft.y, a.uvTopLeft.y);
    EXPECT_EQ(a.uvTopRight, Vector2(a.uvBottomRight.x, a.uvTopLeft.y));
    EXPECT_GT(font->GetAscent(24), 18);

    // Asked twice (and again inside a longer text), a character is packed once.
    const size_t count = font->characterCount();
    font->RequestCharactersInTexture("AAA", 24);
    EXPECT_EQ(font->characterCount(), count);
    // The last two bytes are one UTF-8 character, é. A is already packed, so only B and é are new:
    // count + 2.
    font->RequestCharactersInTexture("AB\xC3\xA9", 24);
    EXPECT_EQ(font->characterCount(), count + 2);
    CharacterInfo again;
    ASSERT_TRUE(font->GetCharacterInfo(U'A', again, 24));
    // Packing more characters leaves those already placed where they were, as long as the texture
    // is not rebuilt.
    EXPECT_EQ(again.uvBottomLeft, a.uvBottomLeft);

    // Other sizes and styles are characters of their own; bold is wider, italic leans.
    CharacterInfo bold, upright, italic;
    font->RequestCharactersInTexture("A", 24, FontStyle::Bold);
    font->RequestCharactersInTexture("I", 24);
    font->RequestCharactersInTexture("I", 24, FontStyle::Italic);
    ASSERT_TRUE(font->GetCharacterInfo(U'A', bold, 24, FontStyle::Bold));
    ASSERT_TRUE(font->GetCharacterInfo(U'I', upright, 24));
    ASSERT_TRUE(font->GetCharacterInfo(U'I', italic, 24, FontStyle::Italic));
    EXPECT_GT(bold.maxX - bold.minX, a.maxX - a.minX);
    EXPECT_GT(italic.maxX - italic.minX, upright.maxX - upright.minX + 2) << "the upright bar leans";
    EXPECT_EQ(font->material()->mainTexture(), font->texture());
}

TEST_F(FontTest, AFullTextureRebuildsOnceAndKeepsEveryRequestedCharacter)
{
    std::unique_ptr<Font> font = LoadDejaVu();
    ASSERT_NE(font, nullptr);
    // Requested before the texture fills up, so that the rebuild has an older character of another
    // size to carry over.
    font->RequestCharactersInTexture("Q", 24);
    int rebuilt = 0;
    const int key = 0;
    // The event is static and the lambda captures locals by reference, so it must be unsubscribed
    // before they go out of scope. The address of key identifies the subscription.
    Font::textureRebuilt.Subscribe(&key, [&rebuilt, &font](Font* which) {
        EXPECT_EQ(which, font.get());
        ++rebuilt;
    });
    const int32_t before = font->texture()->width;
    std::string many;
    for (char c = 33; c < 127; ++c)
        many.push_back(c);
    // 94 printable ASCII characters at size 64 are more than the first texture holds, yet a single
    // rebuild makes room for the whole request.
    font->RequestCharactersInTexture(many, 64);
    Font::textureRebuilt.Unsubscribe(&key);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_GT(font->texture()->width, before);
    CharacterInfo info;
    EXPECT_TRUE(font->GetCharacterInfo(U'Q', info, 24)) << "the earlier character survives the rebuild";
    for (char c = 33; c < 127; ++c)
        EXPECT_TRUE(font->GetCharacterInfo(static_cast<char32_t>(c), info, 64)) << c;
    // Coverage landed in the texture: some pixel of the rebuilt texture is opaque.
    EXPECT_GT(std::count_if(font->texture()->pixels.begin(), font->texture()->pixels.end(), [](uint8_t v) { return v == 255; }), 0);
}

TEST_F(FontTest, BadFilesSizesAndMissingCharactersAreReportedOrSkipped)
{
    EXPECT_EQ(Font::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, "Bad.ttf"), nullptr);
    EXPECT_EQ(Font::FromBytes({}, "Empty.ttf"), nullptr);
    EXPECT_EQ(ReadAssetObject(AssetKind::kDynamicFont, "Bad", "Bad.ttf", {1, 2, 3}), nullptr);
    // One error for each of the three refused byte arrays; the two bad sizes below bring the
    // running total to 5.
    EXPECT_EQ(CountErrors(), 3);

    std::unique_ptr<Font> font = LoadDejaVu();
    ASSERT_NE(font, nullptr);
    font->RequestCharactersInTexture("A", 0);
    font->RequestCharactersInTexture("A", -4);
    EXPECT_EQ(CountErrors(), 5);
    EXPECT_EQ(font->characterCount(), 0u);
    // A character the file lacks (a private-use code point) and broken UTF-8 are passed over.
    font->RequestCharactersInTexture("\xEE\x80\x80\xFF", 24);
    CharacterInfo info;
    EXPECT_FALSE(font->GetCharacterInfo(U'\uE000', info, 24));
    EXPECT_FALSE(font->HasCharacter(U'\uE000'));
}

TEST(ShelfPacker, PacksRowsAndRefusesWhatDoesNotFit)
{
    ShelfPacker packer(32, 16);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(packer.Insert(10, 8, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    ASSERT_TRUE(packer.Insert(10, 8, x, y));
    EXPECT_EQ(x, 10);
    // The first shelf is filled up to x = 20, and 20 + 20 exceeds 32, so this one opens a second
    // shelf at y = 8.
    ASSERT_TRUE(packer.Insert(20, 8, x, y));
    EXPECT_EQ(y, 8) << "a new shelf above";
    // Each shelf has 12 units left, and 8 + 8 already uses the full height of 16. The next one is
    // refused because 40 is wider than the packer.
    EXPECT_FALSE(packer.Insert(20, 8, x, y));
    EXPECT_FALSE(packer.Insert(40, 1, x, y));
    // 20 + 12 = 32 exactly reaches the edge, and the refused inserts before it have taken no
    // space.
    ASSERT_TRUE(packer.Insert(12, 4, x, y)) << "the rest of the first shelf";
    EXPECT_EQ(x, 20);
}
