/*
 * Exercises the audio service's controls over voices that are already playing: pausing, stopping,
 * seeking, volumes, parameters and block order, along with the listener, the debugger, the voice
 * monitor and emitters. Start hands back an id and fills in a token, and the voice is then reached
 * by asking the token for that id; an id of 0 means the sound was refused. Tests step a few frames
 * before judging a voice, because playback begins over frames and not inside the call. Tests that
 * install a log sink or register another configuration change static state as well as the service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/ZaltAudioDebugger.h"
#include "audio/ZaltAudioEmitter.h"
#include "audio/ZaltAudioVoiceMonitor.h"

#include "engine/audio/ZaltAtomEx3dListener.h"
#include "engine/audio/ZaltAtomExCategory.h"
#include "engine/audio/ZaltAtomExGameVariables.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "support/AllocationCounter.h"
#include "tests/audio/ZaltAudioFixture.h"

using namespace QuorvEngine;
using Status = ZaltAudioVoice::ePlayStatus;

using ZaltAudioControlsTest = ZaltAudioFixture;

TEST_F(ZaltAudioControlsTest, PauseAllHoldsNewSoundsUntilUnpauseAndSparesAnExemptVoiceOnce)
{
    ZaltAudioManager::PlayToken* bed = nullptr;
    uint32_t bedId = Start("Bed", bed);
    ZaltAudioManager::PlayToken* exempt = nullptr;
    // The last argument makes this voice exempt, whatever its cue is called.
    uint32_t exemptId = Start("Short", exempt, 0.0f, ZaltAudioManager::ePriorityLevel::Low, true);
    Frames(4);
    ZaltAudioVoice* exemptVoice = exempt->GetVoice(exemptId);
    ASSERT_TRUE(m_audio->IsExempt(exemptVoice));

    // The second argument decides whether sounds started later are held as well. It is true here
    // and false in the last part of the test.
    m_audio->PauseAllSounds(false, true);
    EXPECT_TRUE(m_audio->isPaused());
    EXPECT_TRUE(m_audio->pausesNewSounds());
    EXPECT_TRUE(bed->GetVoice(bedId)->isPaused());
    EXPECT_FALSE(exemptVoice->isPaused()) << "an exempt voice survives one pause-all";
    EXPECT_FALSE(m_audio->IsExempt(exemptVoice)) << "and loses its exemption";

    ZaltAudioManager::PlayToken* late = nullptr;
    uint32_t lateId = Start("Endless", late);
    ASSERT_NE(lateId, 0u);
    EXPECT_TRUE(late->GetVoice(lateId)->isPaused()) << "a sound started during the pause starts paused";

    // A second pause-all changes nothing, not even the exempt voice's fate.
    m_audio->PauseAllSounds(true, true);
    // The voice has already lost its exemption, so a second pass over the voices would have paused
    // it. That it still plays shows the call returned early while paused.
    EXPECT_FALSE(exemptVoice->isPaused());

    m_audio->UnpauseAllSounds();
    EXPECT_FALSE(m_audio->isPaused());
    EXPECT_FALSE(m_audio->pausesNewSounds());
    EXPECT_FALSE(bed->GetVoice(bedId)->isPaused());
    EXPECT_FALSE(late->GetVoice(lateId)->isPaused());

    // The unpause in between matters: it ends the first pause, so this call takes effect again.
    m_audio->PauseAllSounds(false, false);
    EXPECT_TRUE(exemptVoice->isPaused()) << "no longer exempt, the next pause-all takes it";
    ZaltAudioManager::PlayToken* after = nullptr;
    uint32_t afterId = Start("Endless", after);
    EXPECT_FALSE(after->GetVoice(afterId)->isPaused()) << "new sounds are held only on request";
}

TEST_F(ZaltAudioControlsTest, PauseAndUnpauseOfTheExemptVoicesOnly)
{
    ZaltAudioManager::PlayToken* plain = nullptr;
    uint32_t plainId = Start("Bed", plain);
    ZaltAudioManager::PlayToken* exempt = nullptr;
    uint32_t exemptId = Start("Short", exempt, 0.0f, ZaltAudioManager::ePriorityLevel::Low, true);
    Frames(2);
    m_audio->PauseAllExempt();
    EXPECT_TRUE(exempt->GetVoice(exemptId)->isPaused());
    // The plain voice is the control. Had the call reached beyond the exempt voices, this one
    // would be paused too.
    EXPECT_FALSE(plain->GetVoice(plainId)->isPaused());
    m_audio->UnpauseAllExempt();
    EXPECT_FALSE(exempt->GetVoice(exemptId)->isPaused());
}

// A "Global" sheet, so exempt voices of the global bank can be told from the others.
class ZaltAudioStopAllTest : public ZaltAudioFixture
{
protected:
    void SetUp() override
    {
        ZaltAudioFixture::SetUp();
        // The sheet must be on disk before loadAll looks for the folder, and the base SetUp must
        // have run because it provides the service.
        WriteSheet("Global/Global", R"({ "cues": [ { "id": 1, "name": "Chime", "length": 20000 } ] })");
        m_audio->loadAll("Global", "", false);
    }
};

TEST_F(ZaltAudioStopAllTest, AnExemptGlobalCuePlaysOnWhileEverythingElseStopsAndNewSoundsAreRefused)
{
    ZaltAudioManager::ZaltPlayParams chime = Request("Chime");
    chime.cueSheet = "Global";
    ZaltAudioManager::PlayToken* global = nullptr;
    // PlaySound is called directly because the request names another sheet. The final true marks
    // the voice exempt, as it does in Start.
    uint32_t globalId = m_audio->PlaySound(chime, global, 0, 0, 0.0f, true);
    ZaltAudioManager::PlayToken* other = nullptr;
    uint32_t otherId = Start("Bed", other, 0.0f, ZaltAudioManager::ePriorityLevel::Low, true);
    ZaltAudioManager::PlayToken* plain = nullptr;
    uint32_t plainId = Start("Short", plain);
    Frames(4);
    // The voices are fetched now because StopAllSounds releases the tokens, and a released token
    // no longer gives out its voice.
    ZaltAudioVoice* globalVoice = global->GetVoice(globalId);
    ZaltAudioVoice* otherVoice = other->GetVoice(otherId);
    ASSERT_NE(plain->GetVoice(plainId), nullptr);

    m_audio->StopAllSounds(false);
    EXPECT_TRUE(m_audio->soundsBlocked());
    EXPECT_EQ(global->GetVoice(globalId), nullptr) << "every token is released";
    // All 32 tokens are back in the pool, including the one whose voice plays on, so a voice can
    // outlive its token.
    EXPECT_EQ(m_audio->freeTokenCount(), 32u);
    EXPECT_TRUE(globalVoice->IsState(Status::kPlaying)) << "the exempt global cue plays on";
    EXPECT_TRUE(m_audio->IsExempt(globalVoice));
    EXPECT_TRUE(otherVoice->IsState(Status::kStopping)) << "an exempt cue of another sheet stops through its token";
    EXPECT_FALSE(m_audio->IsExempt(otherVoice));
    // Three voices were started. The global one plays, the other exempt one is still stopping and
    // the plain one is gone, which leaves 2.
    ASSERT_EQ(m_audio->activeVoices().size(), 2u) << "the plain voice is freed at once";

    ZaltAudioManager::PlayToken* refused = nullptr;
    EXPECT_EQ(Start("Bed", refused), 0u);
    EXPECT_NE(Start("Witches", refused), 0u) << "an exempt cue may still start";
    // Ten frames give a delayed stop time to show. The global cue must still be playing after
    // them.
    Frames(10);
    EXPECT_TRUE(globalVoice->IsState(Status::kPlaying));
    // Lifts the block, so the same request that returned 0 above now gets an id.
    m_audio->startAllSounds();
    EXPECT_NE(Start("Bed", refused), 0u);
}

TEST_F(ZaltAudioControlsTest, AdvanceMovesOnlyPlayingVoicesAndSetTimeSparesTheExemptCues)
{
    ZaltAudioManager::PlayToken* bed = nullptr;
    uint32_t bedId = Start("Bed", bed);          // 10 s
    ZaltAudioManager::PlayToken* shortCue = nullptr;
    uint32_t shortId = Start("Short", shortCue);  // 1 s
    ZaltAudioManager::PlayToken* paused = nullptr;
    uint32_t pausedId = Start("Gusts", paused);
    Frames(5);
    ZaltAudioManager::PlayToken* starting = nullptr;
    // Started after the frames were stepped, so this voice is not yet playing when the advance
    // comes. Its start time must stay 0.
    uint32_t startingId = Start("Endless", starting);
    m_audio->PauseSound(paused, pausedId);
    ZaltAudioVoice* bedVoice = bed->GetVoice(bedId);
    ZaltAudioVoice* shortVoice = shortCue->GetVoice(shortId);
    ASSERT_TRUE(bedVoice->IsState(Status::kPlaying));
    const int64_t bedBefore = bedVoice->AudioSource()->time();
    const int64_t pausedBefore = paused->GetVoice(pausedId)->AudioSource()->time();

    m_audio->AdvanceAllSounds(2.5f);
    // The argument is in seconds and the voice's time in milliseconds, so 2.5 adds 2500 to the
    // time read just before.
    EXPECT_EQ(bedVoice->startTime(), bedBefore + 2500);
    EXPECT_TRUE(shortVoice->IsState(Status::kStopping)) << "less than 2.5 s left: it stops quickly";
    EXPECT_EQ(paused->GetVoice(pausedId)->AudioSource()->time(), pausedBefore);
    EXPECT_EQ(starting->GetVoice(startingId)->startTime(), 0);
    Frames(1);
    // The voice plays on a little during the frame after the jump, hence a tolerance of 40 ms in
    // place of equality.
    EXPECT_NEAR(static_cast<double>(bedVoice->AudioSource()->time()), static_cast<double>(bedBefore + 2500), 40.0);

    ZaltAudioManager::PlayToken* witches = nullptr;
    // No exempt argument is given here: this cue is exempt by its name.
    uint32_t witchesId = Start("Witches", witches);
    Frames(5);
    const int64_t witchesBefore = witches->GetVoice(witchesId)->AudioSource()->time();
    m_audio->SetTimeAllSounds(4.0009f);
    // 4.0009 s is 4000.9 ms. Truncating gives 4000, where rounding would give 4001.
    EXPECT_EQ(bedVoice->startTime(), 4000) << "seconds become whole milliseconds, truncated";
    EXPECT_EQ(witches->GetVoice(witchesId)->AudioSource()->time(), witchesBefore) << "an exempt cue is never moved";
}

TEST_F(ZaltAudioControlsTest, VolumesMultiplyWithTheMasterIntoTheirCategories)
{
    m_audio->SetMusicVolume(0.8f);
    m_audio->SetVoicesVolume(0.5f);
    m_audio->SetSFXVolume(0.25f);
    // The master is set last on purpose of order: the categories must be worked out again from the
    // stored volumes. Music becomes 0.8 * 0.5 = 0.4, voices 0.5 * 0.5 = 0.25 and effects 0.25 *
    // 0.5 = 0.125.
    m_audio->SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(ZaltAtomExCategory::GetVolume("Music"), 0.4f);
    EXPECT_FLOAT_EQ(ZaltAtomExCategory::GetVolume("VO"), 0.25f);
    EXPECT_FLOAT_EQ(ZaltAtomExCategory::GetVolume("SFX"), 0.125f);
    EXPECT_FLOAT_EQ(ZaltAtomExCategory::GetVolume("Ambient"), 0.25f) << "outside a cutscene ambient voices follow the voices";
    EXPECT_FLOAT_EQ(m_audio->MovieVolume(), 0.4f);
    EXPECT_FLOAT_EQ(m_audio->masterVolume(), 0.5f);

    // The first mode is the one being entered and the second the one being left. Entering a
    // cutscene silences the category, and leaving it below restores 0.5 * 0.5 = 0.25.
    m_audio->muteAmbientVO(eGameMode::kCutscene, eGameMode::kFreeRoam);
    EXPECT_FLOAT_EQ(ZaltAtomExCategory::GetVolume("Ambient"), 0.0f);
    m_audio->muteAmbientVO(eGameMode::kDialog, eGameMode::kCutscene);
    EXPECT_FLOAT_EQ(ZaltAtomExCategory::GetVolume("Ambient"), 0.25f);
}

TEST_F(ZaltAudioControlsTest, GameVariablesByNameOrLow16BitsOfTheIdAndTheirReset)
{
    const std::string acf = m_folder + "/Vars.acf";
    ASSERT_TRUE(FileSystem::WriteAllText(acf, R"({ "categories": [ "Music", "VO", "SFX", "Ambient" ],
        "gameVariables": [ { "name": "Rain", "id": 7 }, { "name": "Wind", "id": 9 } ] })"));
    // Registering this file gives the test two variables with known ids, 7 and 9, to read back by
    // id.
    ASSERT_TRUE(ZaltAtomEx::RegisterAcf(acf));

    ZaltAudioManager::SetZaltGameVariable("Rain", 0.75f, false);
    ZaltAudioManager::SetZaltGameVariable("rain", 0.1f, false);
    EXPECT_FLOAT_EQ(ZaltAtomExGameVariables::GetValueById(7), 0.75f) << "names compare exactly";
    // Only the low 16 bits of the id count: 0x10009 & 0xFFFF is 9, which is Wind.
    ZaltAudioManager::SetZaltGameVariable(0x10009, 0.5f, false);
    EXPECT_FLOAT_EQ(ZaltAtomExGameVariables::GetValueById(9), 0.5f);

    Random::InitState(42);
    // With the last argument true the value passed in is not used. The variable gets a random draw
    // in place of 3.0.
    ZaltAudioManager::SetZaltGameVariable("Wind", 3.0f, true);
    const float drawn = ZaltAtomExGameVariables::GetValueById(9);
    // The same seed repeats the same sequence, so the first draw after it must equal the value the
    // service drew. A further draw inside the service would break this check.
    Random::InitState(42);
    EXPECT_FLOAT_EQ(drawn, Random::value()) << "a random value comes from the engine's seedable source";

    ZaltAudioManager::resetGlobalValues();
    EXPECT_EQ(ZaltAtomExGameVariables::GetValueById(7), 0.0f);
    EXPECT_EQ(ZaltAtomExGameVariables::GetValueById(9), 0.0f);
}

TEST_F(ZaltAudioControlsTest, PerCueVolumeSonvexAndCategoryParameters)
{
    ZaltAudioManager::PlayToken* gusts = nullptr;
    uint32_t gustsId = Start("Gusts", gusts);
    ZaltAudioManager::PlayToken* bed = nullptr;
    uint32_t bedId = Start("Bed", bed);
    Frames(4);

    // The id must match the voice the token holds. One past it stands for a sound that is no
    // longer there, and the volume stays at 1.
    m_audio->SetSoundVolume(gusts, gustsId + 1, 0.3f);
    EXPECT_FLOAT_EQ(gusts->GetVoice(gustsId)->volume(), 1.0f) << "a stale id changes nothing";
    m_audio->SetSoundVolume(gusts, gustsId, 0.3f);
    EXPECT_FLOAT_EQ(gusts->GetVoice(gustsId)->volume(), 0.3f);
    // This overload finds voices by cue name and needs no token or id.
    m_audio->SetSoundVolume("bED", 0.6f);
    EXPECT_FLOAT_EQ(bed->GetVoice(bedId)->volume(), 0.6f) << "cue names compare ignoring case";

    m_audio->setSoundSonvex("Gusts", "", "Gust", 0.9f);
    EXPECT_EQ(gusts->GetVoice(gustsId)->GetSonvexControl("Gust"), 0.0f) << "both cue and sheet must be given";
    m_audio->setSoundSonvex("Gusts", "SFX", "Gust", 0.9f);
    EXPECT_FLOAT_EQ(gusts->GetVoice(gustsId)->GetSonvexControl("Gust"), 0.9f);

    m_audio->setCategorySonvex("SFX", "", 1.0f);
    m_audio->setCategorySonvex("SFX", "Distance", 0.4f);
    EXPECT_FLOAT_EQ(ZaltAtomExCategory::GetSonvexControl("SFX", "Distance"), 0.4f);
}

TEST_F(ZaltAudioControlsTest, WithoutACameraTheListenerStaysAtTheStoredPointAndTheErrorIsLogged)
{
    // This fixture sets no main camera, so the error is already logged before the test steps a
    // frame.
    EXPECT_TRUE(m_output.HasError("There is no camera to attach a ZaltAtomListener to"));
    EXPECT_FALSE(ZaltAudioManager::s_listener);
    // With no camera to follow, the listener is placed here on the next frame. It faces along +z
    // with +y up.
    m_audio->m_cameraListenerPosition = Vector3(1, 2, 3);
    Frames(1);
    ASSERT_NE(m_audio->listener3D(), nullptr);
    EXPECT_EQ(m_audio->listener3D()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(m_audio->listener3D()->front(), Vector3(0, 0, 1));
    EXPECT_EQ(m_audio->listener3D()->top(), Vector3(0, 1, 0));
}

TEST_F(ZaltAudioControlsTest, TheDebuggerSaysAudioDebuggingIsOffAndRemovesItself)
{
    std::vector<std::string> engineErrors;
    // The sink writes into a local vector by reference, so Debug::Reset must run before the test
    // ends. The checks in between are EXPECT, which do not leave the test early.
    Debug::SetSink([&engineErrors](LogType type, std::string_view message) {
        if (type == LogType::Error)
            engineErrors.emplace_back(message);
    });
    Entity* node = Entity::Create("Debugger", m_engine->entryScene());
    // The debugger removes itself while it is being added, so AddComponent has nothing to return.
    EXPECT_EQ(node->AddComponent<ZaltAudioDebugger>(), nullptr);
    EXPECT_EQ(node->GetComponent<ZaltAudioDebugger>(), nullptr);
    Debug::Reset();
    ASSERT_EQ(engineErrors.size(), 1u);
    EXPECT_NE(engineErrors[0].find("AUDIO_DEBUG"), std::string::npos);
}

TEST_F(ZaltAudioControlsTest, ADirectoryEntryTakesOnlyWhatExists)
{
    ZaltAudioDebugger::dirInfo entry;
    // Nothing exists at this path, so an entry that was empty stays empty.
    entry.SetfileName(m_folder + "/Nowhere/file.acb");
    EXPECT_EQ(entry.fullDirectory(), "");
    EXPECT_EQ(entry.fileName(), "");
    const std::string sheet = m_folder + "/Persistent/Audio/Test/SFX.acb";
    entry.SetfileName(sheet);
    EXPECT_EQ(entry.fullDirectory(), sheet);
    EXPECT_EQ(entry.fileName(), "SFX.acb");
    // For a folder the name is its last part, even though the path ends in a slash.
    entry.SetfileName(m_folder + "/Persistent/Audio/Test/");
    EXPECT_EQ(entry.fileName(), "Test");
    entry.SetfileName(m_folder + "/Persistent/Audio/Test/SFX.none");
    EXPECT_EQ(entry.fileName(), "Test") << "a path that is neither changes nothing";
}

TEST_F(ZaltAudioControlsTest, TheVoiceMonitorKeepsItsFirstVoiceAndReportsItsObjectsEnd)
{
    ZaltAudioManager::PlayToken* first = nullptr;
    uint32_t firstId = Start("Bed", first);
    ZaltAudioManager::PlayToken* second = nullptr;
    uint32_t secondId = Start("Short", second);
    ZaltAudioVoice* voice = first->GetVoice(firstId);
    Entity* object = voice->AudioSource()->entity();
    auto* monitor = object->AddComponent<ZaltAudioVoiceMonitor>();
    monitor->SetVoice(voice);
    // The monitor already has a voice, so this second one is ignored.
    monitor->SetVoice(second->GetVoice(secondId));
    EXPECT_EQ(monitor->Voice(), voice);
    ASSERT_NE(voice->source3D(), nullptr);
    // Destruction happens within the call, so the warnings and the cleared 3D source can be
    // checked without stepping a frame.
    DestroyImmediate(object);
    EXPECT_TRUE(m_output.HasWarning("The audio source's scene object was destroyed: AudioVoice"));
    EXPECT_TRUE(m_output.HasWarning("Parent was: ZaltAudioManagerVoices"));
    EXPECT_EQ(voice->source3D(), nullptr) << "its 3D source is let go";

    // A monitor on a node with neither parent nor voice must still report its end, with one
    // warning for each thing it lacks.
    Entity* bare = Entity::Create("Bare", m_engine->entryScene());
    bare->AddComponent<ZaltAudioVoiceMonitor>();
    DestroyImmediate(bare);
    EXPECT_TRUE(m_output.HasWarning("No Parent"));
    EXPECT_TRUE(m_output.HasWarning("The voice for Bare was null!"));
    Frames(2);  // the service replaces the dead voice
    // Free and active voices together must make up the full pool of 32, so the destroyed one has
    // not shrunk it.
    EXPECT_EQ(m_audio->freeVoiceCount() + m_audio->activeVoices().size(), 32u);
}

TEST_F(ZaltAudioControlsTest, WarmEmitterFramesAllocateNothing)
{
    std::vector<ZaltAudioEmitter*> emitters;
    // The first two emitters play by distance: the one 1 unit from the origin gets a voice, the
    // one at 50 does not. The third plays on start with a spatial blend and is checked through its
    // 2D voice.
    const Vector3 places[] = {{0, 0, 1}, {0, 0, 50}, {1, 0, 0}};
    for (int32_t i = 0; i < 3; ++i)
    {
        Entity* node = Entity::Create("Emitter", m_engine->entryScene());
        // The node stays inactive until its fields and place are set, so the emitter starts with
        // the finished settings.
        node->SetActive(false);
        auto* emitter = node->AddComponent<ZaltAudioEmitter>();
        emitter->m_cueName = "Gusts";
        emitter->m_playOnStart = i == 2;
        emitter->m_playByDistance = i != 2;
        emitter->m_useSpatialBlend = i == 2;
        emitter->m_spatialBlend = 0.5f;
        emitter->m_updateSonvexsInRealTime = true;
        emitter->m_sync3DSourceWithEmitter = true;
        emitter->m_sonvexControlList.push_back({"Gust", 0.5f});
        node->transform()->SetPosition(places[i]);
        node->SetActive(true);
        emitters.push_back(emitter);
    }
    Frames(10);
    ASSERT_NE(emitters[0]->voice3D(), nullptr);
    EXPECT_EQ(emitters[1]->voice3D(), nullptr);
    ASSERT_NE(emitters[2]->voice2D(), nullptr);
    // The first ten frames are the warm-up in which voices start. Counting begins after them, so
    // that cost is left out and the steady frames must allocate nothing.
    BrimorTest::AllocationCounter counter;
    Frames(10);
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(ZaltAudioControlsTest, NextBlocksOfACueByNameOrVoice)
{
    ZaltAudioManager::PlayToken* steps = nullptr;
    uint32_t id = Start("Steps", steps);
    Frames(4);
    ZaltAudioVoice* voice = steps->GetVoice(id);
    ASSERT_EQ(ZaltAudioManager::GetNextBlockIndex(voice), 0);
    // By name, the call reaches the playing voice of that cue. The overload further down takes the
    // voice itself.
    m_audio->SetCueNextBlock("Steps", 2);
    EXPECT_EQ(voice->playback().GetNextBlockIndex(), 2);
    m_audio->SetCueNextBlock("Steps", -1);
    EXPECT_EQ(voice->playback().GetNextBlockIndex(), 0) << "-1 repeats the block playing now";
    m_audio->SetCueNextBlock(voice, 1);
    EXPECT_EQ(voice->playback().GetNextBlockIndex(), 1);
    // Any negative index tried here acts like -1: block 0 is playing, so the next one becomes 0
    // again.
    m_audio->SetCueNextBlock(voice, -5);
    EXPECT_EQ(voice->playback().GetNextBlockIndex(), 0);
    Frames(40);
    EXPECT_EQ(ZaltAudioManager::GetNextBlockIndex(voice), 0) << "the first block repeats";
    // -1 is the answer when there is no voice, which keeps it apart from block 0.
    EXPECT_EQ(ZaltAudioManager::GetNextBlockIndex(nullptr), -1);
}

TEST_F(ZaltAudioControlsTest, ASecondInstanceStopsAndChangesNothing)
{
    ZaltAudioManager::PlayToken* bed = nullptr;
    uint32_t bedId = Start("Bed", bed);
    Frames(4);
    auto* second = Entity::Create("Audio2", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
    // The first service stays the one in charge. Calls on a second one must neither stop its
    // voices nor block new sounds in either.
    second->StopAllSounds(true);
    second->SetSoundVolume(bed, bedId, 0.1f);
    second->SetSoundVolume("Bed", 0.1f);
    EXPECT_FALSE(m_audio->soundsBlocked());
    EXPECT_FALSE(second->soundsBlocked());
    ASSERT_NE(bed->GetVoice(bedId), nullptr);
    // The target volume is checked so that a change still on its way would be noticed too.
    EXPECT_FLOAT_EQ(bed->GetVoice(bedId)->targetVolume(), 1.0f);
    // Removing the second service must not take the first one's voices with it.
    DestroyImmediate(second->entity());
    EXPECT_NE(bed->GetVoice(bedId), nullptr);
}
