/*
 * Gives tests of baked animation a running engine, a temporary folder and helpers that build rigs
 * and actors and load bakes back. Rigs live in the engine's entry scene, while the fixture owns
 * the actors and registers them by raw pointer with the global object manager. Teardown therefore
 * has an order to keep: actors leave the manager before they are destroyed, and the engine goes
 * after them.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "actors/OMSkeleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "storydata/SceneObject.h"
#include "tests/support/CaptureOutput.h"
#include "tests/support/ResetGameStatics.h"
#include "timeline/AnimationBaker.h"
#include "timeline/BundledBakedAnimData.h"

// Rigs with a face root and a few face bones, actors that own them, and bakes written to a
// temporary folder.
class BakedAnimFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        std::string pattern = (std::filesystem::temp_directory_path() / "brimor-baked-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name only after the
        // call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_engine = std::make_unique<QuorvEngine::Engine>();
        // The sink captures this fixture, so TearDown has to remove it before the fixture is gone.
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType, std::string_view message) { m_engineLog.emplace_back(message); });
    }

    void TearDown() override
    {
        // The manager is global and was given raw pointers, which would dangle if the actors were
        // freed first.
        for (auto& actor : m_actors)
            DataEditor::EditableDataObjectManager::UnregisterObject(actor.get());
        m_actors.clear();
        QuorvEngine::Debug::SetSink({});
        m_engine.reset();
        BrimorTest::ResetGameStatics();
        std::error_code error;
        // The error_code form does not throw on a file system error, so failed cleanup leaves the
        // test's result alone.
        std::filesystem::remove_all(m_folder, error);
    }

    // A rig "name" whose face root holds bones B0..B(n-1); the face root itself is not baked.
    OMSkeleton* MakeRig(const std::string& name, int32_t bones)
    {
        QuorvEngine::Entity* rig = QuorvEngine::Entity::Create(name, m_engine->entryScene());
        auto* skeleton = rig->AddComponent<OMSkeleton>();
        QuorvEngine::Entity* face = QuorvEngine::Entity::Create("Face_Root", m_engine->entryScene());
        face->transform()->SetParent(rig->transform(), false);
        skeleton->m_faceRoot = face->transform();
        for (int32_t i = 0; i < bones; ++i)
        {
            QuorvEngine::Entity* bone = QuorvEngine::Entity::Create("B" + std::to_string(i), m_engine->entryScene());
            // Bones are attached in name order, so child index i is bone Bi, which is what Bone
            // relies on.
            bone->transform()->SetParent(face->transform(), false);
        }
        return skeleton;
    }

    QuorvEngine::Transform* Bone(OMSkeleton* rig, int32_t index) { return rig->m_faceRoot->GetChild(index); }

    // A registered actor; with a rig, the rig points back at it and it owns the rig's skeleton.
    PlotloomData::ActorInstance* MakeActor(const std::string& id, OMSkeleton* rig)
    {
        auto actor = std::make_unique<PlotloomData::ActorInstance>();
        actor->uniqueId = id;
        actor->Skeleton = rig;
        if (rig != nullptr)
            rig->entity()->AddComponent<SceneObjectPointer>()->SceneObject = actor.get();
        DataEditor::EditableDataObjectManager::RegisterObject(actor.get());
        m_actors.push_back(std::move(actor));
        // The actor stays at this address when the vector grows, since the vector holds pointers.
        // It lives until TearDown.
        return m_actors.back().get();
    }

    // Takes the path without its extension and reads two files, the header from ".bytes" and the
    // sequences from ".str.bytes". An unreadable file fails the test but does not stop the load.
    std::shared_ptr<BakedAnims::BundledBakedAnimData> Load(const std::string& scene)
    {
        std::vector<uint8_t> header;
        std::vector<uint8_t> sequences;
        EXPECT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(scene + ".bytes", header));
        EXPECT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(scene + ".str.bytes", sequences));
        return BakedAnims::BundledBakedAnimData::LoadFromBytes(header, sequences);
    }

    // Looks for the fragment anywhere in a message logged since SetUp.
    bool EngineLogged(std::string_view fragment) const
    {
        for (const std::string& line : m_engineLog)
            if (line.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    std::string m_folder;
    std::unique_ptr<QuorvEngine::Engine> m_engine;
    std::vector<std::unique_ptr<PlotloomData::ActorInstance>> m_actors;
    std::vector<std::string> m_engineLog;
    BrimorTest::CaptureOutput m_output;
};
