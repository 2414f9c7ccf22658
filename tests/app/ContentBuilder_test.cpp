#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/content/BundleWriter.h"
#include "app/content/ContentBuilder.h"
#include "app/content/StagedOutput.h"
#include "engine/platform/FileSystem.h"
#include "foundation/files/Encrypto.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

class ContentBuilderTest : public PlatformTestFolder
{
protected:
    void Write(const std::string& relative, const std::string& text)
    {
        std::string path = m_folder + "/src/" + relative;
        FileSystem::CreateDirectory(FileSystem::GetDirectoryName(path));
        ASSERT_TRUE(FileSystem::WriteAllText(path, text));
    }
};

TEST_F(ContentBuilderTest, BuildsPackagedFolderBundlesScriptsAndManifest)
{
    Write("StreamingAssets/Manifest.csv", "E1,Scene,Bundles,e1.bytes,1\n");
    Write("StreamingAssets/Bundles/e1.bytes.bundle/stManifest.txt", "a\n");
    Write("StreamingAssets/Bundles/e1.bytes.bundle/Dusk.profile.json", "{}");
    Write("StreamingAssets/Data/DataScripts/GameData.et.txt", "{\"line\":1}\n{\"line\":2}");
    Write("Resources/BrimorGameVersion.txt", "1.0");
    std::string error;
    ASSERT_TRUE(BrimorContent::BuildContent(m_folder + "/src", m_folder + "/out", error)) << error;

    std::string manifest;
    ASSERT_TRUE(FileSystem::ReadAllText(m_folder + "/out/Resources/Manifests/StreamingAssetsManifest.txt", manifest));
    // The global PBL schema is written by the build itself, beside the copied files.
    EXPECT_EQ(manifest, "Bundles/e1.bytes\nData/DataScripts/GameData.et.bytes\nFablewickData.pbl\nManifest.csv\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(BrimorContent::DumpBundle(m_folder + "/out/StreamingAssets/Bundles/e1.bytes", lines, error)) << error;
    EXPECT_EQ(lines, (std::vector<std::string>{"profile Dusk Dusk.profile.json 2", "text stManifest stManifest.txt 2"}));

    std::vector<uint8_t> scrambled;
    ASSERT_TRUE(FileSystem::ReadAllBytes(m_folder + "/out/StreamingAssets/Data/DataScripts/GameData.et.bytes", scrambled));
    Encrypto::EncryptoIt(scrambled);
    EXPECT_EQ(std::string(scrambled.begin(), scrambled.end()), "{\"line\":1}\n{\"line\":2}");

    // A rebuild drops what left the sources.
    FileSystem::DeleteFile(m_folder + "/src/StreamingAssets/Manifest.csv");
    ASSERT_TRUE(BrimorContent::BuildContent(m_folder + "/src", m_folder + "/out", error)) << error;
    EXPECT_FALSE(FileSystem::FileExists(m_folder + "/out/StreamingAssets/Manifest.csv"));
}

TEST_F(ContentBuilderTest, MissingSourceOrBadBundleIsAnError)
{
    std::string error;
    EXPECT_FALSE(BrimorContent::BuildContent(m_folder + "/nothing", m_folder + "/out", error));
    EXPECT_NE(error.find("no content folder"), std::string::npos);
    Write("junk.bytes", "not a zip");
    std::vector<std::string> lines;
    EXPECT_FALSE(BrimorContent::DumpBundle(m_folder + "/src/junk.bytes", lines, error));
}

TEST_F(ContentBuilderTest, ABundlesBitmapFontRecipeIsRasterisedIntoItAndDoesNotShip)
{
    Write("StreamingAssets/Bundles/UI/fonts.bytes.bundle/BitmapFonts.txt", "# menu face\nDuduMenu DejaVuSans-Bold.ttf 12\r\n\n");
    Write("StreamingAssets/Bundles/UI/fonts.bytes.bundle/Menu.atlas.json", "{\"sprites\": []}");
    std::string error;
    ASSERT_TRUE(BrimorContent::BuildContent(m_folder + "/src", m_folder + "/out", error)) << error;
    std::vector<std::string> lines;
    ASSERT_TRUE(BrimorContent::DumpBundle(m_folder + "/out/StreamingAssets/Bundles/UI/fonts.bytes", lines, error)) << error;
    ASSERT_EQ(lines.size(), 3u);
    for (const char* entry : {"atlas Menu ", "font DuduMenu DuduMenu.font.json ", "texture DuduMenuAtlas DuduMenuAtlas.png "})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [entry](const std::string& line) { return line.rfind(entry, 0) == 0; }), 1)
            << entry;
    EXPECT_FALSE(FileSystem::DirectoryExists(m_folder + "/out/StreamingAssets/Bundles/UI/fonts.bytes.staging"));

    // The same sources give the same bundle.
    std::vector<uint8_t> first, second;
    ASSERT_TRUE(FileSystem::ReadAllBytes(m_folder + "/out/StreamingAssets/Bundles/UI/fonts.bytes", first));
    ASSERT_TRUE(BrimorContent::BuildContent(m_folder + "/src", m_folder + "/out", error)) << error;
    ASSERT_TRUE(FileSystem::ReadAllBytes(m_folder + "/out/StreamingAssets/Bundles/UI/fonts.bytes", second));
    EXPECT_EQ(first, second);

    for (const char* bad : {"DuduMenu DejaVuSans-Bold.ttf", "Missing NoSuchFace.ttf 12"})
    {
        Write("StreamingAssets/Bundles/UI/fonts.bytes.bundle/BitmapFonts.txt", std::string("# menu face\n") + bad + "\n");
        EXPECT_FALSE(BrimorContent::BuildContent(m_folder + "/src", m_folder + "/out", error)) << bad;
        EXPECT_NE(error.find("BitmapFonts.txt:2"), std::string::npos) << error;
    }
}

