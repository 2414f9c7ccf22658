/*
 * Builds a size 18 bitmap font from a TrueType file of the build tree and checks sample text
 * against it. Both tests take the same path: the font is written under the fixture's folder,
 * Resources is pointed there and refreshed, and the font is loaded by the name it was written
 * under. The first test then wraps, measures and prints a paragraph through the static label
 * settings; the second only looks up characters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/content/FontBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/UIFont.h"
#include "support/PlatformTestFolder.h"
#include "ui/text/OmbrelWdgtText.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

class SampleFontTextTest : public PlatformTestFolder
{
protected:
    void TearDown() override
    {
        // The label settings are static, so values set by one test would reach the next one in the
        // same process.
        OmbrelWdgtText::ResetForTests();
        Resources::Refresh();
        PlatformTestFolder::TearDown();
    }
};

}  // namespace

// The bitmap font the content build makes from DejaVu Sans wraps and prints a marked-up paragraph.
TEST_F(SampleFontTextTest, TheGeneratedFontWrapsAndPrintsAParagraph)
{
    std::string error;
    // ASSERT rather than EXPECT, because everything below needs the font. The last part of the
    // output path, "Caption", is the name given to Load.
    ASSERT_TRUE(BrimorContent::BuildBitmapFont(std::string(BRIMOR_BINARY_DIR) + "/content/Resources/Arial.ttf", 18,
                                               m_folder + "/Caption", error))
        << error;
    Application::SetResourcesPath(m_folder);
    Resources::Refresh();
    const UIFont* font = Resources::Load<UIFont>("Caption");
    ASSERT_NE(font, nullptr);

    // WrapText, CalculatePrintedSize and Print take no font or width; they work from these static
    // settings, so the settings must be in place, and Update called, first.
    OmbrelWdgtText::bitmapFont = font;
    OmbrelWdgtText::fontSize = 18;
    // With encoding on, [ffcc00] and [-] are read as colour marks and take no room in the line.
    OmbrelWdgtText::encoding = true;
    OmbrelWdgtText::regionWidth = 200;
    OmbrelWdgtText::Update();
    const std::string text = "The lantern keeper [ffcc00]Maelis[-] counts the boats that came home, and waits for the last.";
    EXPECT_FALSE(OmbrelWdgtText::HasMissingCharacters(font, text));
    std::string wrapped;
    int32_t lines = 0;
    ASSERT_TRUE(OmbrelWdgtText::WrapText(text, wrapped, lines, false));
    EXPECT_GE(lines, 3);
    // A line break may replace a space but must not add or lose a character, so both stripped
    // texts have the same length.
    EXPECT_EQ(OmbrelWdgtText::StripSymbols(wrapped).size(), OmbrelWdgtText::StripSymbols(text).size());
    const Vector2 size = OmbrelWdgtText::CalculatePrintedSize(wrapped);
    EXPECT_LE(size.x, 200.0f);
    // Line height equals the font size with no extra spacing: three lines measure 54.
    EXPECT_FLOAT_EQ(size.y, 18.0f * static_cast<float>(lines));

    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    OmbrelWdgtText::Print(wrapped, verts, &uvs, &cols);
    // Only visible characters get a quad of four vertices, so "Maelis" adds 24 and the marks
    // around it none. Counting bytes works because the text is plain ASCII.
    size_t visible = 0;
    for (char c : OmbrelWdgtText::StripSymbols(wrapped))
        visible += c != ' ' && c != '\n';
    EXPECT_EQ(verts.size(), 4 * visible);
    EXPECT_EQ(uvs.size(), verts.size());
    for (const Vector2& uv : uvs)
    {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
    // Measured on the vertices themselves, so the width limit is checked on what Print emits and
    // not only on the calculated size.
    float maxX = 0.0f;
    for (const Vector3& v : verts)
        maxX = std::max(maxX, v.x);
    EXPECT_LE(maxX, 200.0f);
}

// Every text of the sample's sheets prints with the body font the content build makes: a character
// the font lacks hands the whole text to the label's dynamic-font child, which draws it dark in the
// sample's windows.
TEST_F(SampleFontTextTest, TheSampleSheetsUseOnlyCharactersOfTheBodyFont)
{
    std::string error;
    ASSERT_TRUE(BrimorContent::BuildBitmapFont(std::string(BRIMOR_BINARY_DIR) + "/content/Resources/Arial.ttf", 18,
                                               m_folder + "/Body", error))
        << error;
    Application::SetResourcesPath(m_folder);
    Resources::Refresh();
    const UIFont* font = Resources::Load<UIFont>("Body");
    ASSERT_NE(font, nullptr);
    size_t texts = 0;
    // Two levels: a folder for each language, then its sheets. The inner iterator throws if an
    // entry of the outer folder is not a directory.
    for (const auto& language : std::filesystem::directory_iterator(std::string(BRIMOR_SOURCE_DIR) + "/content/Localization"))
        for (const auto& sheet : std::filesystem::directory_iterator(language.path()))
        {
            std::ifstream in(sheet.path());
            std::string line;
            while (std::getline(in, line))
            {
                // The first " = " ends the key and the text starts three characters on: in "title
                // = Hello" it is found at 5 and the text begins at 8. A later " = " stays part of
                // the text.
                const size_t equals = line.find(" = ");
                if (line.empty() || line[0] == '#' || equals == std::string::npos)
                    continue;
                ++texts;
                // EXPECT lets the loop go on, so one run names each failing line with its sheet.
                EXPECT_FALSE(OmbrelWdgtText::HasMissingCharacters(font, line.substr(equals + 3))) << sheet.path() << ": " << line;
            }
        }
    // Without this count the test would also pass if no text had been read.
    EXPECT_GT(texts, 100u);
}
