/*
 * Each test writes a small tree of audio and video manifests under a source folder, runs the
 * content build on it and checks what comes out. One test expects the build to succeed and reads
 * the packaged list back from the output folder. The other feeds one unfit manifest at a time and
 * expects a failure whose error names the file and the cause.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/content/ContentBuilder.h"
#include "engine/platform/FileSystem.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

class MiddlewareManifestsTest : public PlatformTestFolder
{
protected:
    void Write(const std::string& relative, const std::string& text)
    {
        std::string path = m_folder + "/src/StreamingAssets/" + relative;
        FileSystem::CreateDirectory(FileSystem::GetDirectoryName(path));
        // ASSERT_TRUE returns from this helper alone, so a failed write is recorded but the
        // calling test runs on.
        ASSERT_TRUE(FileSystem::WriteAllText(path, text));
    }

    bool Build(std::string& error) { return BrimorContent::BuildContent(m_folder + "/src", m_folder + "/out", error); }
};

TEST_F(MiddlewareManifestsTest, FitManifestsAreListedInThePackagedFilesManifest)
{
    Write("Audio/Brimor.acf", R"({ "categories": ["Music"], "gameVariables": [ { "name": "Rain", "id": 0 } ] })");
    Write("Audio/PC/Global/Global.acb", R"({ "cues": [ { "name": "Bell", "length": 900 } ] })");
    Write("Audio/PC/Global/Global.awb", "waves");
    Write("Video/Arrival.usm", R"({ "frames": 90, "rateNumerator": 30000, "rateDenominator": 1001 })");
    std::string error;
    ASSERT_TRUE(Build(error)) << error;
    std::string manifest;
    ASSERT_TRUE(FileSystem::ReadAllText(m_folder + "/out/Resources/Manifests/StreamingAssetsManifest.txt", manifest));
    // The newline in each needle makes the path end its line, so a longer name such as
    // Arrival.usm.bak would not match.
    for (const char* file : {"Audio/Brimor.acf\n", "Audio/PC/Global/Global.acb\n", "Audio/PC/Global/Global.awb\n",
                             "Video/Arrival.usm\n"})
        EXPECT_NE(manifest.find(file), std::string::npos) << file;
}

// What the game would only warn about stops the build, naming the file and the finding.
TEST_F(MiddlewareManifestsTest, UnfitManifestsFailTheBuild)
{
    struct Case
    {
        const char* file;
        const char* text;
        const char* finding;
    };
    for (Case c : {Case{"Audio/PC/E1/SFX.acb", R"({ "cues": [ { "name": "a", "blocks": [-1] } ] })", "block length"},
                   Case{"Audio/PC/E1/Music.acb", R"({ "cues": [ { "name": "a" } ] })", ".awb"},
                   Case{"Audio/Brimor.acf", R"({ "categories": "Music" })", "must be a list"},
                   Case{"Video/Loop.usm", R"({ "frames": 90, "rateNumerator": 30, "rateDenominator": 0 })", "frame rate"},
                   Case{"Video/Bad.usm", "not json", "not valid JSON at offset 1, line 1, column 2"},
                   Case{"Audio/Brimor.acf", "{ \"categories\": [\"Music\"],\n  \"gameVariables\": [ { \"name\": \"Rain\" \"id\": 0 } ] }",
                        "not valid JSON at offset 65, line 2, column 39"}})
    {
        // Clears the previous case's manifest, so that the error can come only from this one.
        FileSystem::DeleteDirectory(m_folder + "/src", true);
        Write(c.file, c.text);
        // The wave file is supplied here so that the block length is the only fault; Music.acb
        // goes without one because that is its fault.
        if (std::string(c.file).ends_with("SFX.acb"))
            Write("Audio/PC/E1/SFX.awb", "waves");
        std::string error;
        EXPECT_FALSE(Build(error)) << c.file;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.finding), std::string::npos) << error;
    }
}
