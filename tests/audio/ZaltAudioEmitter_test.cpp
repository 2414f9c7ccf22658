/*
 * Checks, on a running scene, which voices an emitter holds, how loud they are and where they
 * start, and how story gates allow or refuse its play. Most tests change a public field, the
 * camera position or a story value, step frames so that the emitter reacts, then read its voices
 * back. Emitters share the manager's pool of voices, so a request made directly to the manager can
 * take an emitter's voice away. The gate tests add a story with one variable and bind it to the
 * game state before any gate is evaluated.
 */
#include <gtest/gtest.h>

#include <memory>

#include "audio/ZaltAudioGate.h"
#include "engine/audio/ZaltAtomEx3dListener.h"
#include "engine/audio/ZaltAtomEx3dSource.h"
#include "engine/audio/ZaltAtomExCategory.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/StoryExport.h"
#include "tests/audio/SceneAudioFixture.h"

using namespace QuorvEngine;
using Status = ZaltAudioVoice::ePlayStatus;

class ZaltAudioEmitterTest : public SceneAudioFixture
{
};

TEST_F(ZaltAudioEmitterTest, TheBlendSharesTheVolumeAndAHalfBlendGoesSilent)
{
    QuorvEngine::Entity* node = Entity::Create("Fountain", m_engine->entryScene());
    // The entity stays inactive until its fields are set, so the emitter starts with this cue and
    // blend rather than with the defaults.
    node->SetActive(false);
    auto* emitter = node->AddComponent<ZaltAudioEmitter>();
    emitter->m_cueName = "Fountain";
    emitter->m_useSpatialBlend = true;
    emitter->m_spatialBlend = 0.25f;
    emitter->m_volume = 0.8f;
    node->SetActive(true);
    Frames(1);
    ASSERT_NE(emitter->voice3D(), nullptr);
    ASSERT_NE(emitter->voice2D(), nullptr);
    EXPECT_FLOAT_EQ(emitter->voice3D()->targetVolume(), 0.2f);
    EXPECT_FLOAT_EQ(emitter->voice2D()->targetVolume(), 0.6f);
    EXPECT_EQ(emitter->params3D().cueSheet, "SFX");
    EXPECT_TRUE(emitter->params3D().SpatialBlend);
    EXPECT_FALSE(emitter->params2D().SpatialBlend);
    EXPECT_EQ(emitter->voice3D()->source3D()->cone().insideAngle, 90.0f) << "the 3D voice is placed with the cue's cone";

    // At full blend the 2D voice drops to volume 0 but is still held, which is why it can be freed
    // by hand further down.
    emitter->m_spatialBlend = 1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(emitter->voice2D()->targetVolume(), 0.0f);
    EXPECT_FLOAT_EQ(emitter->voice3D()->targetVolume(), 0.8f);

    emitter->m_spatialBlend = 7.0f;  // clamped, and still a change
    Frames(1);
    EXPECT_FLOAT_EQ(emitter->m_spatialBlend, 1.0f);

    // Freeing one voice of the pair behind the emitter's back sets up the half-valid state. The
    // other voice is kept in a local, since the emitter forgets it on the next blend change and
    // its stopping state could not be read otherwise.
    m_audio->FreeAudioVoice(emitter->voice2D());
    ZaltAudioVoice* left = emitter->voice3D();
    ASSERT_NE(left, nullptr);
    emitter->m_spatialBlend = 0.5f;
    Frames(1);
    EXPECT_EQ(emitter->voice3D(), nullptr) << "a blend change with one voice valid silences the emitter";
    EXPECT_TRUE(left->IsState(Status::kStopping));
}

