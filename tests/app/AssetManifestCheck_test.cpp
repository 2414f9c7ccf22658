/*
 * Runs the content build on a small source tree and checks that sound manifests build while a
 * broken one stops the build with a useful error. WriteGoodContent lays down a complete set in
 * which every reference resolves. The refusal test overwrites one file of that set per case,
 * builds, and then looks at both the error text and what is left on disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/content/ContentBuilder.h"
#include "engine/platform/FileSystem.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

namespace {

class AssetManifestCheckTest : public PlatformTestFolder
{
protected:
    void Write(const std::string& relative, const std::string& text)
    {
        // The paths are nested, so the parent folder is created before the file is written.
        std::string path = m_folder + "/src/" + relative;
        FileSystem::CreateDirectory(FileSystem::GetDirectoryName(path));
        ASSERT_TRUE(FileSystem::WriteAllText(path, text));
    }

    // Sources and output are sibling folders under the test folder, which lets a test see anything
    // a failed build leaves next to them.
    bool Build(std::string& error) { return BrimorContent::BuildContent(m_folder + "/src", m_folder + "/out", error); }

    // A UI bundle and built-in resources whose manifests the game reads whole: atlases over their
    // textures, a font drawn from an atlas sprite, a material, a template.
    void WriteGoodContent()
    {
        // A source folder ending in .bundle is built into one file named without that ending, here
        // ui.bytes.
        const std::string bundle = "StreamingAssets/Bundles/UI/ui.bytes.bundle/";
        Write(bundle + "MenuTex.tex.json", R"({"width": 64, "height": 64})");
        // The names form a chain: Body.font.json asks for the sprite font in Menu, and Menu asks
        // for MenuTex. Renaming one link breaks the good content.
        Write(bundle + "Menu.atlas.json", R"({"texture": "MenuTex", "sprites": [{"name": "font", "x": 0, "y": 0, "width": 32, "height": 32}]})");
        Write(bundle + "Body.font.json", R"({"size": 12, "atlas": "Menu", "sprite": "font",
  "glyphs": [{"id": 65, "x": 0, "y": 0, "width": 8, "height": 10, "advance": 9}]})");
        Write(bundle + "Plain.mat.json", R"({"shader": "Unlit/Texture"})");
        Write(bundle + "Panel.template.json", R"({"name": "Panel", "children": []})");
        Write("Resources/UI/WindowTex.tex.json", R"({"width": 32, "height": 32})");
        Write("Resources/UI/WindowSprites.atlas.json", R"({"texture": "UI/WindowTex", "sprites": []})");
    }
};

TEST_F(AssetManifestCheckTest, ManifestsTheGameReadsWholeBuild)
{
    WriteGoodContent();
    std::string error;
    EXPECT_TRUE(Build(error)) << error;
    EXPECT_TRUE(FileSystem::FileExists(m_folder + "/out/StreamingAssets/Bundles/UI/ui.bytes"));
}

// A manifest the game cannot read, or reads only with an error, stops the build with its file and the
// place it stops being JSON, or the reader's finding; nothing of the build is left behind.
TEST_F(AssetManifestCheckTest, AManifestTheGameCannotReadIsRefusedWithItsNameAndPlace)
{
    struct Case
    {
        const char* file;
        const char* text;
        // Only a part of the error, since it is searched for as a substring.
        const char* expected;
    };
    const Case cases[] = {
        {"Resources/UI/WindowSprites.atlas.json", "{ broken", "Resources/UI/WindowSprites.atlas.json: not valid JSON at offset 2, line 1, column 3"},
        {"Resources/UI/WindowSprites.atlas.json", R"({"texture": "UI/NoSuchTex", "sprites": []})", "WindowSprites.atlas.json: Atlas "},
        {"Resources/UI/WindowSprites.atlas.json", "[]", "WindowSprites.atlas.json: Asset "},
        {"StreamingAssets/Bundles/UI/ui.bytes.bundle/Menu.atlas.json", R"({"texture": "MenuTex", "sprites": "none"})",
         "Atlas Menu.atlas.json: the manifest has no sprite list"},
        {"StreamingAssets/Bundles/UI/ui.bytes.bundle/Menu.atlas.json", R"({"texture": "MenuTex", "sprites": [{"name": "font", "x": 0}]})",
         "a sprite needs a name, a position and a positive size"},
        {"StreamingAssets/Bundles/UI/ui.bytes.bundle/Menu.atlas.json", R"({"texture": "MenuTexture", "sprites": []})", "no texture MenuTexture"},
        {"StreamingAssets/Bundles/UI/ui.bytes.bundle/Body.font.json", R"({"size": 0, "glyphs": []})", "ui.bytes.bundle/Body.font.json: "},
        {"StreamingAssets/Bundles/UI/ui.bytes.bundle/Body.font.json", "{\"size\": 12,\n \"glyphs\": [}", "Body.font.json: not valid JSON at offset 25, line 2, column 13"},
        {"StreamingAssets/Bundles/UI/ui.bytes.bundle/Plain.mat.json", "{\"shader\": \"Unlit/Texture\",}", "Plain.mat.json: not valid JSON at offset 27"},
        {"StreamingAssets/Bundles/UI/ui.bytes.bundle/Panel.template.json", "{\"name\": \"Panel\"\n\"children\": []}", "Panel.template.json: not valid JSON at offset 17, line 2, column 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Starting over from good content leaves the one overwritten file as the only reason for
        // the build to fail.
        FileSystem::DeleteDirectory(m_folder + "/src", true);
        WriteGoodContent();
        Write(c.file, c.text);
        std::string error;
        EXPECT_FALSE(Build(error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_FALSE(FileSystem::DirectoryExists(m_folder + "/out"));
        // Nothing staged is left beside it either: the folder holds the sources alone.
        EXPECT_EQ(FileSystem::GetDirectories(m_folder), std::vector<std::string>{m_folder + "/src"});
    }
}

}  // namespace