// A level's story data is checked as the game will read it: the build names the file and the place,
// or the id that is missing, instead of shipping what the game cannot read.
TEST_F(ContentBuilderTest, ALevelWhoseStoryDataTheGameCannotReadIsRefused)
{
    const std::string good = "{\"$type\": \"DataEditor.ProjectObject\", \"uniqueId\": \"p1\", \"nodeName\": \"Level\", \"m_children\": [\n"
                             "\t{\"$type\": \"DataEditor.Graph.EditableDataGraph\", \"uniqueId\": \"g1\", \"nodeName\": \"Graph\",\n"
                             "\t \"m_children\": [], \"graphEntry\": \"e1\", \"graphNodes\": [\n"
                             "\t\t{\"$type\": \"PlotloomData.GraphObjects.SceneEntryGraphObject\", \"uniqueId\": \"e1\", \"nodeName\": \"Entry\","
                             " \"containingGraph\": \"g1\"}]}]}\n";
    struct Case
    {
        const char* fault;
        std::string from, to;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"none", "", "", ""},
        {"a broken text", "\"m_children\": [], ", "\"m_children\": [] ", "Data/level.txt: not valid JSON at offset 200, line 3, column 20"},
        {"an unknown type", "SceneEntryGraphObject", "SceneEntryObjekt",
         "Data/level.txt: the type PlotloomData.GraphObjects.SceneEntryObjekt at offset 249, line 4, column 13 is no class of the game"},
        {"a missing id", "\"graphEntry\": \"e1\"", "\"graphEntry\": \"e9\"", "names the id e9, which no object"},
    };
    Write("StreamingAssets/Bundles/level.bytes.bundle/stManifest.txt", "Data/level.txt\n");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fault);
        std::string text = good;
        if (!c.from.empty())
            text.replace(text.find(c.from), c.from.size(), c.to);
        Write("StreamingAssets/Bundles/level.bytes.bundle/Data/level.txt", text);
        std::string error;
        const bool built = BrimorContent::BuildContent(m_folder + "/src", m_folder + "/out", error);
        EXPECT_EQ(built, c.from.empty()) << error;
        if (!c.from.empty())
        {
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
    }
}

namespace {

// Every file under a folder with its bytes, by path under the folder.
std::map<std::string, std::vector<uint8_t>> Snapshot(const std::string& folder)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const std::string& file : FileSystem::GetFiles(folder, "*", true))
        EXPECT_TRUE(FileSystem::ReadAllBytes(file, files[file.substr(folder.size() + 1)])) << file;
    return files;
}