// SetCueMinMax returns the cue's maximum distance, or -1 when the cue gives none, and stores the
// range in the emitter. The return value and the stored maximum can therefore differ: "Flat"
// returns -1 yet leaves 2 as both minimum and maximum.
TEST_F(ZaltAudioEmitterTest, DistancesComeFromTheCueAndDecide3DOr2D)
{
    struct Case
    {
        const char* cue;
        float returned, minDistance, maxDistance;
    };
    const Case cases[] = {
        {"Fountain", 10.0f, 1.0f, 10.0f},
        {"Flat", -1.0f, 2.0f, 2.0f},      // no maximum: 2 and 2
        {"Missing", -1.0f, 2.0f, 1.0f},   // not in the sheet: the defaults
        {"", -1.0f, 2.0f, 1.0f},
    };
    ZaltAudioEmitter* emitter = MakeEmitter("Probe", "", nullptr, false);
    Frames(1);
    for (const Case& c : cases)
    {
        emitter->m_cueName = c.cue;
        EXPECT_EQ(emitter->SetCueMinMax(), c.returned) << c.cue;
        EXPECT_EQ(emitter->minDistance(), c.minDistance) << c.cue;
        EXPECT_EQ(emitter->maxDistance(), c.maxDistance) << c.cue;
    }
    // The loop ended on a row without a cue, so the distances are read again for "Flat" before the
    // play that depends on them.
    emitter->m_cueName = "Flat";
    emitter->SetCueMinMax();
    EXPECT_TRUE(emitter->PlayZaltSound(false, -1.0f, 0));
    EXPECT_NE(emitter->voice3D(), nullptr) << "any distance above 0 plays the 3D voice";
    EXPECT_EQ(emitter->voice2D(), nullptr);

    // A value with no sheet behind it gives an empty sheet name and a logged error instead of a
    // wrong sheet.
    emitter->m_sheet = static_cast<ZaltAudioEmitter::eCueSheet>(9);
    EXPECT_EQ(emitter->getCueSheet(), "");
    EXPECT_TRUE(m_output.HasError("Did you forget to add this cueSheet to the list? - ZaltAudioEmitter"));
}

// The emitter stands at z = 50 and "Fountain" reaches 10. With the camera at 45 the distance is 5
// and the cue plays; with the camera at 0 it is 50 and the voice is let go.
TEST_F(ZaltAudioEmitterTest, AByDistanceEmitterResumesWhereItLeftTheRange)
{
    ZaltAudioEmitter* emitter = MakeEmitter("Fountain", "Fountain", nullptr, false);
    emitter->m_playByDistance = true;
    emitter->transform()->SetPosition({0, 0, 50});
    Frames(2);
    EXPECT_EQ(emitter->voice3D(), nullptr) << "out of range";
    m_camera->transform()->SetPosition({0, 0, 45});
    Frames(5);
    ASSERT_NE(emitter->voice3D(), nullptr);
    EXPECT_EQ(emitter->voice3D()->startTime(), 0);

    // The manager takes seconds while the emitter keeps milliseconds, so 12.5 becomes about 12500.
    // The tolerance of 40 leaves room for the frame stepped before the voice is dropped.
    m_audio->SetTimeAllSounds(12.5f);
    m_camera->transform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(emitter->voice3D(), nullptr);
    EXPECT_NEAR(static_cast<double>(emitter->resumeTime()), 12500.0, 40.0);
    m_camera->transform()->SetPosition({0, 0, 45});
    Frames(1);
    ASSERT_NE(emitter->voice3D(), nullptr);
    EXPECT_EQ(emitter->voice3D()->startTime(), emitter->resumeTime()) << "it resumes where it left";

    // The same trip out of range and back now starts at 0, because the flag discards the kept
    // position.
    emitter->m_DontResumeIfPlayByDistance = true;
    m_camera->transform()->SetPosition({0, 0, 0});
    Frames(1);
    m_camera->transform()->SetPosition({0, 0, 45});
    Frames(1);
    ASSERT_NE(emitter->voice3D(), nullptr);
    EXPECT_EQ(emitter->voice3D()->startTime(), 0);

    // Resuming is allowed again, so the start at 0 below comes from the cue being changed while
    // out of range and not from the flag.
    emitter->m_DontResumeIfPlayByDistance = false;
    m_camera->transform()->SetPosition({0, 0, 0});
    Frames(1);
    emitter->m_cueName = "Drip";
    m_camera->transform()->SetPosition({0, 0, 45});
    Frames(1);
    ASSERT_NE(emitter->voice3D(), nullptr);
    EXPECT_EQ(emitter->voice3D()->cueName(), "Drip");
    EXPECT_EQ(emitter->voice3D()->startTime(), 0) << "a changed cue starts from its beginning";

    // Play on start wins over play by distance.
    emitter->m_playOnStart = true;
    // The query itself settles the conflict by clearing m_playByDistance. No frame runs between
    // the two checks, so their order matters.
    EXPECT_FALSE(emitter->isPlayByDistance());
    EXPECT_FALSE(emitter->m_playByDistance);
}

