/*
 * Covers how the game master combines pause causes, and how windows, focus changes and the poster
 * view feed into them. PauseGame adds causes to a set or removes them; the set decides the time
 * scale and the timelines' state, while sounds, environment and rumble follow the latest request
 * instead. Tests drive it directly, through the loading window, or through the engine's background
 * and focus messages, and then read the resulting state and the call log. Services such as audio
 * and windows are absent until a test adds them, so the master also runs here without them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CharController.h"
#include "audio/ZaltAudioManager.h"
#include "audio/ZenJukebox.h"
#include "camera/BrimorMainCamera.h"
#include "camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ImageEffects.h"
#include "engine/platform/Cursor.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/GraphManager.h"
#include "tests/game/master/FakePadRumble.h"
#include "tests/game/master/GameMasterFixture.h"
#include "timeline/TimelineManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"

using namespace QuorvEngine;
using Cause = GameMaster::ePauseCause;
using PlayState = TimelineGamePlayState;

namespace {

// Used for trace messages, so a failing table row is named by its enum value. The null pointer is
// there for its type, which picks the enum to describe.
std::string Name(Cause causes)
{
    return QuorvTypeOf(static_cast<Cause*>(nullptr)).EnumName(static_cast<int64_t>(causes));
}

std::string Name(eGameMode mode)
{
    return QuorvTypeOf(static_cast<eGameMode*>(nullptr)).EnumName(static_cast<int64_t>(mode));
}

}  // namespace

// A started game master with a main timeline; the audio service, window manager, player character
// and rumble service are added by the tests that need them.
class GameMasterPauseTest : public GameMasterFixture {
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        // The start step runs before the log is emptied, so that start-up calls do not show up in
        // the expected lists.
        Frames(1);
        m_calls.Clear();
    }

    // Needs a main timeline; the test that removes it checks the call log instead.
    PlayState TimelineState() const { return TimelineManager::GetTimeline()->PlayState(); }

    // The entity goes into the engine's entry scene under the given name, and the window tests
    // later address their windows by that same name. The component is in service as soon as this
    // returns: the audio test finds its manager registered without a frame in between.
    template <class T>
    T* AddToScene(const char* name)
    {
        return Entity::Create(name, m_engine->entryScene())->AddComponent<T>();
    }

    // The master takes ownership of the fake; the returned pointer is for inspection and stays
    // good only while the master keeps this rumble manager.
    BrimorTest::FakePadRumble* AddRumble()
    {
        auto rumble = std::make_unique<BrimorTest::FakePadRumble>();
        BrimorTest::FakePadRumble* raw = rumble.get();
        m_master->m_rumbleManager = std::move(rumble);
        return raw;
    }

    GameMaster* m_master = nullptr;
};

TEST_F(GameMasterPauseTest, TheCauseSetGivesTheTimeScaleAndTheTimelineState)
{
    struct Case
    {
        Cause causes;
        float timeScale;
        PlayState timelines;
    };
    // Journal, tutorial, pause window and poster stop time, but video or loading in the same set
    // keeps it running: journal alone gives 0, journal with video gives 1. The timelines pause for
    // any cause in the table, whatever the time scale.
    const std::vector<Case> cases = {
        {Cause::kNone, 1.0f, PlayState::Play},
        {Cause::kJournal, 0.0f, PlayState::Pause},
        {Cause::kPauseWindow | Cause::kTutorial, 0.0f, PlayState::Pause},
        {Cause::kPoster, 0.0f, PlayState::Pause},
        {Cause::kVideo, 1.0f, PlayState::Pause},
        {Cause::kJournal | Cause::kVideo, 1.0f, PlayState::Pause},
        {Cause::kLoading, 1.0f, PlayState::Pause},
        {Cause::kPoster | Cause::kLoading, 1.0f, PlayState::Pause},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Name(c.causes));
        // PauseGame(true) adds to the set, so the causes of the preceding row are cleared first;
        // otherwise they would mix into this one.
        m_master->PauseGame(false, Cause::kNone, false);
        m_master->PauseGame(true, c.causes, false);
        EXPECT_EQ(m_master->pauseCauses(), c.causes);
        EXPECT_EQ(m_master->Paused(), c.causes != Cause::kNone);
        EXPECT_EQ(Time::timeScale(), c.timeScale);
        EXPECT_EQ(TimelineState(), c.timelines);
    }
}

TEST_F(GameMasterPauseTest, EachReleaseRemovesOnlyItsCauseAndReleasingNoCauseClearsThemAll)
{
    // The set goes from journal (time scale 0) to journal and video (1) to video alone (still 1).
    // The timelines start again when the last cause is gone.
    m_master->PauseGame(true, Cause::kJournal, false);
    m_master->PauseGame(true, Cause::kVideo, false);
    m_master->PauseGame(false, Cause::kJournal, false);
    EXPECT_EQ(m_master->pauseCauses(), Cause::kVideo);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(TimelineState(), PlayState::Pause) << "the timelines wait for the movie";
    m_master->PauseGame(false, Cause::kVideo, false);
    EXPECT_FALSE(m_master->Paused());
    EXPECT_EQ(TimelineState(), PlayState::Play);

    m_master->PauseGame(true, Cause::kTutorial | Cause::kPoster, false);
    m_master->PauseGame(true, Cause::kPauseWindow, false);
    // Releasing kNone empties the set in one call, here three causes raised by two requests.
    m_master->PauseGame(false, Cause::kNone, false);
    EXPECT_EQ(m_master->pauseCauses(), Cause::kNone);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(TimelineState(), PlayState::Play);
}

TEST_F(GameMasterPauseTest, ReleasingACauseThatIsNotSetStillReappliesEverything)
{
    m_master->PauseGame(true, Cause::kJournal, false);
    m_calls.Clear();
    // The tutorial was never raised, so the set stays at journal. Still the timelines are told
    // their state again, and the environment is resumed because the request was a release, even
    // though the game remains paused.
    m_master->PauseGame(false, Cause::kTutorial, false);
    EXPECT_EQ(m_master->pauseCauses(), Cause::kJournal);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const std::vector<std::string> expected = {
        "TimelineManager.UpdateTimelines 2 -1 all",
        "LoopingEnvironmentManager.ResumeActiveEnvironment",
    };
    EXPECT_EQ(m_calls.Calls(), expected) << m_calls.Dump();
}

TEST_F(GameMasterPauseTest, WithoutAMainTimelineTheTimelinesAreLeftAlone)
{
    // With no main timeline the timeline update is skipped, but the rest of the pause still takes
    // effect, as the time scale shows.
    TimelineManager::s_mainTimeline.reset();
    m_master->PauseGame(true, Cause::kJournal, false);
    EXPECT_FALSE(m_calls.Has("TimelineManager.UpdateTimelines 2 -1 all"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(GameMasterPauseTest, OnlyARequestWithAudioPausesTheSoundsAndEveryOtherRequestUnpausesThem)
{
    AddToScene<ZaltAudioManager>("Audio");
    ASSERT_NE(ZaltAudioManager::s_audioManager, nullptr);
    m_master->PauseGame(true, Cause::kPauseWindow, true);
    // This pauses for the journal without audio, and so unpauses the sounds although the pause
    // window that silenced them is still in the set. The last request decides, not the set.
    m_master->PauseGame(true, Cause::kJournal, false);
    m_master->PauseGame(false, Cause::kJournal, false);
    const std::vector<std::string> expected = {
        "ZaltAudioManager.PauseAllSounds false false",
        "ZaltAudioManager.UnpauseAllSounds",
        "ZaltAudioManager.UnpauseAllSounds",
    };
    EXPECT_EQ(m_calls.Only({"ZaltAudioManager.PauseAllSounds false false", "ZaltAudioManager.UnpauseAllSounds"}), expected);
}

TEST_F(GameMasterPauseTest, TheCharacterFollowsTheSetWhileTheEnvironmentAndRumbleFollowTheRequest)
{
    auto* controller = AddToScene<CharController>("Player");
    // Setting the main character already applies the current pause state to it, which accounts for
    // the first entry in the expected list.
    m_master->SetMainCharacter(controller);
    BrimorTest::FakePadRumble* rumble = AddRumble();

    m_master->PauseGame(true, Cause::kJournal, false);
    EXPECT_TRUE(rumble->PauseRumbles());
    EXPECT_EQ(rumble->calls, std::vector<std::string>{"StopAllRumbles"});
    m_master->PauseGame(true, Cause::kTutorial, false);
    // Only the tutorial is left in the set here. The character is told to stay paused, but the
    // environment resumes and the rumble is let go, since those two look at the request being a
    // release.
    m_master->PauseGame(false, Cause::kJournal, false);  // the tutorial still pauses
    EXPECT_FALSE(rumble->PauseRumbles());
    m_master->PauseGame(false, Cause::kTutorial, false);

    const std::vector<std::string> expected = {
        "CharController.Pause false",  // enabled while the game runs: its speeds are restored
        "CharController.Pause true",
        "LoopingEnvironmentManager.PauseActiveEnvironment",
        "CharController.Pause true",
        "LoopingEnvironmentManager.PauseActiveEnvironment",
        "CharController.Pause true",
        "LoopingEnvironmentManager.ResumeActiveEnvironment",
        "CharController.Pause false",
        "LoopingEnvironmentManager.ResumeActiveEnvironment",
    };
    EXPECT_EQ(m_calls.Only({"CharController.Pause true", "CharController.Pause false", "LoopingEnvironmentManager.PauseActiveEnvironment",
                            "LoopingEnvironmentManager.ResumeActiveEnvironment"}),
              expected);
}

TEST_F(GameMasterPauseTest, ClosingTheLoadingWindowClearsEveryCauseUnlessPausingIsDisallowed)
{
    auto* loading = AddToScene<LoadingWindow>("LoadingWindow");
    int32_t reEntered = 0;
    // Counts how often the current mode is set again, which closing the loading window does.
    m_master->m_gameModeManager->RegisterOnModeReEnter(&reEntered, [&reEntered](eGameMode) { ++reEntered; });

    loading->OnOpen();
    EXPECT_EQ(m_master->pauseCauses(), Cause::kLoading);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "loading routines keep waiting for seconds";
    // The journal joins loading in the set, so time keeps running; closing the window then clears
    // both, not just the loading cause it raised itself.
    m_master->PauseGame(true, Cause::kJournal, false);
    loading->_Close();
    EXPECT_EQ(m_master->pauseCauses(), Cause::kNone);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(reEntered, 1) << "closing sets the current mode again";

    m_master->PauseGame(true, Cause::kPauseWindow, false);
    // With this flag up the window neither raises its cause on opening nor clears the set on
    // closing, so the pause window's cause survives both. Setting the mode again is not affected,
    // hence the second count.
    LoadingWindow::s_disallowPausing = true;
    loading->OnOpen();
    EXPECT_EQ(m_master->pauseCauses(), Cause::kPauseWindow);
    loading->_Close();
    EXPECT_EQ(m_master->pauseCauses(), Cause::kPauseWindow);
    EXPECT_EQ(reEntered, 2);
}

TEST_F(GameMasterPauseTest, ClosingTheLoadingWindowRestartsTheAmbience)
{
    AddToScene<ZaltAudioManager>("Audio");
    auto* loading = AddToScene<LoadingWindow>("LoadingWindow");
    // The traversal time is static, so it is put back to zero right after the close, ahead of the
    // check. The log entry shows that this value is the one handed to the audio manager.
    GraphManager::m_totalTraversalTime = 12.5f;
    loading->_Close();
    GraphManager::m_totalTraversalTime = 0.0f;
    EXPECT_TRUE(m_calls.Has("ZaltAudioManager.RestartAmbienceAtTime 12.5")) << m_calls.Dump();
}

TEST_F(GameMasterPauseTest, GoingToTheBackgroundOpensThePauseWindowOnlyDuringPlay)
{
    auto* windows = AddToScene<CWindowManager>("WindowManager");
    AddToScene<CModalWindow>("PauseWindow");
    struct Case
    {
        eGameMode mode;
        bool opens;
    };
    const std::vector<Case> cases = {
        {eGameMode::kDialog, true},      {eGameMode::kCustomization, true}, {eGameMode::kFreeRoam, true},
        {eGameMode::kCutscene, true},    {eGameMode::kVideo, true},         {eGameMode::kPosterView, false},
        {eGameMode::kMainMenu, false},   {eGameMode::kLoading, false},      {eGameMode::kNone, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Name(c.mode));
        // A window opened by the preceding row would still be open, and a row that expects no
        // window would then fail.
        windows->CloseWindow("PauseWindow");
        m_master->m_gameModeManager->SetMode(c.mode);
        m_engine->SendApplicationPause(true);
        EXPECT_EQ(windows->IsWindowOpen("PauseWindow"), c.opens);
        // Coming back to the foreground ends the row, so the next one goes to the background
        // afresh.
        m_engine->SendApplicationPause(false);
    }
}

TEST_F(GameMasterPauseTest, GoingToTheBackgroundLeavesTheChoiceStatisticsOnScreen)
{
    auto* windows = AddToScene<CWindowManager>("WindowManager");
    AddToScene<CModalWindow>("PauseWindow");
    AddToScene<CModalWindow>("ChoicesWindow");
    // The open choices window is what holds the pause window back: in free roam the background
    // would otherwise open it.
    windows->OpenWindow("ChoicesWindow", false);
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    m_engine->SendApplicationPause(true);
    EXPECT_FALSE(windows->IsWindowOpen("PauseWindow"));
    windows->CloseWindow("ChoicesWindow");
    // No return to the foreground lies between the two messages; the pause window opens as soon as
    // the choices window is out of the way.
    m_engine->SendApplicationPause(true);
    EXPECT_TRUE(windows->IsWindowOpen("PauseWindow"));
}

TEST_F(GameMasterPauseTest, TheBackgroundTakesTheFocusAndPausesTheRumbleBothWays)
{
    BrimorTest::FakePadRumble* rumble = AddRumble();
    // Going to the background counts as losing the focus, so the cursor is shown and released
    // without a separate focus message.
    m_engine->SendApplicationPause(true);
    EXPECT_FALSE(m_master->HasFocus());
    EXPECT_TRUE(Cursor::visible);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
    EXPECT_TRUE(m_calls.Has("Ombrelytics.ApplicationPause true"));

    m_engine->SendApplicationPause(false);
    EXPECT_TRUE(m_master->HasFocus());
    EXPECT_FALSE(Cursor::visible);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
    // Returning restores focus and cursor but stops the rumbles a second time and keeps them
    // paused. Only the focus message below lets them go.
    EXPECT_TRUE(rumble->PauseRumbles()) << "held until the focus returns";
    EXPECT_EQ(rumble->calls, (std::vector<std::string>{"StopAllRumbles", "StopAllRumbles"}));

    m_engine->SendApplicationFocus(true);
    EXPECT_FALSE(rumble->PauseRumbles());
}

TEST_F(GameMasterPauseTest, LosingTheFocusMutesUnlessTheJukeboxPlaysAndRegainingItRestoresTheStoredVolume)
{
    auto* audio = AddToScene<ZaltAudioManager>("Audio");
    // 0.625 has an exact binary form, so the volume can be compared for equality after the round
    // trip.
    BrimorSettingsManager::AudioSettingsManager::SetMasterVolume(0.625f);

    m_engine->SendApplicationFocus(false);
    EXPECT_EQ(audio->masterVolume(), 0.0f);
    EXPECT_FALSE(m_master->HasFocus());
    EXPECT_TRUE(Cursor::visible);
    m_engine->SendApplicationFocus(true);
    EXPECT_EQ(audio->masterVolume(), 0.625f);
    EXPECT_TRUE(m_master->HasFocus());
    EXPECT_FALSE(Cursor::visible);

    // While the jukebox plays, losing the focus leaves the volume where it was, so music goes on
    // in the background.
    m_master->m_zenJukebox->m_zenning = true;
    m_engine->SendApplicationFocus(false);
    EXPECT_EQ(audio->masterVolume(), 0.625f);
    m_master->m_zenJukebox->m_zenning = false;
}

TEST_F(GameMasterPauseTest, TheCursorIsConfinedWhileTheUIUsesIt)
{
    auto* windows = AddToScene<CWindowManager>("WindowManager");
    windows->m_usingCursor = true;
    // The mouse state is worked out again on request from the window manager's flag. While the UI
    // uses the cursor it may move within the window, yet it stays hidden; otherwise it is locked.
    m_master->DetermineMouseState();
    EXPECT_FALSE(Cursor::visible);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Confined);
    windows->m_usingCursor = false;
    m_master->DetermineMouseState();
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
}

TEST_F(GameMasterPauseTest, ResettingTheUIClearsBacktalkEveryCauseAndTheHub)
{
    m_master->PauseGame(true, Cause::kJournal | Cause::kPoster, false);
    m_calls.Clear();
    // Only a paused game has its timelines restarted here. The second reset finds an empty set and
    // skips that step.
    m_master->ResetUI();
    EXPECT_FALSE(m_master->Paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    const std::vector<std::string> expected = {
        "BacktalkManager.ResetBacktalk",
        "TimelineManager.UpdateTimelines 0 -1 all",
        "BrimorUI.ResetUI",
    };
    EXPECT_EQ(m_calls.Only(expected), expected);

    m_calls.Clear();
    m_master->ResetUI();
    EXPECT_FALSE(m_calls.Has("TimelineManager.UpdateTimelines 0 -1 all")) << "not paused: nothing to release";
}

TEST_F(GameMasterPauseTest, ThePosterViewPausesBlurredAndTheReleaseLeavesTheModeToTheCaller)
{
    auto* controller = AddToScene<CharController>("Player");
    m_master->SetMainCharacter(controller);
    auto* follow = AddToScene<FollowCamera>("FollowCamera");
    m_master->OverrideFollowCam(follow);
    // A mode other than the poster view is set first, so that the switch, and its absence later,
    // can be told apart. The log is emptied afterwards to drop what this switch recorded.
    m_master->m_gameModeManager->SetMode(eGameMode::kDialog);
    m_calls.Clear();

    m_master->PauseAndBlur(true);
    EXPECT_EQ(m_master->pauseCauses(), Cause::kPoster);
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kPosterView);
    const std::vector<std::string> expected = {
        "CharController.ExtractPositionFromRig",
        "FollowCamera.SetTargetPlayer",
        "CameraUtils.SetMainCameraDOFActive false",
    };
    EXPECT_EQ(m_calls.Only(expected), expected);

    // The release drops the poster cause but does not bring the dialog mode back; a caller that
    // wants the former mode must set it.
    m_master->PauseAndBlur(false);
    EXPECT_FALSE(m_master->Paused());
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kPosterView);

    m_master->m_gameModeManager->SetMode(eGameMode::kDialog);
    // With false as the last argument the mode is left alone in both directions, while the pause
    // still comes and goes.
    m_master->PauseAndBlur(true, nullptr, false);
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kDialog);
    m_master->PauseAndBlur(false, nullptr, false);
    EXPECT_FALSE(m_master->Paused());
}

TEST_F(GameMasterPauseTest, ThePosterViewBlursTheMainCameraAndTheReleaseUnblursIt)
{
    m_master->PauseAndBlur(true);  // no main camera: nothing to blur, nothing breaks
    m_master->PauseAndBlur(false);

    Entity* view = Entity::Create("View", m_engine->entryScene());
    view->SetTag("MainCamera");
    view->AddComponent<Camera>();
    auto* blur = view->AddComponent<BlurEffect>();
    // Switched off beforehand, so that finding it on shows the poster view enabled it.
    blur->SetEnabled(false);

    m_master->PauseAndBlur(true);
    EXPECT_TRUE(blur->enabled());
    EXPECT_EQ(blur->blurIterations, 2);
    EXPECT_EQ(blur->downsample, 2);
    EXPECT_FLOAT_EQ(blur->blurSize, 6.5f);
    // The release just disables the effect and keeps its numbers.
    m_master->PauseAndBlur(false);
    EXPECT_FALSE(blur->enabled());
    EXPECT_FLOAT_EQ(blur->blurSize, 6.5f) << "the settings stay for the next time";
}

TEST_F(GameMasterPauseTest, TheMasterCameraIsTheLastResortMainCamera)
{
    auto* master = Entity::Create("MasterCamera", m_engine->entryScene())->AddComponent<Camera>();
    // A camera in the scene does not count by itself; it becomes the fallback once the master
    // holds it.
    EXPECT_EQ(BrimorMainCamera::main(), nullptr);
    m_master->m_masterCamera = master;
    EXPECT_EQ(BrimorMainCamera::main(), master);
    // Each camera added from here on outranks the one before: the engine's tagged camera beats the
    // master camera, and a registered camera beats the tagged one.
    Entity* tagged = Entity::Create("Tagged", m_engine->entryScene());
    tagged->SetTag("MainCamera");
    auto* engineMain = tagged->AddComponent<Camera>();
    EXPECT_EQ(BrimorMainCamera::main(), engineMain);
    auto* registered = Entity::Create("Registered", m_engine->entryScene())->AddComponent<Camera>();
    BrimorMainCamera::SetMain(registered);
    EXPECT_EQ(BrimorMainCamera::main(), registered);
    // Unregisters the camera, which belongs to this test's scene and goes away with it.
    BrimorMainCamera::SetMain(nullptr);
}