// The names beside an output that begin with its own and a dot: what a build stages or sets aside
// there, or a user's own files of such names.
std::vector<std::string> Beside(const std::string& output)
{
    std::vector<std::string> names;
    const std::string name = FileSystem::GetFileName(output) + ".";
    for (const std::string& path : FileSystem::GetFiles(FileSystem::GetDirectoryName(output)))
        if (FileSystem::GetFileName(path).rfind(name, 0) == 0)
            names.push_back(FileSystem::GetFileName(path));
    for (const std::string& path : FileSystem::GetDirectories(FileSystem::GetDirectoryName(output)))
        if (FileSystem::GetFileName(path).rfind(name, 0) == 0)
            names.push_back(FileSystem::GetFileName(path) + "/");
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A build that fails at any step leaves the last good output byte for byte as it was, a build
// system's stamp in it too, and no half-made folder beside it.
TEST_F(ContentBuilderTest, AFailedBuildLeavesTheLastGoodOutputAsItWas)
{
    const std::string cueSheet = R"({ "cues": [ { "name": "Bell", "length": 900 } ] })";
    Write("StreamingAssets/Audio/PC/Global/Global.acb", cueSheet);
    Write("StreamingAssets/Audio/PC/Global/Global.awb", "waves");
    Write("StreamingAssets/Bundles/UI/fonts.bytes.bundle/BitmapFonts.txt", "DuduMenu DejaVuSans-Bold.ttf 12\n");
    Write("Resources/UI/WindowSprites.atlas.json", R"({"sprites": []})");
    const std::string out = m_folder + "/out";
    std::string error;
    ASSERT_TRUE(BrimorContent::BuildContent(m_folder + "/src", out, error)) << error;
    ASSERT_TRUE(FileSystem::WriteAllText(out + "/.built", ""));
    const auto good = Snapshot(out);
    ASSERT_TRUE(good.count("Resources/Manifests/StreamingAssetsManifest.txt"));
    ASSERT_TRUE(good.count("StreamingAssets/Audio/PC/Global/Global.acb"));

    struct Case
    {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"StreamingAssets/Audio/PC/Global/Global.acb", "{ \"cues\": [\n  { \"name\": \"Bell\" ", "Global.acb: not valid JSON at offset 31, line 2, column 20"},
        {"Resources/UI/WindowSprites.atlas.json", "{ broken", "WindowSprites.atlas.json: not valid JSON"},
        {"StreamingAssets/Bundles/UI/fonts.bytes.bundle/BitmapFonts.txt", "DuduMenu NoSuchFace.ttf 12\n", "BitmapFonts.txt:1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string before = [&] {
            std::string text;
            EXPECT_TRUE(FileSystem::ReadAllText(m_folder + "/src/" + c.file, text));
            return text;
        }();
        Write(c.file, c.text);
        EXPECT_FALSE(BrimorContent::BuildContent(m_folder + "/src", out, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(Snapshot(out), good);
        EXPECT_EQ(Beside(out), std::vector<std::string>{});
        Write(c.file, before);
    }

    // A good build replaces the output whole and keeps what it does not make itself (the stamp).
    Write("StreamingAssets/Audio/PC/Global/Global.acb", R"({ "cues": [ { "name": "Gong", "length": 700 } ] })");
    ASSERT_TRUE(BrimorContent::BuildContent(m_folder + "/src", out, error)) << error;
    const auto rebuilt = Snapshot(out);
    EXPECT_TRUE(rebuilt.count(".built"));
    EXPECT_NE(rebuilt.at("StreamingAssets/Audio/PC/Global/Global.acb"), good.at("StreamingAssets/Audio/PC/Global/Global.acb"));
    EXPECT_EQ(rebuilt.size(), good.size());
    EXPECT_EQ(Beside(out), std::vector<std::string>{});
}

// Templates and scenes are read by the game's own reader, every bundle open as in the game: one it
// cannot read whole (it gives nothing, or reports what it leaves out) fails the build with the file and
// the reader's finding, and the last good output stays byte for byte. What the reader takes (a tree
// without names, an asset of another bundle) passes.
TEST_F(ContentBuilderTest, ATemplateOrSceneTheGameCannotReadWholeIsRefused)
{
    const std::string mesh = R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2]})";
    const std::string root = R"({"name": "UIRoot", "children": [{"name": "Camera", "components": [{"type": "QuorvEngine.Camera"}]}]})";
    const std::string scene = R"({"roots": [{"name": "Street", "components": [{"type": "QuorvEngine.MeshFilter",)"
                              R"( "fields": {"sharedMesh": {"asset": "Kerb"}}}]}]})";
    Write("Resources/UI/UIRoot.template.json", root);
    Write("StreamingAssets/Bundles/street.bytes.bundle/Street.scene.json", scene);
    Write("StreamingAssets/Bundles/street.bytes.bundle/Kerb.mesh.json", mesh);
    Write("StreamingAssets/Bundles/props.bytes.bundle/Lamp.template.json", R"({"name": "Lamp"})");
    Write("StreamingAssets/Bundles/shared.bytes.bundle/Post.mesh.json", mesh);
    const std::string out = m_folder + "/out";
    std::string error;
    ASSERT_TRUE(BrimorContent::BuildContent(m_folder + "/src", out, error)) << error;
    const auto good = Snapshot(out);

    struct Case
    {
        const char* file;
        std::string text;
        const char* expected;  // empty: the build takes it
    };
    const std::string src = m_folder + "/src/";
    const Case cases[] = {
        {"Resources/UI/UIRoot.template.json", "[1,2,3]", "Resources/UI/UIRoot.template.json: an entity must be a JSON object"},
        {"Resources/UI/UIRoot.template.json", R"({"name": "UIRoot", "components": [{"type": "QuorvEngine.Kamera"}]})",
         "Resources/UI/UIRoot.template.json: unknown component type QuorvEngine.Kamera on UIRoot"},
        {"Resources/UI/UIRoot.template.json", R"({"name": "UIRoot", "components": [{"type": "QuorvEngine.Camera", "fields": {"fieldOfView": "wide"}}]})",
         "Resources/UI/UIRoot.template.json: Camera.fieldOfView: cannot set Single from String wide"},
        {"Resources/UI/UIRoot.template.json", R"({"name": "UIRoot", "components": [{"type": "QuorvEngine.Camera", "fields": {"fieldOfVision": 60}}]})",
         "Resources/UI/UIRoot.template.json: Camera has no field fieldOfVision"},
        {"Resources/UI/UIRoot.template.json", R"({"name": "UIRoot", "components": [{"fields": {}}]})",
         "Resources/UI/UIRoot.template.json: a component of UIRoot has no type"},
        {"Resources/UI/UIRoot.template.json", R"({"name": "UIRoot", "transform": {"position": [0, 1]}})",
         "Resources/UI/UIRoot.template.json: transform position needs three numbers"},
        {"StreamingAssets/Bundles/props.bytes.bundle/Lamp.template.json", R"({"name": "Lamp", "children": [7]})",
         "StreamingAssets/Bundles/props.bytes.bundle/Lamp.template.json: an entity must be a JSON object"},
        {"StreamingAssets/Bundles/street.bytes.bundle/Street.scene.json", "[1,2,3]",
         "StreamingAssets/Bundles/street.bytes.bundle/Street.scene.json: a scene needs a \"roots\" list"},
        {"StreamingAssets/Bundles/street.bytes.bundle/Street.scene.json", R"({"roots": [[1,2,3]]})",
         "StreamingAssets/Bundles/street.bytes.bundle/Street.scene.json: an entity must be a JSON object"},
        {"StreamingAssets/Bundles/street.bytes.bundle/Street.scene.json",
         R"({"roots": [{"name": "Street", "components": [{"type": "QuorvEngine.MeshFilter", "fields": {"sharedMesh": {"asset": "Curb"}}}]}]})",
         "StreamingAssets/Bundles/street.bytes.bundle/Street.scene.json: MeshFilter.sharedMesh: no Mesh named Curb in the bundle"},
        {"StreamingAssets/Bundles/street.bytes.bundle/Street.scene.json",
         R"({"roots": [{"name": "Street"}], "renderSettings": {"fogDensity": "thick"}})",
         "StreamingAssets/Bundles/street.bytes.bundle/Street.scene.json: SceneRenderSettings.fogDensity: cannot set Single from String thick"},
        // Taken: a tree without names (the root is named by its file, the rest "Entity"), and the asset
        // of another bundle.
        {"Resources/UI/UIRoot.template.json", R"({"children": [{"components": [{"type": "QuorvEngine.Camera"}]}]})", ""},
        {"StreamingAssets/Bundles/street.bytes.bundle/Street.scene.json",
         R"({"roots": [{"name": "Street", "components": [{"type": "QuorvEngine.MeshFilter",)"
         R"( "fields": {"sharedMesh": {"asset": "Post", "bundle": "Bundles/shared.bytes"}}}]}]})",
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        std::string before;
        ASSERT_TRUE(FileSystem::ReadAllText(src + c.file, before));
        Write(c.file, c.text);
        const bool built = BrimorContent::BuildContent(m_folder + "/src", out, error);
        EXPECT_EQ(built, *c.expected == '\0') << error;
        if (!built)
        {
            EXPECT_EQ(error.rfind(src + c.expected, 0), 0u) << error;
            EXPECT_EQ(Snapshot(out), good);
        }
        EXPECT_EQ(Beside(out), std::vector<std::string>{});
        Write(c.file, before);
        ASSERT_TRUE(BrimorContent::BuildContent(m_folder + "/src", out, error)) << error;
    }
}