// The emitter's voice and 31 more use up the pool. A high-priority request then takes a
// low-priority voice, and the emitter that lost it waits in emitterPriorityList until a voice is
// free.
TEST_F(ZaltAudioEmitterTest, AStolenVoiceIsRetriedEachFrameUntilItPlaysAgain)
{
    ZaltAudioEmitter* emitter = MakeEmitter("Hum", "Flat");
    Frames(1);
    ASSERT_NE(emitter->voice3D(), nullptr);
    std::vector<ZaltAudioManager::PlayToken*> tokens(31, nullptr);
    std::vector<uint32_t> ids(31, 0);
    ZaltAudioManager::ZaltPlayParams low;
    low.ClipName = "Fountain";
    low.cueSheet = "SFX";
    // Token and id are both kept, because FreeToken needs the pair to release a voice later.
    for (size_t i = 0; i < tokens.size(); ++i)
        ids[i] = m_audio->PlaySound(low, tokens[i], 0, 0, 0.0f, false);
    ASSERT_EQ(m_audio->freeVoiceCount(), 0u);

    ZaltAudioManager::ZaltPlayParams high = low;
    high.Priority = ZaltAudioManager::ePriorityLevel::High;
    ZaltAudioManager::PlayToken* urgent = nullptr;
    ASSERT_NE(m_audio->PlaySound(high, urgent, 0, 0, 0.0f, false), 0u);
    EXPECT_EQ(emitter->voice3D(), nullptr) << "the emitter's voice was the first low one";
    ASSERT_EQ(m_audio->emitterPriorityList().size(), 1u);
    Frames(3);
    EXPECT_EQ(m_audio->emitterPriorityList().size(), 1u) << "no voice free yet: retried again";

    // One released voice is enough: the waiting emitter takes it within the next frames and leaves
    // the list.
    ZaltAudioManager::FreeToken(tokens[0], ids[0]);
    Frames(10);
    EXPECT_TRUE(m_audio->emitterPriorityList().empty());
    ASSERT_NE(emitter->voice3D(), nullptr);
    EXPECT_EQ(emitter->voice3D()->cueName(), "Flat");
}

