#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/BundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/FileStream.h"
#include "engine/platform/Platform.h"
#include "foundation/files/Encrypto.h"
#include "foundation/files/FileUtils.h"
#include "foundation/json/KZ_AsyncSerializer.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoWriter.h"
#include "foundation/util/SingletonManager.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "game/master/GameMaster.h"
#include "foundation/text/OmbrelLanguage.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "storydata/SceneObject.h"
#include "timeline/TimelineManager.h"
#include "support/CallLog.h"
#include "support/CaptureOutput.h"
#include "support/ResetGameStatics.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"

// An engine with an empty resources and data folder of its own, the message and call records, and
// every static service of the start-up put back afterwards.
class GameMasterFixture : public ::testing::Test {
protected:
    static constexpr float c_frame = 1.0f / 30.0f;

    void SetUp() override
    {
        ResetStatics();
        std::string pattern = (std::filesystem::temp_directory_path() / "brimor-master-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        std::filesystem::create_directories(m_folder + "/Resources");
        std::filesystem::create_directories(m_folder + "/StreamingAssets");
        QuorvEngine::Application::SetContentPath(m_folder);
        // Saves and preferences stay in the test's folder.
        std::filesystem::create_directories(m_folder + "/Persistent");
        QuorvEngine::Application::SetPersistentDataPath(m_folder + "/Persistent");
        QuorvEngine::Resources::Refresh();
        WriteResource("BrimorGameVersion.txt", "1.0.3.7");
        WriteEmptyGlobalSchema();
        WriteEmptyDataScripts();
        m_engine = std::make_unique<QuorvEngine::Engine>();
    }

    void TearDown() override
    {
        m_engine.reset();
        ResetStatics();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    static void ResetStatics() { BrimorTest::ResetGameStatics(); }

    // The asset loader reads the global schema at start-up, as the built content provides it.
    void WriteEmptyGlobalSchema()
    {
        using ProtoBufLike::PBLSchema;
        const PBLSchema& schemaOfSchemas = PBLSchema::s_schemaSchema ? *PBLSchema::s_schemaSchema : PBLSchema::MakeSchemaSchema();
        const PBLSchema empty;
        ProtoBufLike::ProtoWriter::SerializeToFile(schemaOfSchemas, empty, PBLSchema::StaticType(),
                                                   m_folder + "/StreamingAssets/" + PBLSchema::c_globalSchemaFileName);
    }

    // A packaged game always has its catalogue and initial story data; these are empty ones, listed
    // in the packaged-files manifest as the content build lists them.
    void WriteEmptyDataScripts()
    {
        auto writeScrambled = [this](const std::string& relative, std::string text) {
            std::filesystem::create_directories(std::filesystem::path(m_folder + "/StreamingAssets/" + relative).parent_path());
            std::vector<uint8_t> bytes(text.begin(), text.end());
            Encrypto::EncryptoIt(bytes);
            std::ofstream(m_folder + "/StreamingAssets/" + relative, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        };
        writeScrambled("Data/DataScripts/GameData.et.bytes", R"({"$type":"PlotloomData.SceneProject","uniqueId":"fixture-gamedata","nodeName":"GameData"})");
        writeScrambled("Data/InitialData.et.bytes", R"({"$type":"StoryExport","uniqueId":"fixture-initialdata"})");
        std::filesystem::create_directories(m_folder + "/Resources/Manifests");
        std::ofstream(m_folder + "/Resources/Manifests/StreamingAssetsManifest.txt")
            << "Data/DataScripts/GameData.et.bytes\nData/InitialData.et.bytes\n";
        QuorvEngine::Resources::Refresh();
        FileUtils::Reset();
    }

    // The UI bundles the hub asks for at start-up, holding no screens: a packaged game always has
    // them, and one found nowhere is an error. Written before Boot by the tests that check a start-up
    // reports no errors; the others leave the bundle loader's queue to themselves.
    void WriteStartUpUIBundles()
    {
        const std::string source = m_folder + "/ui-bundle-source";
        std::filesystem::create_directories(source);
        std::ofstream(source + "/contents.txt") << "No screens.";
        std::filesystem::create_directories(m_folder + "/StreamingAssets/Bundles/UI");
        for (const char* name : {"uiatlases", "splashui", "otherui"})
        {
            std::string error;
            ASSERT_TRUE(BrimorContent::PackFolder(source, m_folder + "/StreamingAssets/Bundles/UI/" + name + ".bytes", error)) << error;
        }
    }

    void WriteResource(std::string_view relative, std::string_view text)
    {
        std::ofstream(m_folder + "/Resources/" + std::string(relative), std::ios::binary) << text;
        QuorvEngine::Resources::Refresh();
    }

    void RemoveResource(std::string_view relative)
    {
        std::filesystem::remove(m_folder + "/Resources/" + std::string(relative));
        QuorvEngine::Resources::Refresh();
    }

    // The entry scene's root entity with its game master and timeline manager, as the game has it,
    // woken with the given build target.
    GameMaster* Boot(GameMaster::eBuildTarget target = GameMaster::eBuildTarget::kStandaloneGame, bool debugPackage = false)
    {
        QuorvEngine::Entity* root = QuorvEngine::Entity::Create("GameMaster", m_engine->entryScene());
        root->SetActive(false);
        auto* master = root->AddComponent<GameMaster>();
        root->AddComponent<TimelineManager>();
        master->m_buildTarget = target;
        master->HasDebugPackage = debugPackage;
        root->SetActive(true);
        return GameMaster::Instance() == master ? master : nullptr;
    }

    // Each frame after the file I/O thread has done what it was given, as a device's disk does well
    // within a frame, so save and load workers take the same frames however busy the machine is.
    void Frames(int32_t count, float dt = c_frame)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            KZ_AsyncSerializer::WaitForIdle();
            QuorvEngine::FileStream::WaitForIdle();
            m_engine->Step(dt);
        }
    }

    // Frames until done (bounded), each after the background serializer and the file I/O thread have
    // finished, however busy the machine is.
    bool StepUntil(const std::function<bool()>& done)
    {
        for (int32_t i = 0; i < 200 && !done(); ++i)
        {
            KZ_AsyncSerializer::WaitForIdle();
            QuorvEngine::FileStream::WaitForIdle();
            m_engine->Step(c_frame);
        }
        return done();
    }

    std::string m_folder;
    BrimorTest::CaptureOutput m_output;
    BrimorTest::CallLog m_calls;
    std::unique_ptr<QuorvEngine::Engine> m_engine;
};
