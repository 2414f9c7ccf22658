#pragma once

#include <string>

#include "actors/CharController.h"
#include "audio/ZaltAudioEmitter.h"
#include "audio/ZaltAudioManager.h"
#include "audio/ZaltAudioVoice.h"
#include "camera/BrimorMainCamera.h"
#include "engine/audio/ZaltAtomEx.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Camera.h"
#include "game/master/GameModeManager.h"
#include "story/OmbrelEventManager.h"
#include "tests/game/master/GameMasterFixture.h"

// A started game master with the audio service, a main camera at the origin looking along +z, a
// player character far away, and the persistent audio folder "Scene" whose "SFX" sheet holds a 3D
// cue (Fountain, heard to 10 m), a cue without 3D distances (Flat), a selector cue (Radio) and a
// short one (Drip).
class SceneAudioFixture : public GameMasterFixture
{
protected:
    static constexpr const char* c_sfx = R"({ "cues": [
        { "id": 1, "name": "Fountain", "length": 30000, "minDistance": 1, "maxDistance": 10, "insideConeAngle": 90, "outsideConeAngle": 180 },
        { "id": 2, "name": "Flat", "length": 30000 },
        { "id": 3, "name": "Radio", "length": -1, "kind": "selectorSwitch", "maxDistance": 5 },
        { "id": 4, "name": "Drip", "length": 2000, "maxDistance": 4 } ] })";

    void SetUp() override
    {
        GameMasterFixture::SetUp();
        QuorvEngine::ZaltAtomEx::Finalize();
        QuorvEngine::FileSystem::CreateDirectory(m_folder + "/StreamingAssets/Audio/PC");
        const std::string sheet = m_folder + "/Persistent/Audio/Scene/SFX";
        QuorvEngine::FileSystem::CreateDirectory(QuorvEngine::FileSystem::GetDirectoryName(sheet));
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(sheet + ".acb", c_sfx));
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(sheet + ".awb", "waves"));
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        m_camera = QuorvEngine::Entity::Create("MainCamera", m_engine->entryScene())->AddComponent<QuorvEngine::Camera>();
        BrimorMainCamera::SetMain(m_camera);
        m_audio = QuorvEngine::Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
        ASSERT_EQ(ZaltAudioManager::s_audioManager, m_audio);
        m_audio->loadAll("Scene", "", false);
        QuorvEngine::Entity* hero = QuorvEngine::Entity::Create("Hero", m_engine->entryScene());
        hero->transform()->SetPosition({100, 0, 0});
        hero->AddComponent<QuorvEngine::CapsuleCollider>();
        hero->AddComponent<QuorvEngine::Rigidbody>()->SetIsKinematic(true);
        m_hero = hero->AddComponent<CharController>();
        m_master->SetMainCharacter(m_hero);
        Frames(1);
    }

    void TearDown() override
    {
        GameMasterFixture::TearDown();
        QuorvEngine::ZaltAtomEx::Finalize();
    }

    // An emitter of the "SFX" sheet on a new node, started on the next frame unless its node is
    // built inactive (then it starts when its parent is switched on).
    ZaltAudioEmitter* MakeEmitter(const std::string& name, const std::string& cue, QuorvEngine::Entity* parent = nullptr,
                                  bool playOnStart = true)
    {
        QuorvEngine::Entity* node = QuorvEngine::Entity::Create(name, m_engine->entryScene());
        if (parent != nullptr)
            node->transform()->SetParent(parent->transform(), false);
        node->SetActive(false);
        auto* emitter = node->AddComponent<ZaltAudioEmitter>();
        emitter->m_cueName = cue;
        emitter->m_playOnStart = playOnStart;
        node->SetActive(true);
        return emitter;
    }

    // A trigger box of size 2 at the position, on a node below the parent.
    QuorvEngine::Entity* MakeBox(const std::string& name, QuorvEngine::Entity* parent, QuorvEngine::Vector3 position)
    {
        QuorvEngine::Entity* node = QuorvEngine::Entity::Create(name, m_engine->entryScene());
        node->transform()->SetParent(parent->transform(), false);
        node->transform()->SetPosition(position);
        node->AddComponent<QuorvEngine::BoxCollider>()->SetSize({2, 2, 2});
        return node;
    }

    // Walks the collider's node into the box at the position (and out again afterwards when asked).
    void WalkInto(QuorvEngine::Entity* walker, QuorvEngine::Vector3 position)
    {
        walker->transform()->SetPosition(position);
        Frames(2);
        walker->transform()->SetPosition({100, 0, 0});
        Frames(2);
    }

    void Fire(const char* key, const std::string& text) { m_master->m_eventManager->FireCallbacks(key, text); }

    GameMaster* m_master = nullptr;
    QuorvEngine::Camera* m_camera = nullptr;
    ZaltAudioManager* m_audio = nullptr;
    CharController* m_hero = nullptr;
};