TEST_F(ZaltAudioEmitterTest, StopAllStopsAndResetsEveryEmitterAndTheRestartReplaysOnlyPlayOnStartOnes)
{
    ZaltAudioEmitter* onStart = MakeEmitter("Bed", "Fountain");
    ZaltAudioEmitter* byDistance = MakeEmitter("Near", "Drip", nullptr, false);
    byDistance->m_playByDistance = true;
    Frames(2);
    ASSERT_NE(onStart->voice3D(), nullptr);
    ASSERT_NE(byDistance->voice3D(), nullptr);
    // Changed after the start so that the reset has something to undo: the cue goes back from
    // "Flat" to "Fountain" and the volume from 0.3 to 1.
    onStart->m_cueName = "Flat";
    onStart->m_volume = 0.3f;

    m_audio->StopAllSounds(false);
    EXPECT_EQ(onStart->voice3D(), nullptr);
    EXPECT_EQ(byDistance->voice3D(), nullptr);
    EXPECT_TRUE(onStart->forcedStop());
    EXPECT_EQ(onStart->m_cueName, "Fountain") << "the values taken at start come back";
    EXPECT_EQ(onStart->m_volume, 1.0f);
    // Comes before the restart, since the forced stop is cleared by a play that is not blocked.
    m_audio->startAllSounds();

    byDistance->m_playByDistance = false;  // only play-on-start emitters are restarted
    byDistance->m_playOnStart = false;
    // The time is given in seconds and the voice starts in milliseconds, so 1.25 gives 1250.
    m_audio->RestartAmbienceAtTime(1.25f);
    ASSERT_NE(onStart->voice3D(), nullptr);
    EXPECT_EQ(onStart->voice3D()->startTime(), 1250);
    EXPECT_FALSE(onStart->forcedStop()) << "an unblocked play clears the forced stop";
    EXPECT_EQ(onStart->voice3D()->fadeLength(), ZaltAudioManager::DEFAULT_FADE);
    EXPECT_EQ(byDistance->voice3D(), nullptr);
    m_audio->RestartAmbienceAtTime(-3.0f);
    EXPECT_EQ(onStart->voice3D()->startTime(), 0) << "a negative time restarts from the beginning";
}

TEST_F(ZaltAudioEmitterTest, VolumeStopFadesSonvexAndSelectorChanges)
{
    ZaltAudioEmitter* emitter = MakeEmitter("Radio", "Radio");
    emitter->m_sonvexControlList.push_back({"", 1.0f});
    Frames(2);
    // Held in a local because the emitter drops its pointer as soon as it is stopped, while the
    // voice itself goes on fading and is checked at the end.
    ZaltAudioVoice* voice = emitter->voice3D();
    ASSERT_NE(voice, nullptr);
    emitter->setEmitterVolume(0.4f);
    EXPECT_FLOAT_EQ(voice->targetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(emitter->getEmitterVolume(), 0.4f);

    emitter->ChangeSelectorLabel("Station", "");
    EXPECT_TRUE(m_output.HasWarning("Tried to set an empty selector/Label on Radio: Check Children"));
    // The label goes to the player of the voice already sounding; m_Selector is left alone.
    emitter->ChangeSelectorLabel("Station", "Jazz");
    EXPECT_EQ(voice->AudioSource()->player().GetSelectorLabel("Station"), "Jazz");
    EXPECT_TRUE(emitter->m_Selector.empty()) << "the emitter's own selector stays for the next play";

    ZaltAudioEmitter* plain = MakeEmitter("Plain", "Drip");
    Frames(1);
    // The earlier warning about "Radio" is still in the log, so the count is compared rather than
    // the log searched.
    const size_t warnings = m_output.Warnings().size();
    plain->ChangeSelectorLabel("Station", "");
    EXPECT_EQ(m_output.Warnings().size(), warnings) << "a cue that is no selector cue takes nothing and says nothing";

    emitter->StopZaltSound(false, 2.0f);
    EXPECT_EQ(emitter->voice3D(), nullptr) << "the token is forgotten";
    EXPECT_TRUE(voice->IsState(Status::kStopping));
    EXPECT_EQ(voice->fadeLength(), 2.0f);
}

// Gates over a story variable "chapter".
class ZaltAudioGateTest : public SceneAudioFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because m_master is used below. The variable is added before
        // Init, and the story is bound last, when it is complete.
        SceneAudioFixture::SetUp();
        auto variable = std::make_unique<StoryVariable>();
        variable->nodeName = variable->objectName = "chapter";
        m_story.variables.push_back(std::move(variable));
        m_story.Init();
        m_master->m_gameStateManager->GetCurrentModel()->Bind(&m_story);
    }
    void SetChapter(int32_t value) { m_master->m_gameStateManager->GetCurrentModel()->SetValue("chapter", value, true); }

    // A member and not a local of SetUp, because the model is given its address and the tests set
    // values through that model afterwards.
    StoryExport m_story;
};

