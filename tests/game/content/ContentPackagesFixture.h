/*
 * Boots a game master through GameMasterFixture, then swaps its package manager for a
 * FakeDLCManager that tests drive through m_dlc. Packages made here stay owned by the fixture and
 * share one journal, so mounts and unmounts of different packages can be checked in a single
 * order. Nothing is registered or installed by the fixture itself; a test does that with the
 * pointers it gets.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/content/BundleWriter.h"
#include "engine/assets/AssetBundle.h"
#include "engine/platform/Application.h"
#include "game/master/GameMaster.h"
#include "tests/game/content/FakeContentPackages.h"
#include "tests/game/master/GameMasterFixture.h"

namespace BrimorTest {

// A started game master whose content-package manager is a fake one, with packaged, persistent and
// package folders of its own, and a way to put small bundles into them.
class ContentPackagesFixture : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        QuorvEngine::Application::SetPersistentDataPath(m_folder + "/persistent");
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        auto packages = std::make_unique<FakeDLCManager>();
        // The raw pointer is taken before the move, which leaves the local unique_ptr empty.
        m_dlc = packages.get();
        m_master->m_dlcManager = std::move(packages);
        // Drops what booting logged, so a test sees only its own messages.
        m_output.Clear();
    }

    void TearDown() override
    {
        // The manager goes before the packages, so it never outlives one registered with it.
        // m_master is null here if booting failed.
        if (m_master != nullptr)
            m_master->m_dlcManager.reset();
        m_packages.clear();
        GameMasterFixture::TearDown();
    }

    std::string Packaged(const std::string& relative) const { return m_folder + "/StreamingAssets/Bundles/" + relative; }
    std::string Persistent(const std::string& relative) const { return m_folder + "/persistent/Bundles/" + relative; }

    // A bundle of one text entry at the path.
    void WriteBundle(const std::string& path)
    {
        const std::string source = m_folder + "/bundle-source";
        std::filesystem::remove_all(source);
        std::filesystem::create_directories(source);
        // The text is the bundle's own path, which tells one bundle from another after loading.
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // packing.
        std::ofstream(source + "/marker.txt") << path;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        ASSERT_TRUE(BrimorContent::PackFolder(source, path, error)) << error;
    }

    FakePackage* Package(const std::string& file, const std::string& mountPoint,
                         DLCManifest::DLCEntry::DLCEntryType kind = DLCManifest::DLCEntry::DLCEntryType::GenericBundle)
    {
        m_packages.push_back(std::make_unique<FakePackage>(MakeManifestEntity(file + " manifest", kind), file, mountPoint, &m_journal));
        return m_packages.back().get();
    }

    GameMaster* m_master = nullptr;
    FakeDLCManager* m_dlc = nullptr;
    std::vector<std::unique_ptr<FakePackage>> m_packages;
    std::vector<std::string> m_journal;
};

}  // namespace BrimorTest
