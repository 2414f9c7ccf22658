/*
 * Drives rooms, emitters and trigger boxes in the two ways the game does: by text commands sent
 * with Fire and by a character walking into a box. Both end at an emitter, so most checks look at
 * its current voice, which becomes null or is replaced as soon as the sound is stopped, even while
 * the old voice still fades. Tests therefore keep a pointer to the old voice to look at its state
 * and fade length. Rooms also share two static lists, the started rooms and those played by an
 * event, and the second decides what an ambience restart touches.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioGameVariableTrigger.h"
#include "audio/ZaltAudioCrossfade.h"
#include "audio/ZaltAudioEmitterRoom.h"
#include "audio/ZaltAudioEmitterRoomTrigger.h"
#include "audio/ZaltAudioEventTrigger.h"
#include "audio/ZaltAudioSwitchTrigger.h"
#include "engine/audio/ZaltAtomExGameVariables.h"
#include "tests/audio/SceneAudioFixture.h"

using namespace QuorvEngine;
using Status = ZaltAudioVoice::ePlayStatus;

// A room "Room_A" holding the emitters "Fountain" (with an event trigger under it) and "Drip".
class ZaltAudioRoomsTest : public SceneAudioFixture
{
protected:
    void SetUp() override
    {
        SceneAudioFixture::SetUp();
        m_roomNode = Entity::Create("Room_A", m_engine->entryScene());
        // The node stays off while it is put together, so the components start with their cue
        // names, settings and children in place when it is switched on below.
        m_roomNode->SetActive(false);
        m_room = m_roomNode->AddComponent<ZaltAudioEmitterRoom>();
        m_room->m_fadeInTime = 0.0f;
        m_fountain = Child<ZaltAudioEmitter>("Fountain", m_roomNode);
        m_fountain->m_cueName = "Fountain";
        m_fountain->m_playOnStart = false;
        m_drip = Child<ZaltAudioEmitter>("Drip", m_roomNode);
        m_drip->m_cueName = "Drip";
        m_drip->m_playOnStart = false;
        Entity* box = MakeBox("FountainTrigger", m_fountain->entity(), {0, 0, 20});
        m_trigger = box->AddComponent<ZaltAudioEventTrigger>();
        m_roomNode->SetActive(true);
        Frames(1);
    }

    // The node is placed under its parent before the component is added, so the component can find
    // its parent from the beginning.
    template <class T>
    T* Child(const std::string& name, Entity* parent)
    {
        Entity* node = Entity::Create(name, m_engine->entryScene());
        node->transform()->SetParent(parent->transform(), false);
        return node->AddComponent<T>();
    }

    Entity* m_roomNode = nullptr;
    ZaltAudioEmitterRoom* m_room = nullptr;
    ZaltAudioEmitter* m_fountain = nullptr;
    ZaltAudioEmitter* m_drip = nullptr;
    ZaltAudioEventTrigger* m_trigger = nullptr;
};

TEST_F(ZaltAudioRoomsTest, RoomEventsPlayAndStopByNameIgnoringCase)
{
    ASSERT_TRUE(m_room->emitterChildren().has_value());
    EXPECT_EQ(m_room->emitterChildren()->size(), 2u);
    // The list is static, so a size of 1 also shows that no room of an earlier test is left in it.
    ASSERT_EQ(ZaltAudioEmitterRoom::s_emitterRooms.size(), 1u);
    EXPECT_EQ(m_fountain->voice3D(), nullptr) << "a room not played on start is stopped";
    EXPECT_TRUE(m_fountain->forcedStop());

    // In turn: no command, an unknown room, an unknown command and an empty text.
    for (const char* ignored : {"room_a", "room_b play", "room_a pause", ""})
        Fire("Room", ignored);
    EXPECT_EQ(m_fountain->voice3D(), nullptr);

    Fire("Room", "room_a play");
    ASSERT_NE(m_fountain->voice3D(), nullptr);
    ASSERT_NE(m_drip->voice3D(), nullptr);
    EXPECT_EQ(m_fountain->voice3D()->fadeLength(), -1.0f) << "a fade-in of 0 plays with no transition";
    // The start time is in milliseconds, so the restart at 2.0 s further down shows up as 2000.
    EXPECT_EQ(m_fountain->voice3D()->startTime(), 0);
    EXPECT_FALSE(m_fountain->forcedStop());
    ASSERT_EQ(ZaltAudioEmitterRoom::s_playingRooms.size(), 1u);
    Fire("Room", "ROOM_A PLAY");
    EXPECT_EQ(ZaltAudioEmitterRoom::s_playingRooms.size(), 1u) << "a room joins the playing rooms once";

    // Kept because the restart gives the emitter a new voice; the old one can then be checked for
    // stopping.
    ZaltAudioVoice* before = m_fountain->voice3D();
    m_audio->RestartAmbienceAtTime(2.0f);
    ASSERT_NE(m_fountain->voice3D(), nullptr);
    EXPECT_TRUE(before->IsState(Status::kStopping)) << "the ambience restart stops and replays an event-played room";
    EXPECT_EQ(m_fountain->voice3D()->startTime(), 2000);

    Fire("Room", "Room_A stop");
    EXPECT_EQ(m_fountain->voice3D(), nullptr);
    EXPECT_TRUE(ZaltAudioEmitterRoom::s_playingRooms.empty());

    // A room played otherwise is not restarted.
    m_room->PlayRoom(-1);
    before = m_fountain->voice3D();
    // Playing the room directly does not enter it in the event-played list, so the restart passes
    // it by and the voice stays the same object.
    m_audio->RestartRooms(0.0f);
    EXPECT_EQ(m_fountain->voice3D(), before);
}

TEST_F(ZaltAudioRoomsTest, EmitterCommandsFromTheEventTable)
{
    struct Case
    {
        const char* text;
        bool plays;
    };
    // The emitter's name must match in case, a command must follow it, and neither a different
    // first word nor an unknown command is accepted. The case that plays comes last, because the
    // ones before it expect no voice.
    for (const Case& c : {Case{"Emitter fountain PLAY", false}, Case{"Emitter Fountain", false}, Case{"Emitters Fountain PLAY", false},
                          Case{"Emitter Fountain JUMP", false}, Case{"Emitter Fountain PLAY x", true}})
    {
        Fire("Emitter", c.text);
        EXPECT_EQ(m_fountain->voice3D() != nullptr, c.plays) << c.text;
    }
    EXPECT_EQ(m_fountain->voice3D()->fadeLength(), -1.0f) << "a word that is no number plays with no transition";
    // The leading word may be in lower case, unlike the emitter's name.
    Fire("Emitter", "emitter Fountain STOP");
    EXPECT_EQ(m_fountain->voice3D(), nullptr);
    Fire("Emitter", "Emitter Fountain PLAY 0.5");
    ASSERT_NE(m_fountain->voice3D(), nullptr);
    EXPECT_EQ(m_fountain->voice3D()->fadeLength(), 0.5f);
    // The emitter lets go of its voice on STOP, so the fade of 2 can be read just through this
    // pointer.
    ZaltAudioVoice* voice = m_fountain->voice3D();
    Fire("Emitter", "Emitter Fountain STOP 2");
    EXPECT_EQ(voice->fadeLength(), 2.0f);
    Fire("Emitter", "Emitter Fountain PLAY");

    // Volumes are limited to 1, so 1.7 is stored as 1.
    Fire("Emitter", "Emitter Fountain VOLUME 1.7");
    EXPECT_EQ(m_fountain->getEmitterVolume(), 1.0f);
    Fire("Emitter", "Emitter Fountain VOLUME 0.25");
    EXPECT_EQ(m_fountain->getEmitterVolume(), 0.25f);
    // A decimal comma, a word and "nan" are all refused. Each leaves the volume at 0.25 and adds
    // one warning, hence the count of 3 below.
    Fire("Emitter", "Emitter Fountain VOLUME 0,5");
    Fire("Emitter", "Emitter Fountain VOLUME loud");
    Fire("Emitter", "Emitter Fountain VOLUME nan");
    EXPECT_EQ(m_fountain->getEmitterVolume(), 0.25f) << "numbers are read in the invariant format only";
    auto volumeWarnings = [this] {
        size_t count = 0;
        for (const std::string& warning : m_output.Warnings())
            count += warning == "Set Volume on Fountain failed" ? 1 : 0;
        return count;
    };
    EXPECT_EQ(volumeWarnings(), 3u) << m_output.Dump();
    Fire("Emitter", "Emitter Fountain VOLUME");
    EXPECT_EQ(volumeWarnings(), 3u) << "a missing volume does nothing";

    // The text after PERAMS goes to the event trigger under the emitter; with no text the
    // trigger's stays empty.
    Fire("Emitter", "Emitter Fountain PERAMS");
    EXPECT_TRUE(m_trigger->m_perams.empty());
    // Split at single spaces this gives "A", an empty word and "B"; joined again it must keep both
    // spaces.
    Fire("Emitter", "Emitter Fountain PERAMS A  B");
    EXPECT_EQ(m_trigger->m_perams, "A  B") << "the empty word stays in the text";
}

TEST_F(ZaltAudioRoomsTest, TriggersActOnlyForThePlayerCharacter)
{
    // The box sits under Fountain but its text names Drip, so a sounding Drip proves that the text
    // was carried out.
    m_trigger->setPerams("Emitter Drip PLAY");
    Entity* stranger = Entity::Create("Stranger", m_engine->entryScene());
    // A collider and a kinematic body let the stranger enter boxes just as the hero does, so
    // silence means it was turned away as a character and not that it went unnoticed.
    stranger->AddComponent<CapsuleCollider>();
    stranger->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Parked far from the boxes, so that it starts outside them.
    stranger->transform()->SetPosition({100, 0, 0});
    Frames(1);
    WalkInto(stranger, {0, 0, 20});
    EXPECT_EQ(m_drip->voice3D(), nullptr) << "another character's collider does nothing";
    WalkInto(m_hero->entity(), {0, 0, 20});
    EXPECT_NE(m_drip->voice3D(), nullptr) << "the player walking in fires the trigger's text";

    // Stops the whole room, so that a voice on Fountain after the next walk can come from the room
    // trigger alone.
    Fire("Room", "Room_A stop");
    Entity* roomBox = MakeBox("RoomTrigger", m_roomNode, {0, 0, -20});
    roomBox->AddComponent<ZaltAudioEmitterRoomTrigger>();
    Frames(1);
    WalkInto(m_hero->entity(), {0, 0, -20});
    EXPECT_NE(m_fountain->voice3D(), nullptr) << "the room trigger plays the room";
    EXPECT_TRUE(ZaltAudioEmitterRoom::s_playingRooms.empty()) << "a trigger-played room is no event-played one";
    ZaltAudioVoice* before = m_fountain->voice3D();
    // The restart works from the event-played list, which the trigger did not join.
    m_audio->RestartAmbience();
    EXPECT_EQ(m_fountain->voice3D(), before) << "so the ambience restart leaves it alone";
}

TEST_F(ZaltAudioRoomsTest, CrossfadeSwitchAndGameVariableTriggers)
{
    m_fountain->PlayZaltSound(false, -1.0f, 0);
    Entity* fade = MakeBox("ToDrip", m_fountain->entity(), {0, 0, 30});
    auto* crossfade = fade->AddComponent<ZaltAudioCrossfade>();
    crossfade->m_cueName = "Fountain";
    // Cue and sheet both have to equal what is playing for the crossfade to be skipped, so the
    // sheet is set as well.
    crossfade->m_CueSheetName = ZaltAudioEmitter::eCueSheet::SFX;
    Frames(1);
    ZaltAudioVoice* old = m_fountain->voice3D();
    WalkInto(m_hero->entity(), {0, 0, 30});
    EXPECT_EQ(m_fountain->voice3D(), old) << "a crossfade to the cue and sheet already playing does nothing";
    crossfade->m_cueName = "Drip";
    crossfade->m_fadeOutTime = 1.5f;
    Entity* stranger = Entity::Create("Stranger", m_engine->entryScene());
    stranger->AddComponent<CapsuleCollider>();
    stranger->AddComponent<Rigidbody>()->SetIsKinematic(true);
    stranger->transform()->SetPosition({100, 0, 0});
    Frames(1);
    // Taken after the frame in which the new components start, so just the messages caused by the
    // walk are compared.
    const size_t messages = m_output.Count();
    WalkInto(stranger, {0, 0, 30});
    EXPECT_EQ(m_fountain->voice3D(), old) << "another character's collider does nothing";
    EXPECT_EQ(m_output.Count(), messages) << "and says nothing";
    WalkInto(m_hero->entity(), {0, 0, 30});
    // The old voice fades out over 1.5 s while the emitter already holds the new one, so for that
    // time both exist.
    EXPECT_TRUE(old->IsState(Status::kStopping));
    EXPECT_EQ(old->fadeLength(), 1.5f);
    ASSERT_NE(m_fountain->voice3D(), nullptr);
    EXPECT_EQ(m_fountain->voice3D()->cueName(), "Drip");
    EXPECT_EQ(m_fountain->maxDistance(), 4.0f);

    Entity* switchNode = MakeBox("Switch", m_fountain->entity(), {0, 0, 40});
    // Left without a switch or label, so walking in can do no more than warn.
    auto* switcher = switchNode->AddComponent<ZaltAudioSwitchTrigger>();
    Frames(1);
    WalkInto(m_hero->entity(), {0, 0, 40});
    EXPECT_TRUE(m_output.HasWarning("Please add a Switch or label to Switch: Will not trigger"));

    const std::string acf = m_folder + "/Vars.acf";
    // Registers one variable, with id 7. The trigger set to 99 further down therefore names one
    // that does not exist.
    ASSERT_TRUE(FileSystem::WriteAllText(acf, R"({ "gameVariables": [ { "name": "Rain", "id": 7 } ] })"));
    ASSERT_TRUE(ZaltAtomEx::RegisterAcf(acf));
    Entity* varNode = MakeBox("Rainy", m_roomNode, {0, 0, 50});
    auto* rain = varNode->AddComponent<AudioGameVariableTrigger>();
    rain->m_gameVariableID = 7;
    rain->m_gameVarValue = 0.75f;
    Entity* badNode = MakeBox("Unset", m_roomNode, {0, 0, 60});
    auto* unset = badNode->AddComponent<AudioGameVariableTrigger>();
    // Negative but not -1: the trigger still arms itself and finds out on entry that the number
    // cannot be used.
    unset->m_gameVariableID = -2;
    Entity* missingNode = MakeBox("Missing", m_roomNode, {0, 0, 70});
    missingNode->AddComponent<AudioGameVariableTrigger>()->m_gameVariableID = 99;
    Frames(1);
    EXPECT_TRUE(unset->armed()) << "only -1 means not set";
    WalkInto(m_hero->entity(), {0, 0, 50});
    EXPECT_FLOAT_EQ(ZaltAtomExGameVariables::GetValueById(7), 0.75f);
    // Entered twice, because the warning is expected on each entry and not just on the first.
    WalkInto(m_hero->entity(), {0, 0, 60});
    WalkInto(m_hero->entity(), {0, 0, 60});
    size_t unsetWarnings = 0;
    for (const std::string& warning : m_output.Warnings())
        unsetWarnings += warning == "Game Var is not set. WILL NOT TRIGGER Unset" ? 1 : 0;
    EXPECT_EQ(unsetWarnings, 2u) << "a negative number warns on every entry";
    WalkInto(m_hero->entity(), {0, 0, 70});
    EXPECT_TRUE(m_output.HasWarning("GameVar does not exist"));
    (void)switcher;
}

TEST_F(ZaltAudioRoomsTest, MisplacedRoomsAndTriggersWarnAndGo)
{
    // A room under an emitter, a room inside the room, a room without emitters.
    Entity* underEmitter = Entity::Create("UnderEmitter", m_engine->entryScene());
    underEmitter->transform()->SetParent(m_fountain->transform(), false);
    // Switched off until the emitter below it is added, so that the room is judged for its place
    // in the hierarchy and not for lacking emitters.
    underEmitter->SetActive(false);
    underEmitter->AddComponent<ZaltAudioEmitterRoom>();
    Child<ZaltAudioEmitter>("Inner", underEmitter);
    Entity* nested = Entity::Create("Nested", m_engine->entryScene());
    nested->transform()->SetParent(m_roomNode->transform(), false);
    // The same holds for the nested room: its child emitter is in place before it starts.
    nested->SetActive(false);
    nested->AddComponent<ZaltAudioEmitterRoom>();
    Child<ZaltAudioEmitter>("Deep", nested);
    Entity* empty = Entity::Create("EmptyRoom", m_engine->entryScene());
    // This node is active from the beginning and has no emitter beneath it, the one thing wrong
    // with it.
    empty->AddComponent<ZaltAudioEmitterRoom>();
    Entity* lonely = Entity::Create("Lonely", m_engine->entryScene());
    lonely->AddComponent<BoxCollider>();
    lonely->AddComponent<ZaltAudioEventTrigger>();
    // The trigger takes its whole node with it when it goes, so the raw pointer may no longer be
    // used after the frames below; the reference can still be asked.
    Ref<Entity> lonelyRef(lonely);
    Entity* lonelySwitch = Entity::Create("LonelySwitch", m_engine->entryScene());
    lonelySwitch->AddComponent<ZaltAudioSwitchTrigger>();
    Ref<Entity> lonelySwitchRef(lonelySwitch);
    Entity* noRoom = Entity::Create("NoRoom", m_engine->entryScene());
    noRoom->AddComponent<ZaltAudioEmitterRoomTrigger>();
    underEmitter->SetActive(true);
    nested->SetActive(true);
    // Gives the misplaced components time to start, warn and be removed before the checks.
    Frames(2);

    EXPECT_TRUE(m_output.HasWarning("Cannot have emitters as a parent Destroying... UnderEmitter"));
    EXPECT_TRUE(m_output.HasWarning("Cannot nest rooms: Destroying... Nested"));
    // Here just the room component goes. The node stays and can still be queried, unlike the nodes
    // of the lone triggers.
    EXPECT_EQ(underEmitter->GetComponent<ZaltAudioEmitterRoom>(), nullptr);
    EXPECT_EQ(nested->GetComponent<ZaltAudioEmitterRoom>(), nullptr);
    EXPECT_FALSE(empty->activeSelf()) << "a room without emitters switches its node off";
    EXPECT_TRUE(m_output.HasWarning("Lonely must exist under an Emitter"));
    EXPECT_FALSE(lonelyRef) << "its node is removed";
    EXPECT_FALSE(lonelySwitchRef);
    EXPECT_TRUE(m_output.HasWarning("No parent room found NoRoom"));
    // Of the four rooms, just Room_A from SetUp remains.
    EXPECT_EQ(ZaltAudioEmitterRoom::s_emitterRooms.size(), 1u) << "removed rooms leave the started list";
}
