/*
 * Checks the font builder end to end: a TrueType file is rasterised into a temporary folder, the
 * engine loads the result as a resource, and the glyph metrics and atlas pixels are examined. A
 * second test feeds it bad input and expects refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/content/FontBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/UIFont.h"
#include "support/PlatformTestFolder.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

class FontBuilderTest : public PlatformTestFolder
{
protected:
    void TearDown() override
    {
        Resources::Refresh();
        PlatformTestFolder::TearDown();
    }
    // Read from the build tree, so the content must be there before these tests run.
    const std::string m_dejavu = std::string(BRIMOR_BINARY_DIR) + "/content/Resources/Arial.ttf";
};

}  // namespace

TEST_F(FontBuilderTest, RasterisesATrueTypeFontIntoABitmapFontTheEngineReads)
{
    std::string error;
    ASSERT_TRUE(BrimorContent::BuildBitmapFont(m_dejavu, 18, m_folder + "/Caption", error)) << error;
    EXPECT_TRUE(FileSystem::FileExists(m_folder + "/Caption.font.json"));
    EXPECT_TRUE(FileSystem::FileExists(m_folder + "/CaptionAtlas.png"));
    // The output folder becomes the resources path, so "Caption" resolves to the files just
    // written. This must precede the load.
    Application::SetResourcesPath(m_folder);
    Resources::Refresh();
    auto* font = Resources::Load<UIFont>("Caption");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->size(), 18);
    ASSERT_NE(font->texture(), nullptr);
    EXPECT_EQ(font->texWidth(), font->texture()->width);
    const BMGlyph* a = font->GetGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->advance, 0);
    EXPECT_GT(a->height, 8);
    ASSERT_NE(font->GetGlyph(0xE9), nullptr) << "Latin-1 letters are in";
    // The glyph's rectangle holds its coverage: the texture is opaque somewhere inside it.
    const Texture2D& texture = *font->texture();
    bool covered = false;
    // Glyph rows count down from the top while GetPixel counts up from the bottom, hence the flip:
    // in a texture 256 high, glyph row 0 is read at 255.
    for (int32_t y = a->y; y < a->y + a->height; ++y)
        for (int32_t x = a->x; x < a->x + a->width; ++x)
            covered = covered || texture.GetPixel(x, texture.height - 1 - y).a > 0.9f;
    EXPECT_TRUE(covered);
    EXPECT_EQ(CountErrors(), 0);
}

TEST_F(FontBuilderTest, RefusesBadSizesAndFilesThatAreNoFonts)
{
    std::string error;
    EXPECT_FALSE(BrimorContent::BuildBitmapFont(m_dejavu, 0, m_folder + "/A", error));
    EXPECT_FALSE(BrimorContent::BuildBitmapFont(m_folder + "/missing.ttf", 12, m_folder + "/B", error));
    ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/fake.ttf", "not a font"));
    EXPECT_FALSE(BrimorContent::BuildBitmapFont(m_folder + "/fake.ttf", 12, m_folder + "/C", error));
    // One error string serves all three calls, but only the last is given fake.ttf, so a match
    // must come from it.
    EXPECT_NE(error.find("fake.ttf"), std::string::npos);
    EXPECT_FALSE(FileSystem::FileExists(m_folder + "/C.font.json"));
}