// The build replaces the parts of its output it makes: a source folder that is one of them, or holds
// one, is refused before anything is written; and a folder with none of the sources is no content.
TEST_F(ContentBuilderTest, SourcesThatTheOutputWouldReplaceAreRefused)
{
    Write("StreamingAssets/Manifest.csv", "E1,Scene,Bundles,e1.bytes,1\n");
    Write("Resources/BrimorGameVersion.txt", "1.0");
    const auto sources = Snapshot(m_folder + "/src");
    std::string error;
    for (const std::string& out : {m_folder + "/src", m_folder + "/src/", m_folder + "/src/StreamingAssets/built", m_folder})
    {
        SCOPED_TRACE(out);
        // The output's parent holding the sources is no overlap: what the build does not make is kept.
        const bool refused = out != m_folder;
        EXPECT_EQ(BrimorContent::BuildContent(m_folder + "/src", out, error), !refused) << error;
        if (refused)
        {
            EXPECT_NE(error.find("overlap"), std::string::npos) << error;
        }
        EXPECT_EQ(Snapshot(m_folder + "/src"), sources);
    }
    FileSystem::CreateDirectory(m_folder + "/nothing/Other");
    EXPECT_FALSE(BrimorContent::BuildContent(m_folder + "/nothing", m_folder + "/out", error));
    EXPECT_NE(error.find("holds none of StreamingAssets/, Resources/ and Localization/"), std::string::npos) << error;
    EXPECT_FALSE(FileSystem::DirectoryExists(m_folder + "/out"));
}

