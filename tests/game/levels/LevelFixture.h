#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/BundleWriter.h"
#include "app/content/ContentBuilder.h"
#include "camera/BrimorMainCamera.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/FileStream.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/files/FileUtils.h"
#include "foundation/json/KZ_AsyncSerializer.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/SingletonManager.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "game/assets/CAssetManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/levels/MenuLevel.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "story/GraphManager.h"
#include "storydata/SceneObject.h"
#include "support/CallLog.h"
#include "support/CaptureOutput.h"
#include "support/ResetGameStatics.h"
#include "timeline/TimelineManager.h"
#include "support/TestWindows.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"
#include "support/BuildPaths.h"

namespace BrimorTest {

// The headless game on the sample content: the content folder built from the game's own sources into a
// folder of the test's, a window manager and an entry camera in the entry scene, the game master booted
// and started, and a main timeline standing at 12 s. Level bundles of a test's own go next to the
// sample ones.
class LevelFixture : public ::testing::Test
{
protected:
    static constexpr float c_frame = 1.0f / 30.0f;
    static constexpr float c_mainTimelineTime = 12.0f;

    void SetUp() override
    {
        ResetStatics();
        std::string pattern = (std::filesystem::temp_directory_path() / "brimor-levels-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        std::string error;
        ASSERT_TRUE(BrimorContent::BuildContent(std::string(BRIMOR_SOURCE_DIR) + "/content", m_folder + "/built", error)) << error;
        std::filesystem::create_directories(m_folder + "/persistent/Bundles");
        QuorvEngine::Application::SetContentPath(m_folder + "/built");
        QuorvEngine::Application::SetPersistentDataPath(m_folder + "/persistent");
        QuorvEngine::Resources::Refresh();
        FileUtils::Reset();
        m_engine = std::make_unique<QuorvEngine::Engine>();

        QuorvEngine::Entity* ui = QuorvEngine::Entity::Create("WindowManager", m_engine->entryScene());
        m_windows = ui->AddComponent<CWindowManager>();
        BrimorTest::MakeWindow<LoadingWindow>(m_engine->entryScene());
        QuorvEngine::Entity* camera = QuorvEngine::Entity::Create("EntryCamera", m_engine->entryScene());
        camera->SetTag("MainCamera");
        m_entryCamera = camera->AddComponent<QuorvEngine::Camera>();

        QuorvEngine::Entity* root = QuorvEngine::Entity::Create("GameMaster", m_engine->entryScene());
        root->SetActive(false);
        m_master = root->AddComponent<GameMaster>();
        root->AddComponent<TimelineManager>();
        root->SetActive(true);
        ASSERT_EQ(GameMaster::Instance(), m_master);
        // The main timeline stands (stopped) at a time of its own.
        TimelineManager::GetTimeline()->UpdateSceneTime(c_mainTimelineTime, TimelineGamePlayState::Stop);
        Frames(2);
        m_levels = m_master->m_levelManager.get();
        ASSERT_NE(m_levels, nullptr);
    }

    void TearDown() override
    {
        m_levelDescriptors.clear();
        m_engine.reset();
        m_menuRecords.clear();
        ResetStatics();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    static void ResetStatics() { BrimorTest::ResetGameStatics(); }

    // Each frame after the file I/O thread has done what it was given, so the save system's file
    // operations take the same frames however busy the machine is.
    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            KZ_AsyncSerializer::WaitForIdle();
            QuorvEngine::FileStream::WaitForIdle();
            m_engine->Step(c_frame);
        }
    }

    // Steps frame by frame until the condition holds, at most the given number of frames.
    bool StepUntil(const std::function<bool()>& condition, int32_t maxFrames = 900)
    {
        for (int32_t i = 0; i < maxFrames; ++i)
        {
            if (condition())
                return true;
            KZ_AsyncSerializer::WaitForIdle();
            QuorvEngine::FileStream::WaitForIdle();
            m_engine->Step(c_frame);
        }
        return condition();
    }

    // Steps until the running switch has ended (bounded, so that a switch that hangs fails the test).
    bool FinishSwitch() { return StepUntil([this] { return !m_levels->LoadInProgress(); }); }

    // The sample level as the catalogue's record of it describes it, with its sheet.
    LoadLevel* SampleLevel() { return MakeLevel("E1_S01_A", {"e1_s01_a"}); }

