/*
 * Gives each test a fresh temporary content folder, an engine and one asset loader, and removes
 * them afterwards. A test writes files or bundles into the folder, queues requests with a Note
 * callback and steps frames until the queue is served. The deliveries recorded by Note and the
 * captured messages are then what it checks. Much of the state involved is static, so it is reset
 * both before and after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/BundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/Platform.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoWriter.h"
#include "foundation/util/SingletonManager.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/CAssetManager.h"
#include "support/CallLog.h"
#include "support/CaptureOutput.h"

namespace BrimorTest {

// An engine with a content folder of its own (resources, packaged and persistent data), the asset
// loader on an entity of the entry scene, and the message and call records.
class AssetLoaderFixture : public ::testing::Test
{
protected:
    static constexpr float c_frame = 1.0f / 30.0f;

    void SetUp() override
    {
        ResetStatics();
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string; afterwards it holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "brimor-assets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        std::filesystem::create_directories(m_folder + "/Resources");
        std::filesystem::create_directories(m_folder + "/StreamingAssets/Bundles");
        std::filesystem::create_directories(m_folder + "/persistent/Bundles");
        QuorvEngine::Application::SetContentPath(m_folder);
        QuorvEngine::Application::SetPersistentDataPath(m_folder + "/persistent");
        // Resources are looked up again now that the content path points at the new folder.
        QuorvEngine::Resources::Refresh();
        QuorvEngine::DebugConsole::SetPlayerBuild(false);
        // Written before the engine and the loader start, so that a valid global schema file
        // already lies in the packaged folder.
        WriteEmptyGlobalSchema();
        m_engine = std::make_unique<QuorvEngine::Engine>();
        QuorvEngine::Entity* host = QuorvEngine::Entity::Create("Loader", m_engine->entryScene());
        m_loader = host->AddComponent<CAssetLoader>();
        // A loader left over from an earlier test would still hold the singleton, and this one
        // would be refused.
        ASSERT_EQ(CAssetLoader::Singleton(), m_loader);
    }

    void TearDown() override
    {
        // The engine goes first, while the statics and files its components may use still exist.
        m_engine.reset();
        ResetStatics();
        // With an error code, remove_all reports failure without throwing; a folder left behind
        // does not fail the test.
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    static void ResetStatics()
    {
        SingletonManager::Shutdown();
        CAssetManager::WaitingAssets().clear();
        EditableDataObjectFactory::Restart();
        ProtoBufLike::PBLSchema::s_globalSchema.reset();
        QuorvEngine::Platform::ResetForTests();
        QuorvEngine::Resources::Refresh();
    }

    void WriteEmptyGlobalSchema()
    {
        using ProtoBufLike::PBLSchema;
        // The schema of schemas is built only if no earlier test has already made it.
        const PBLSchema& schemaOfSchemas = PBLSchema::s_schemaSchema ? *PBLSchema::s_schemaSchema : PBLSchema::MakeSchemaSchema();
        const PBLSchema empty;
        ProtoBufLike::ProtoWriter::SerializeToFile(schemaOfSchemas, empty, PBLSchema::StaticType(),
                                                   m_folder + "/StreamingAssets/" + PBLSchema::c_globalSchemaFileName);
    }

    std::string Packaged(const std::string& relative) const { return m_folder + "/StreamingAssets/Bundles/" + relative; }
    std::string Persistent(const std::string& relative) const { return m_folder + "/persistent/Bundles/" + relative; }
    std::string Path(const std::string& relative) const { return m_folder + "/" + relative; }

    void WriteFile(const std::string& path, std::string_view text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return; binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
    }

    // A bundle of the given entries (path inside the bundle to contents).
    void WriteBundle(const std::string& path, const std::map<std::string, std::string>& entries)
    {
        const std::string source = m_folder + "/bundle-source";
        // The source folder is reused by each call, and entries of the previous bundle would
        // otherwise be packed into this one.
        std::filesystem::remove_all(source);
        for (const auto& [entry, text] : entries)
            WriteFile(source + "/" + entry, text);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        ASSERT_TRUE(BrimorContent::PackFolder(source, path, error)) << error;
    }

    // A callback that notes each delivery and gives its answer.
    CAssetLoader::AssetLoadedCallback Note(bool answer = true)
    {
        return [this, answer](CLoadedAsset* asset, const std::any&) {
            m_delivered.push_back(asset);
            // The path is copied at delivery because a released handle loses it. A missing handle
            // is noted as "none", which keeps both lists in step.
            m_deliveredPaths.push_back(asset != nullptr ? asset->m_assetPathStr : std::string("none"));
            return answer;
        };
    }

    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            m_engine->Step(c_frame);
    }

    // Steps until the loader's queue is served (bounded, so a stuck loader fails the test).
    void ServeAll()
    {
        // 500 frames are about 16.7 seconds of game time.
        for (int32_t i = 0; i < 500 && (m_loader->ProcessRunning() || m_loader->QueuedCount() > 0); ++i)
            Frames(1);
        // These assertions leave only this helper, so a test carries on after a failure here.
        ASSERT_FALSE(m_loader->ProcessRunning());
        ASSERT_EQ(m_loader->QueuedCount(), 0);
    }

    bool ConsoleHas(std::string_view text) const
    {
        // The whole line must be equal; a part of it does not count.
        for (const QuorvEngine::DebugConsole::Line& line : QuorvEngine::DebugConsole::Lines())
            if (line.text == text)
                return true;
        return false;
    }

    std::string m_folder;
    CaptureOutput m_output;
    CallLog m_calls;
    std::unique_ptr<QuorvEngine::Engine> m_engine;
    // Belongs to an entity in the engine's entry scene, so it is dead once the engine is reset.
    CAssetLoader* m_loader = nullptr;
    // These are the loader's own handles, not copies: after an Unload the same object may serve
    // another request.
    std::vector<CLoadedAsset*> m_delivered;
    std::vector<std::string> m_deliveredPaths;
};

}  // namespace BrimorTest