// A build stopped on the way leaves its staging folder beside the output; the next build tidies it, and
// puts the last good output back when the swap was cut between its two renames.
TEST_F(ContentBuilderTest, ABuildStoppedOnTheWayIsTidiedByTheNext)
{
    Write("StreamingAssets/Audio/Brimor.acf", R"({ "categories": ["Music"] })");
    const std::string out = m_folder + "/out";
    std::string error;
    ASSERT_TRUE(BrimorContent::BuildContent(m_folder + "/src", out, error)) << error;
    ASSERT_TRUE(FileSystem::WriteAllText(out + "/.built", ""));
    const auto good = Snapshot(out);

    // Cut after the old output stepped aside, before the new one came: a failing build brings it back.
    BrimorContent::StagedOutput::StopCommitAfterStep(1);
    EXPECT_FALSE(BrimorContent::BuildContent(m_folder + "/src", out, error));
    BrimorContent::StagedOutput::StopCommitAfterStep(0);
    EXPECT_FALSE(FileSystem::DirectoryExists(out));
    ASSERT_EQ(Beside(out).size(), 1u);
    Write("StreamingAssets/Audio/Brimor.acf", "{ \"categories\": ");
    EXPECT_FALSE(BrimorContent::BuildContent(m_folder + "/src", out, error));
    EXPECT_NE(error.find("Brimor.acf: not valid JSON"), std::string::npos) << error;
    EXPECT_EQ(Snapshot(out), good);
    EXPECT_EQ(Beside(out), std::vector<std::string>{});

    // Cut after the new output came, before the old one's extras were carried over: they are.
    Write("StreamingAssets/Audio/Brimor.acf", R"({ "categories": ["Music"] })");
    BrimorContent::StagedOutput::StopCommitAfterStep(2);
    EXPECT_FALSE(BrimorContent::BuildContent(m_folder + "/src", out, error));
    BrimorContent::StagedOutput::StopCommitAfterStep(0);
    EXPECT_FALSE(FileSystem::FileExists(out + "/.built"));
    EXPECT_TRUE(BrimorContent::BuildContent(m_folder + "/src", out, error)) << error;
    EXPECT_EQ(Snapshot(out), good);
    EXPECT_EQ(Beside(out), std::vector<std::string>{});
}
