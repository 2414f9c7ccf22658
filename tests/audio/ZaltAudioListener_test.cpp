/*
 * Checks from which point sound is heard and how category volumes follow the game mode. Listener
 * positions are read after a frame step, while volumes are expected to change as soon as the mode
 * or a setting does. The first two tests share a prepared scene; the stray listener test boots the
 * game itself, because it has to place an old listener in the scene before the audio manager is
 * added.
 */
#include <gtest/gtest.h>

#include "audio/ZaltAudioEmitter.h"
#include "engine/audio/ZaltAtomEx3dListener.h"
#include "engine/audio/ZaltAtomExCategory.h"
#include "engine/audio/ZaltAtomListener.h"
#include "tests/audio/SceneAudioFixture.h"

using namespace QuorvEngine;

using ZaltAudioListenerTest = SceneAudioFixture;

TEST_F(ZaltAudioListenerTest, InFreeRoamTheMiddlewareHearsFromTheHeadAndEmittersMeasureAheadOfIt)
{
    ASSERT_TRUE(ZaltAudioManager::s_listener);
    EXPECT_EQ(ZaltAudioManager::s_listener->entity(), m_camera->entity()) << "the one listener sits on the main camera";
    // The emitters' point lies this far along the forward direction: the camera at (0, 5, 0) gives
    // (0, 5, 2), and the head at (5, 1, 0) gives (5, 1, 2).
    m_audio->m_cameraListenerOffset = 2.0f;
    m_camera->transform()->SetPosition({0, 5, 0});
    Entity* head = Entity::Create("Head", m_engine->entryScene());
    head->transform()->SetPosition({5, 1, 0});
    m_audio->registerCharatcerListener(head->transform());
    m_audio->registerCharatcerListener(nullptr);
    EXPECT_EQ(m_audio->mainCharacterListener(), head->transform()) << "none registers nothing";

    Frames(1);
    EXPECT_EQ(m_audio->listener3D()->position(), Vector3(0, 5, 0)) << "outside free roam the camera is heard from";
    EXPECT_EQ(m_audio->cameraListenerPosition(), Vector3(0, 5, 2));

    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    Frames(1);
    EXPECT_EQ(m_audio->listener3D()->position(), Vector3(5, 1, 0));
    EXPECT_EQ(m_audio->cameraListenerPosition(), Vector3(5, 1, 2));
    // Just the position moves to the head; the direction still comes from the camera.
    EXPECT_EQ(m_audio->listener3D()->front(), m_camera->transform()->forward());

    m_master->m_gameModeManager->SetMode(eGameMode::kDialog);
    m_audio->cameraMode = ZaltAudioManager::eCameraMode::Character;
    Frames(1);
    EXPECT_EQ(m_audio->listener3D()->position(), Vector3(5, 1, 0)) << "the character camera mode hears from the head too";

    m_audio->unregisterListenerTransform();
    Frames(1);
    EXPECT_EQ(m_audio->listener3D()->position(), Vector3(0, 5, 0));
}

TEST_F(ZaltAudioListenerTest, EnteringACutsceneSilencesTheAmbientVoicesAndLeavingItRestoresTheVoiceVolume)
{
    m_audio->SetVoicesVolume(0.6f);
    m_audio->SetMasterVolume(0.5f);
    // Voice volume times master volume: 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(ZaltAtomExCategory::GetVolume("Ambient"), 0.3f);
    m_master->m_gameModeManager->SetMode(eGameMode::kCutscene);
    EXPECT_EQ(ZaltAtomExCategory::GetVolume("Ambient"), 0.0f);
    m_audio->SetVoicesVolume(0.8f);
    EXPECT_EQ(ZaltAtomExCategory::GetVolume("Ambient"), 0.0f) << "a voice volume set in a cutscene leaves the ambience silent";
    // The new setting reaches the other voices at once, 0.8 * 0.5 = 0.4, while Ambient is held at
    // zero.
    EXPECT_FLOAT_EQ(ZaltAtomExCategory::GetVolume("VO"), 0.4f);
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    // Leaving the cutscene applies the latest setting, 0.4, and not the 0.3 that held on entry.
    EXPECT_FLOAT_EQ(ZaltAtomExCategory::GetVolume("Ambient"), 0.4f);
}

// The old listener's camera was left in the scene by an earlier level.
class ZaltAudioStrayListenerTest : public GameMasterFixture
{
};

TEST_F(ZaltAudioStrayListenerTest, AStrayListenerGoesButTheCameraItWasOnStays)
{
    // Both the middleware and the listener pointer are static, so they are cleared to keep an
    // earlier test's listener out of this one.
    ZaltAtomEx::Finalize();
    ZaltAudioManager::s_listener = nullptr;
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    Entity* old = Entity::Create("OldCamera", m_engine->entryScene());
    old->AddComponent<Camera>();
    old->AddComponent<ZaltAtomListener>();
    auto* main = Entity::Create("MainCamera", m_engine->entryScene())->AddComponent<Camera>();
    // The main camera is set before the manager is added, since the manager's own listener has to
    // end up on it.
    BrimorMainCamera::SetMain(main);
    auto* audio = Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
    ASSERT_EQ(ZaltAudioManager::s_audioManager, audio);
    Frames(1);
    // The reference turns false if the entity is destroyed, which tells removing the listener
    // component apart from removing the whole camera.
    Ref<Entity> kept(old);
    ASSERT_TRUE(kept);
    EXPECT_NE(kept->GetComponent<Camera>(), nullptr);
    EXPECT_EQ(kept->GetComponent<ZaltAtomListener>(), nullptr);
    EXPECT_EQ(m_engine->FindObjectsOfType<ZaltAtomListener>(true).size(), 1u);
    EXPECT_EQ(ZaltAudioManager::s_listener->entity(), main->entity());
    ZaltAtomEx::Finalize();
}
