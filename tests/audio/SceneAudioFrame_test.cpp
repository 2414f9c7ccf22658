// The quay's kind of sound set, built in code: a room of emitters (one following its moving node with
// its sound-control parameter re-applied every frame, one a selector cue), a doorway into the room, a
// switch, a crossfade, a game-variable trigger, and a gated emitter called up by an event trigger.
// Once the player has walked through all of them, the frames with their voices playing while she and
// the listener move about inside the room take nothing from the heap.
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioGameVariableTrigger.h"
#include "audio/ZaltAudioCrossfade.h"
#include "audio/ZaltAudioEmitterRoom.h"
#include "audio/ZaltAudioEmitterRoomTrigger.h"
#include "audio/ZaltAudioEventTrigger.h"
#include "audio/ZaltAudioGate.h"
#include "audio/ZaltAudioSwitchTrigger.h"
#include "foundation/util/CallRecorder.h"
#include "tests/audio/SceneAudioFixture.h"
#include "tests/support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

class SceneAudioFrameTest : public SceneAudioFixture
{
protected:
    template <class T>
    T* Child(const std::string& name, Entity* parent)
    {
        Entity* node = Entity::Create(name, m_engine->entryScene());
        node->transform()->SetParent(parent->transform(), false);
        return node->AddComponent<T>();
    }
};

TEST_F(SceneAudioFrameTest, WarmFramesInsideAPlayingRoomWithItsTriggersAndGateAboutAllocateNothing)
{
    Entity* roomNode = Entity::Create("Quay", m_engine->entryScene());
    roomNode->SetActive(false);
    roomNode->AddComponent<ZaltAudioEmitterRoom>();
    auto* wind = Child<ZaltAudioEmitter>("Wind", roomNode);
    wind->m_cueName = "Fountain";
    wind->m_playOnStart = false;
    wind->m_sync3DSourceWithEmitter = true;
    wind->m_updateSonvexsInRealTime = true;
    wind->m_sonvexControlList = {SonvexControl{"Gust", 0.4f}};
    auto* horn = Child<ZaltAudioEmitter>("Horn", roomNode);
    horn->m_cueName = "Radio";
    horn->m_playOnStart = false;
    MakeBox("HornSwitch", horn->entity(), {0, 0, 4})->AddComponent<ZaltAudioSwitchTrigger>()->m_GameSwitchSelector = "Distance";
    horn->entity()->transform()->Find("HornSwitch")->entity()->GetComponent<ZaltAudioSwitchTrigger>()->m_GameSwitchLabel = "Near";
    auto* tune = Child<ZaltAudioEmitter>("Tune", roomNode);
    tune->m_cueName = "Flat";
    tune->m_playOnStart = false;
    auto* crossfade = MakeBox("TuneCrossfade", tune->entity(), {0, 0, 8})->AddComponent<ZaltAudioCrossfade>();
    crossfade->m_cueName = "Drip";
    crossfade->m_CueSheetName = ZaltAudioEmitter::eCueSheet::SFX;
    MakeBox("Doorway", roomNode, {0, 0, 0})->AddComponent<ZaltAudioEmitterRoomTrigger>();
    roomNode->SetActive(true);

    Entity* gateNode = Entity::Create("AfterTheRope", m_engine->entryScene());
    gateNode->SetActive(false);
    gateNode->AddComponent<ZaltAudioGate>()->m_gate = GateObject("rope_pulled", 1, GateObject::eOperator::LessThan);
    auto* gulls = Child<ZaltAudioEmitter>("Gulls", gateNode);
    gulls->m_cueName = "Fountain";
    gulls->m_playOnStart = false;
    MakeBox("GullsCall", gulls->entity(), {0, 0, 12})->AddComponent<ZaltAudioEventTrigger>()->setPerams("Emitter Gulls PLAY 0.5");
    gateNode->SetActive(true);
    Entity* ferry = MakeBox("FerryComing", gateNode, {0, 0, 16});
    ferry->AddComponent<AudioGameVariableTrigger>();
    Frames(1);

    // Her walk through the doorway, the switch, the crossfade, the gulls' trigger and the variable's.
    Entity* hero = m_hero->entity();
    for (float z = 0; z <= 16; z += 4)
    {
        hero->transform()->SetPosition({0, 0, z});
        Frames(2);
    }
    ASSERT_NE(wind->voice3D(), nullptr);
    ASSERT_NE(horn->voice3D(), nullptr);
    ASSERT_NE(tune->voice3D(), nullptr);
    EXPECT_EQ(tune->m_cueName, "Drip") << "the crossfade took the tune over";
    ASSERT_NE(gulls->voice3D(), nullptr) << "the gate let the gulls play: the rope was never pulled";
    EXPECT_EQ(horn->voice3D()->Label, "Near");

    // Back in the room between its triggers, she and the camera walk about while the wind's node sways.
    hero->transform()->SetPosition({0, 0, 2});
    Frames(30);
    // The fixture's call record takes a string a recorded call; a game records nothing.
    CallRecorder::Install(nullptr);
    int64_t allocations = 0;
    for (int32_t frame = 0; frame < 60; ++frame)
    {
        const float sway = static_cast<float>(frame % 10) * 0.05f;
        BrimorTest::AllocationCounter counter;
        hero->transform()->SetPosition({sway, 0, 2});
        m_camera->transform()->SetPosition({sway, 1, 0});
        wind->entity()->transform()->SetPosition({-2 + sway, 1.5f, 3});
        Frames(1);
        allocations += counter.count();
    }
    EXPECT_EQ(allocations, 0);
    ASSERT_NE(wind->voice3D(), nullptr);
    EXPECT_NE(wind->voice3D()->source3D(), nullptr);
}

}  // namespace