// The story value stands on the left and the gate's value 3 on the right: with GreaterThanEqualTo,
// 4 passes and 2 fails. Truth passes whatever the comparison would say, as -50 shows, and numbers
// outside the operators fail.
TEST_F(ZaltAudioGateTest, TheOperatorTableOverAStoryVariable)
{
    using Op = GateObject::eOperator;
    struct Case
    {
        Op op;
        int32_t value;
        bool passes;
    };
    const Case cases[] = {
        {Op::GreaterThanEqualTo, 3, true}, {Op::GreaterThanEqualTo, 4, true}, {Op::GreaterThanEqualTo, 2, false},
        {Op::Equals, 3, true},            {Op::Equals, 4, false},            {Op::NotEqual, 4, true},
        {Op::LessThan, 2, true},          {Op::LessThan, 3, false},          {Op::LessThanEqualTo, 3, true},
        {Op::GreaterThan, 3, false},      {Op::Truth, -50, true},            {static_cast<Op>(7), 3, false},
        {static_cast<Op>(-1), 3, false},
    };
    for (const Case& c : cases)
    {
        SetChapter(c.value);
        // The gate asks for "Chapter" while the variable is "chapter": names are matched without
        // regard to case. Otherwise the value would read as 0 and the row with 3 >= 3 would fail.
        EXPECT_EQ(GateObject("Chapter", 3, c.op).Eval(), c.passes) << static_cast<int>(c.op) << " with " << c.value;
    }
    EXPECT_TRUE(GateObject("missing", 0, Op::Equals).Eval()) << "a missing variable is 0";
    EXPECT_FALSE(GateObject("", 0, Op::Equals).Eval());
}

// The emitter collects the gates above it and asks them when it is told to play, so raising the
// chapter from 2 to 3 lets the next play through. A gate is misplaced when its entity carries a
// second one or when it sits below an emitter.
TEST_F(ZaltAudioGateTest, AGatedEmitterPlaysOnlyWhileEveryGateAboveItPassesAndMisplacedGatesGo)
{
    Entity* zone = Entity::Create("Zone", m_engine->entryScene());
    zone->SetActive(false);
    zone->AddComponent<ZaltAudioGate>()->m_gate = GateObject("chapter", 3, GateObject::eOperator::GreaterThanEqualTo);
    zone->SetActive(true);
    SetChapter(2);
    ZaltAudioEmitter* emitter = MakeEmitter("Bells", "Flat", zone);
    Frames(1);
    ASSERT_EQ(emitter->parentGates().size(), 1u);
    EXPECT_EQ(emitter->voice3D(), nullptr) << "the gate fails";
    SetChapter(3);
    EXPECT_TRUE(emitter->PlayZaltSound(false, -1.0f, 0));

    Entity* twice = Entity::Create("Twice", m_engine->entryScene());
    twice->SetActive(false);
    twice->AddComponent<ZaltAudioGate>();
    twice->AddComponent<ZaltAudioGate>();
    Entity* under = Entity::Create("Under", m_engine->entryScene());
    // Parented before the gate is added and activated, so that the gate finds the emitter above it
    // when it wakes.
    under->transform()->SetParent(emitter->transform(), false);
    under->SetActive(false);
    under->AddComponent<ZaltAudioGate>();
    twice->SetActive(true);
    under->SetActive(true);
    EXPECT_NE(twice->GetComponent<ZaltAudioGate>(), nullptr) << "removal waits for the end of the frame";
    Frames(1);
    // Both gates of the pair are gone, not just the extra one, so a doubled gate leaves its entity
    // ungated.
    EXPECT_EQ(twice->GetComponent<ZaltAudioGate>(), nullptr);
    EXPECT_EQ(under->GetComponent<ZaltAudioGate>(), nullptr);
    // With no gates there is nothing to fail, so an emitter outside any gate may play.
    EXPECT_TRUE(ZaltAudioGate::CanPlay({}));
}