    // A descriptor of the level bundle "<name>.bytes" and its localisation bundle, owned by the test.
    LoadLevel* MakeLevel(const std::string& name, std::vector<std::string> sheets = {})
    {
        auto level = std::make_unique<LoadLevel>(name + ".bytes", name + "_loc.bytes", "", true, false);
        level->m_localizationSheets = std::move(sheets);
        m_levelDescriptors.push_back(std::move(level));
        return m_levelDescriptors.back().get();
    }

    std::string PackagedBundles() const { return m_folder + "/built/StreamingAssets/Bundles/"; }

    // A bundle of the given entries (path inside the bundle to contents) in the packaged bundle folder.
    void WriteBundle(const std::string& file, const std::map<std::string, std::string>& entries, const std::string& folder = "")
    {
        const std::string source = m_folder + "/bundle-source";
        std::filesystem::remove_all(source);
        for (const auto& [entry, text] : entries)
        {
            const std::filesystem::path path = source + "/" + entry;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << text;
        }
        std::string error;
        ASSERT_TRUE(BrimorContent::PackFolder(source, (folder.empty() ? PackagedBundles() : folder) + file, error)) << error;
        // Existence tests of packaged files are answered from the manifest of packaged files.
        std::ofstream(m_folder + "/built/Resources/Manifests/StreamingAssetsManifest.txt", std::ios::app)
            << "Bundles/" << file << "\n";
        QuorvEngine::Resources::Refresh();
        FileUtils::Reset();
    }

    // A level bundle whose manifest lists the given JSON sub-assets in order, with an empty
    // localisation bundle beside it.
    void WriteLevel(const std::string& name, const std::vector<std::pair<std::string, std::string>>& subAssets)
    {
        std::map<std::string, std::string> entries;
        std::string manifest;
        for (const auto& [file, json] : subAssets)
        {
            entries["Data/" + file] = json;
            manifest += "Data/" + file + "\n";
        }
        entries["stManifest.txt"] = manifest;
        // Bundle files are named in lower case, as the level descriptor asks for them.
        std::string file = name;
        for (char& c : file)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        WriteBundle(file + ".bytes", entries);
        WriteBundle(file + "_loc.bytes", {{"readme.txt", "no texts"}});
    }

    // Takes every packaged bundle whose file name starts with the prefix out of the built content.
    void RemovePackagedBundles(const std::string& prefix)
    {
        for (const auto& file : std::filesystem::directory_iterator(PackagedBundles()))
            if (file.path().filename().string().rfind(prefix, 0) == 0)
                std::filesystem::remove(file.path());
        const std::string manifestPath = m_folder + "/built/Resources/Manifests/StreamingAssetsManifest.txt";
        std::ifstream in(manifestPath);
        std::string kept;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Bundles/" + prefix, 0) != 0)
                kept += line + "\n";
        in.close();
        std::ofstream(manifestPath, std::ios::trunc) << kept;
        QuorvEngine::Resources::Refresh();
        FileUtils::Reset();
    }

    BrimorData::MenuLevelObject* MenuRecord(const std::string& nodeName);

    bool LoadingWindowOpen() const { return m_windows->IsWindowOpen("LoadingWindow"); }

    std::string m_folder;
    CaptureOutput m_output;
    CallLog m_calls;
    std::unique_ptr<QuorvEngine::Engine> m_engine;
    CWindowManager* m_windows = nullptr;
    QuorvEngine::Camera* m_entryCamera = nullptr;
    GameMaster* m_master = nullptr;
    LevelManager* m_levels = nullptr;
    std::vector<std::unique_ptr<LoadLevel>> m_levelDescriptors;
    std::vector<std::unique_ptr<DataEditor::EditableDataObject>> m_menuRecords;
};

}  // namespace BrimorTest

#include "storydata/MenuLevelObject.h"

inline BrimorData::MenuLevelObject* BrimorTest::LevelFixture::MenuRecord(const std::string& nodeName)
{
    auto record = std::make_unique<BrimorData::MenuLevelObject>();
    record->nodeName = nodeName;
    BrimorData::MenuLevelObject* made = record.get();
    m_menuRecords.push_back(std::move(record));
    return made;
}
