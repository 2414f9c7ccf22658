#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/content/BundleWriter.h"
#include "engine/core/Engine.h"
#include "game/assets/SimpleBundleLoader.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UICamera.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/EpisodeSelectUI.h"
#include "frontend/PauseWindow.h"
#include "frontend/SceneSelectionWindow.h"
#include "frontend/SplashScreenWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/OmbrelUserManager.h"
#include "screens/BTTutorialWindow.h"
#include "screens/ConsequenceWindow.h"
#include "screens/DialogWindow.h"
#include "screens/FreeRoamWindow.h"
#include "screens/InteractUI.h"
#include "screens/ImageOverlayWindow.h"
#include "tests/support/OverlayCards.h"
#include "screens/JournalWindow.h"
#include "screens/SMSTabUI.h"
#include "story/SMSObject.h"
#include "screens/MobileHUDWindow.h"
#include "screens/SubtitleWindow.h"
#include "screens/TreasureMapWindow.h"
#include "story/GameStateManager.h"
#include "storydata/EpisodeObject.h"
#include "support/AllocationCounter.h"
#include "support/TestPopup.h"
#include "support/TestWindows.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/input/TapNavigation.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"

using namespace QuorvEngine;

namespace {

// A window the hub knows only by name (screens whose classes come later).
class NamedHubWindow : public CWindow
{
    QUORV_TYPE(NamedHubWindow, CWindow)
};

}  // namespace

QUORV_REGISTER_TYPE(NamedHubWindow, "Test.NamedHubWindow", CWindow) {}

// A started game master with a window manager and the in-game screens the hub routes to; the hub has
// been started, and the screens are made by each test as it needs them.
class BrimorUITest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        if (CWindowManager::Singleton() == nullptr)
            Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_windows = CWindowManager::Singleton();
        Frames(1);
        m_hub = m_master->m_brimorUI.get();
        m_modes = m_master->m_gameModeManager.get();
        OmbrelLanguage::s_useLocalization = false;
    }

    template <class T>
    T* Make()
    {
        return BrimorTest::MakeWindow<T>(m_engine->entryScene());
    }
    NamedHubWindow* MakeNamed(const char* name) { return Entity::Create(name, m_engine->entryScene())->AddComponent<NamedHubWindow>(); }

    // Every screen of the free-roam mode.
    void MakePlayWindows()
    {
        m_freeRoam = Make<FreeRoamWindow>();
        m_journal = Make<JournalWindow>();
        m_pause = Make<PauseWindow>();
        m_hud = Make<MobileHUDWindow>();
        m_consequences = Make<ConsequenceWindow>();
    }

    void StartHub()
    {
        m_hub->Start();
        ASSERT_TRUE(m_hub->initialized());
    }

    // A UI bundle with nothing the hub files.
    void WriteUIBundle(const std::string& name)
    {
        const std::string source = m_folder + "/bundle-source-" + name;
        std::filesystem::create_directories(source);
        std::ofstream(source + "/note.txt") << name;
        std::string error;
        ASSERT_TRUE(BrimorContent::PackFolder(source, m_folder + "/StreamingAssets/Bundles/UI/" + name + ".bytes", error)) << error;
    }

    void Serve()
    {
        for (int32_t i = 0; i < 100 && SimpleBundleLoader::Instance()->HasState(SimpleBundleLoader::OperationState::kRunning); ++i)
            Frames(1);
        Frames(1);
    }

    bool IsOpen(std::string_view name) const { return m_windows->IsWindowOpen(name); }

    void SetEpisode(const char* name)
    {
        m_episode = std::make_unique<BrimorData::EpisodeObject>();
        m_episode->nodeName = name;
        m_master->m_gameDataManager->currentEpisode = m_episode.get();
    }

    GameMaster* m_master = nullptr;
    CWindowManager* m_windows = nullptr;
    BrimorUI* m_hub = nullptr;
    GameModeManager* m_modes = nullptr;
    FreeRoamWindow* m_freeRoam = nullptr;
    JournalWindow* m_journal = nullptr;
    PauseWindow* m_pause = nullptr;
    MobileHUDWindow* m_hud = nullptr;
    ConsequenceWindow* m_consequences = nullptr;
    std::unique_ptr<BrimorData::EpisodeObject> m_episode;
};

TEST_F(BrimorUITest, ModeChangesOpenAndCloseTheWindowsOfEachMode)
{
    MakePlayWindows();
    auto* menu = Make<MainMenuWindow>();
    StartHub();

    // Free roam opens its window and the touch HUD, told the mode.
    m_modes->SetMode(eGameMode::kFreeRoam);
    EXPECT_TRUE(IsOpen("FreeRoamWindow"));
    EXPECT_TRUE(IsOpen("MobileHUDWindow"));
    EXPECT_EQ(m_hud->m_mode, eGameMode::kFreeRoam);

    // Idle frames run the auto-pause timer in free roam; the hub's step allocates nothing.
    Frames(3);
    EXPECT_GT(m_hub->autoPauseTimer().TimeElapsed(), 0.0f);
    {
        CallRecorder::Install(nullptr);  // the call log's own records aside
        BrimorTest::AllocationCounter counter;
        m_hub->Update();
        EXPECT_EQ(counter.count(), 0);
    }

    // The main menu after a video opens nothing extra, yet the HUD closes and the timer restarts.
    m_modes->SetMode(eGameMode::kVideo);
    EXPECT_FALSE(IsOpen("FreeRoamWindow"));
    EXPECT_FALSE(IsOpen("MobileHUDWindow"));
    m_modes->SetMode(eGameMode::kFreeRoam);
    Frames(2);
    ASSERT_TRUE(IsOpen("MobileHUDWindow"));
    ASSERT_GT(m_hub->autoPauseTimer().TimeElapsed(), 0.0f);
    m_hub->ModeChanged(eGameMode::kMainMenu, eGameMode::kVideo);
    EXPECT_FALSE(IsOpen("MainMenuWindow"));
    EXPECT_FALSE(IsOpen("MobileHUDWindow"));
    EXPECT_EQ(m_hub->autoPauseTimer().TimeElapsed(), 0.0f);
    EXPECT_TRUE(m_hub->autoPauseTimer().Running());

    // From any other mode the main menu opens, and leaving it closes it.
    m_hub->ModeChanged(eGameMode::kMainMenu, eGameMode::kLoading);
    EXPECT_TRUE(IsOpen("MainMenuWindow"));
    m_hub->ModeChanged(eGameMode::kLoading, eGameMode::kMainMenu);
    EXPECT_FALSE(menu->entity()->activeSelf());
}

TEST_F(BrimorUITest, FreeRoamKeepsTheJournalOnTopAndResetUIReopensWithoutClosing)
{
    MakePlayWindows();
    StartHub();
    m_windows->OpenWindow("JournalWindow", false);
    m_modes->SetMode(eGameMode::kFreeRoam);
    EXPECT_TRUE(IsOpen("FreeRoamWindow"));
    EXPECT_GT(m_journal->DisplayDepth(), m_freeRoam->DisplayDepth());

    // The reset drops every window set and opens the mode's windows again; nothing is closed by the
    // mode change itself, so free look stays as it was.
    FreeRoamWindow::s_isFreeLook = true;
    int cleared = 0;
    TapNavigation::s_onClearWaypoint.Subscribe(this, [&] { ++cleared; });
    m_hub->ResetUI();
    TapNavigation::s_onClearWaypoint.Unsubscribe(this);
    EXPECT_TRUE(IsOpen("FreeRoamWindow"));
    EXPECT_TRUE(FreeRoamWindow::s_isFreeLook);
    EXPECT_EQ(m_windows->WindowSetCount(), 1u);
    EXPECT_EQ(cleared, 1) << "the waypoint marker is cleared";
}

TEST_F(BrimorUITest, ThePauseInputAndTheIdleTimerOpenThePauseWindow)
{
    MakePlayWindows();
    StartHub();

    // In a cutscene the pause input opens the pause window, but idle time never does.
    m_modes->SetMode(eGameMode::kCutscene);
    Frames(12, 30.0f);
    EXPECT_FALSE(IsOpen("PauseWindow"));
    Input::script().KeyPress(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(IsOpen("PauseWindow"));
    m_windows->CloseWindow("PauseWindow");
    Input::script().KeyRelease(KeyCode::Escape);
    Frames(1);

    // In free roam 300 s without input opens it.
    m_modes->SetMode(eGameMode::kFreeRoam);
    Frames(9, 30.0f);
    EXPECT_FALSE(IsOpen("PauseWindow"));
    Frames(2, 30.0f);
    EXPECT_TRUE(IsOpen("PauseWindow"));
    m_windows->CloseWindow("PauseWindow");

    // A held key keeps the timer at zero.
    Input::script().KeyPress(KeyCode::A);
    Frames(20, 30.0f);
    EXPECT_EQ(m_hub->autoPauseTimer().TimeElapsed(), 0.0f);
    EXPECT_FALSE(IsOpen("PauseWindow"));
    Input::script().KeyRelease(KeyCode::A);
    Frames(1);
    // So does a movement axis off its rest, here from a touch stick.
    ASSERT_NE(JoystickInputManager::Singleton(), nullptr);
    BrimorTest::FakeThumbstick stick(eJoystickKey::kLeftStickX, eJoystickKey::kLeftStickY);
    stick.m_horizontal = 0.5f;
    JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&stick);
    Frames(20, 30.0f);
    EXPECT_EQ(m_hub->autoPauseTimer().TimeElapsed(), 0.0f);
    EXPECT_FALSE(IsOpen("PauseWindow"));
    JoystickInputManager::Singleton()->UnregisterDigitalThumbstick(&stick);

    // With the journal open neither the input nor the timer opens the pause window.
    m_windows->OpenWindow("JournalWindow", false);
    Input::script().KeyPress(KeyCode::Escape);
    Frames(12, 30.0f);
    EXPECT_FALSE(IsOpen("PauseWindow"));
}

TEST_F(BrimorUITest, TheJournalOpensOnWhatWaitsOrTheMapFromEpisodeFour)
{
    MakePlayWindows();
    Make<TreasureMapWindow>();
    StartHub();
    m_modes->SetMode(eGameMode::kFreeRoam);
    BrimorTest::CallLog calls;

    // A text-message notification in free roam takes the journal to its message tab, even when a
    // diary page was asked for.
    SetEpisode("E1");
    m_freeRoam->ShowSMSNotification("merrow");
    m_hub->OpenJournal("E1_Diary_Bus");
    EXPECT_TRUE(IsOpen("JournalWindow"));
    EXPECT_EQ(m_journal->m_currentTab, JournalWindow::eJournalTab::kSMS);
    EXPECT_FALSE(m_freeRoam->SMSNotificationShowing());
    EXPECT_FALSE(calls.Has("DiaryTabUI.SetCurrentPageFromDataScriptName E1_Diary_Bus"));

    // Asking again while it is open changes nothing; closed, the diary page is turned to.
    m_hub->OpenJournal("E1_Diary_Bus");
    EXPECT_EQ(m_journal->m_currentTab, JournalWindow::eJournalTab::kSMS);
    m_windows->CloseWindow("JournalWindow");
    m_hub->OpenJournal("E1_Diary_Bus");
    EXPECT_TRUE(calls.Has("JournalWindow.SetCurrentTab kDiary"));
    EXPECT_TRUE(calls.Has("DiaryTabUI.SetCurrentPageFromDataScriptName E1_Diary_Bus"));
    // A diary without pages to show hands over to the people tab at once.
    EXPECT_EQ(m_journal->m_currentTab, JournalWindow::eJournalTab::kPeople);

    // Opening to the messages while the journal is open changes neither the tab nor the flag.
    m_hub->OpenJournalToSMS();
    EXPECT_EQ(m_journal->m_currentTab, JournalWindow::eJournalTab::kPeople);
    EXPECT_FALSE(m_journal->m_forceToSMS);
    EXPECT_FALSE(m_journal->a_viewingSMS);
    m_windows->CloseWindow("JournalWindow");
    // The opening takes the flag up: the message tab counts as viewed.
    m_hub->OpenJournalToSMS();
    EXPECT_FALSE(m_journal->m_forceToSMS);
    EXPECT_TRUE(m_journal->a_viewingSMS);
    EXPECT_EQ(m_journal->m_currentTab, JournalWindow::eJournalTab::kSMS);
    m_windows->CloseWindow("JournalWindow");

    // From episode 4 the map opens when it was found, else only the notice; never the journal.
    SetEpisode("E4");
    m_hub->OpenJournal({});
    EXPECT_FALSE(IsOpen("JournalWindow"));
    EXPECT_FALSE(IsOpen("TreasureMapWindow"));
    EXPECT_TRUE(m_consequences->m_mapNotAvailableShowing);
    m_master->m_gameStateManager->GetCurrentModel()->SetFlag("journal_foundmap", true);
    m_freeRoam->ShowGraffitiAlertNotification();
    m_hub->OpenJournal({});
    EXPECT_TRUE(IsOpen("TreasureMapWindow"));
    EXPECT_FALSE(IsOpen("JournalWindow"));
    EXPECT_FALSE(m_freeRoam->GraffitiAlertShowing());
}

TEST_F(BrimorUITest, TheJournalInputOpensTheJournalOnlyOutsideThePause)
{
    MakePlayWindows();
    StartHub();
    SetEpisode("E2");
    m_modes->SetMode(eGameMode::kDialog);
    m_windows->OpenWindow("PauseWindow", false);
    Input::script().KeyPress(KeyCode::Tab);
    Frames(1);
    EXPECT_FALSE(IsOpen("JournalWindow"));
    Input::script().KeyRelease(KeyCode::Tab);
    Frames(1);
    m_windows->CloseWindow("PauseWindow");
    Input::script().KeyPress(KeyCode::Tab);
    Frames(1);
    EXPECT_TRUE(IsOpen("JournalWindow"));
}

TEST_F(BrimorUITest, ATextMessageIsMarkedOnceWhetherOrNotItsNoticeShows)
{
    MakePlayWindows();
    StartHub();
    // Two delivered threads as the text-message tab files them.
    PlotloomData::SMSObject merrow;
    merrow.nodeName = "E1_SMS_Merrow";
    merrow.contact = "MERROW";
    PlotloomData::SMSObject oskar;
    oskar.nodeName = "E1_SMS_Oskar";
    oskar.contact = "Oskar";
    SMSTabUI::s_smsByContact["merrow"].try_emplace("e1_sms_merrow", &merrow);
    SMSTabUI::s_smsByContact["oskar"].try_emplace("e1_sms_oskar", &oskar);

    m_hub->ShowSMSNotification("e1_sms_merrow", true);
    EXPECT_EQ(m_journal->SMSTab()->m_newSMS, &merrow);
    EXPECT_TRUE(merrow.ShouldShow());
    EXPECT_FALSE(m_freeRoam->SMSNotificationShowing());
    m_hub->ShowSMSNotification("E1_SMS_Merrow", false);
    EXPECT_FALSE(m_freeRoam->SMSNotificationShowing());

    m_hub->ShowSMSNotification("E1_SMS_Oskar", false);
    // The free-roam window is closed: the notice waits for its opening.
    EXPECT_FALSE(m_freeRoam->SMSNotificationShowing());
    EXPECT_TRUE(m_freeRoam->m_shouldShowSMS);
    EXPECT_EQ(m_freeRoam->m_smsSender, "Oskar");
    // An unknown message shows nothing.
    m_freeRoam->HideSMSNotification(false);
    m_hub->ShowSMSNotification("E9_SMS_Nobody", false);
    EXPECT_FALSE(m_freeRoam->SMSNotificationShowing());
    SMSTabUI::ClearStore();
}

TEST_F(BrimorUITest, TheCharacterUIFollowsTheEpisodeAndTheMenuUIStaysForTheJukebox)
{
    for (const char* name : {"quennaui", "tolviui", "mainmenuui"})
        WriteUIBundle(name);
    StartHub();
    UIBundleManager& bundles = m_hub->bundleManager();
    using Status = UIBundleManager::UIBundle::eUIBundleStatus;
    Serve();
    ASSERT_EQ(bundles.BundleStatus("mainmenuui"), Status::kLoaded);

    SetEpisode("E3");
    m_hub->LoadLevelUI();
    Serve();
    EXPECT_EQ(bundles.BundleStatus("quennaui"), Status::kLoaded);
    EXPECT_EQ(bundles.BundleStatus("mainmenuui"), Status::kNone);

    // Episode 4 unloads the first character's UI before it asks for the second's; in jukebox mode the
    // menu UI stays.
    m_hub->LoadMainMenuUI();
    Serve();
    SetEpisode("E4");
    m_modes->zenJukeboxMode = true;
    BrimorTest::CallLog calls;
    m_hub->LoadLevelUI();
    EXPECT_EQ(bundles.BundleStatus("quennaui"), Status::kNone);
    Serve();
    EXPECT_EQ(bundles.BundleStatus("tolviui"), Status::kLoaded);
    EXPECT_EQ(bundles.BundleStatus("mainmenuui"), Status::kLoaded);
    EXPECT_FALSE(calls.Has("BrimorUI.UnloadMainMenuUI"));
}

TEST_F(BrimorUITest, AGamePadLostWhileLoadingWaitsThenPausesWithThePopup)
{
    MakePlayWindows();
    auto* loading = Make<LoadingWindow>();
    StartHub();
    CUIManager::Create(false);
    ASSERT_NE(CUIManager::Instance(), nullptr);
    BrimorTest::MakePopup(m_engine->entryScene());
    Frames(1);
    m_modes->SetMode(eGameMode::kFreeRoam);
    m_windows->OpenWindow(loading, false);

    m_hub->ControllerPause();
    EXPECT_TRUE(m_hub->ControllerDisconnected());
    EXPECT_TRUE(m_hub->controllerPauseRoutineRunning());
    Frames(4);
    EXPECT_FALSE(IsOpen("PauseWindow"));
    EXPECT_FALSE(CUIManager::Instance()->IsModalActive());

    // Once the loading window closes, the next check (at most two frames on) pauses.
    m_windows->CloseWindow(loading);
    Frames(2);
    EXPECT_TRUE(IsOpen("PauseWindow"));
    EXPECT_TRUE(m_hub->ControllerOpenedPause());
    EXPECT_FALSE(m_hub->controllerPauseRoutineRunning());
    EXPECT_TRUE(SplashScreenWindow::s_SplashPaused);
    const std::optional<CUIManager::PopupContent> shown = CUIManager::Instance()->shownPopup();
    ASSERT_TRUE(shown.has_value());
    const CUIManager::PopupContent& popup = *shown;
    EXPECT_EQ(popup.title, "Controller Disconnected!");
    EXPECT_EQ(popup.message, "The controller has been disconnected. Please reconnect it to continue.");
    EXPECT_EQ(popup.button1, "Continue");
    EXPECT_EQ(popup.input1, eGameInput::kMenuSelect);

    // The popup's button ends it.
    popup.action1();
    EXPECT_FALSE(m_hub->ControllerDisconnected());
    EXPECT_FALSE(m_hub->ControllerOpenedPause());
    EXPECT_FALSE(SplashScreenWindow::s_SplashPaused);

    // With the pause window open already the loss does not claim it.
    m_hub->ControllerPause();
    EXPECT_FALSE(m_hub->ControllerOpenedPause());
    EXPECT_TRUE(m_hub->ControllerDisconnected());
}

TEST_F(BrimorUITest, TheFirstEpisodeShowsTheConsequenceCardForTenSecondsBeforePlay)
{
    auto* overlay = Make<ImageOverlayWindow>();
    BrimorTest::GiveCards(overlay);
    auto* loading = Make<LoadingWindow>();
    m_windows->OpenWindow(loading, false);
    m_hub->EpisodeStarted();
    EXPECT_TRUE(BrimorTest::Showing(overlay->m_consequences.get()));
    EXPECT_EQ(BrimorTest::FadeTime(overlay->m_consequences.get()), 0.5f);
    Frames(9, 1.0f);
    EXPECT_TRUE(IsOpen("LoadingWindow"));
    Frames(2, 1.0f);
    EXPECT_FALSE(IsOpen("LoadingWindow"));
    EXPECT_FALSE(BrimorTest::Showing(overlay->m_consequences.get()));

    // Held behind a user prompt, nothing happens.
    overlay->ResetWindow();
    OmbrelUserManager::s_blockingUserForPrompt = true;
    m_hub->EpisodeStarted();
    EXPECT_FALSE(BrimorTest::Showing(overlay->m_consequences.get()));
    OmbrelUserManager::s_blockingUserForPrompt = false;
}

// A change of the user's data rebuilds the scene-selection window on the episode that was current,
// which stays current.
TEST_F(BrimorUITest, AUserDataChangeRebuildsTheEpisodeListOnTheCurrentEpisode)
{
    auto* selection = Make<SceneSelectionWindow>();
    Entity* list = Entity::Create("Episodes", m_engine->entryScene());
    list->transform()->SetParent(selection->transform(), false);
    selection->m_episodeSelect = list->AddComponent<EpisodeSelectUI>();
    StartHub();
    SetEpisode("E1");
    BrimorTest::CallLog calls;
    m_hub->ResetWindowsForUserDataChange();
    EXPECT_EQ(m_master->m_gameDataManager->currentEpisode, m_episode.get());
    EXPECT_EQ(selection->m_selectedEpisode, m_episode.get());
    EXPECT_EQ(calls.Only({"SceneSelectionWindow.SetEpisode none", "SceneSelectionWindow.SetEpisode E1"}),
              (std::vector<std::string>{"SceneSelectionWindow.SetEpisode none", "SceneSelectionWindow.SetEpisode E1"}));
}

TEST_F(BrimorUITest, TheFadeIsOpaqueBlackUnderTheBlackScreenOverride)
{
    BrimorTest::CallLog calls;
    m_hub->UpdateFade(0.25f, Color(1.0f, 0.5f, 0.0f, 1.0f));
    m_master->m_overrideBlackScreen = true;
    m_hub->UpdateFade(0.25f, Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(calls.Only({"BrimorUI.UpdateFade 0.25 (1 0.5 0 1)", "BrimorUI.UpdateFade 1 (0 0 0 1)"}),
              (std::vector<std::string>{"BrimorUI.UpdateFade 0.25 (1 0.5 0 1)", "BrimorUI.UpdateFade 1 (0 0 0 1)"}));
}

TEST_F(BrimorUITest, TheProfileLabelShowsTheUserOrTheMissingProfileNotice)
{
    Make<MainMenuWindow>();
    BrimorTest::CallLog calls;
    OmbrelUserManager::m_userFuncBlocked = true;
    m_hub->SetupPlayerProfileDisplay();
    EXPECT_EQ(MainMenuWindow::s_profileLabelText, "No Profile Signed In");
    EXPECT_EQ(MainMenuWindow::s_profileLabelKey, "GLOBAL_CODE_PROFILEMISSINGMSG");
    EXPECT_TRUE(calls.Has("MainMenuWindow.UpdateProfileName No Profile Signed In"));

    OmbrelUserManager::m_userFuncBlocked = false;
    if (!OmbrelUserManager::s_currentUser)
        OmbrelUserManager::s_currentUser = std::make_unique<OmbrelCurrentUserData>();
    OmbrelUserManager::s_currentUser->m_isSignedIn = true;
    OmbrelUserManager::s_currentUser->m_abstractedUserName = "Ysolde";
    OmbrelUserManager::onUserChanged.Invoke();
    EXPECT_EQ(MainMenuWindow::s_profileLabelText, "Ysolde");
    EXPECT_EQ(MainMenuWindow::s_profileLabelKey, "");
}

TEST_F(BrimorUITest, RoutedCallsReachTheirScreensAndSkipMissingOnes)
{
    // Nothing registered: every routed call is dropped without a crash.
    StartHub();
    m_hub->SetSubtitle(nullptr, 0);
    m_hub->ClearSubtitles();
    m_hub->ShowBurnerNotification();
    m_hub->HideBurnerNotification();
    m_hub->ShowSMSNotification("E1_SMS_Merrow", false);
    m_hub->ShowmGraffitiAlertNotification();
    m_hub->ShowInteractToLeave(true, "Leave", "KEY", "sheet", nullptr);
    m_hub->ShowBTTutorialStep(BrimorData::TimelineEvents::eBTTutorialStep::kNone);
    m_hub->ShowNextBTTutorialStep();
    m_hub->EndBTTutorialStep();
    m_hub->ResetBTTutorial();
    m_hub->MajorChoiceStarted();
    m_hub->MajorChoiceMade();
    m_hub->MinorChoiceMade();
    m_hub->NewDialogAvailable("hello");
    m_hub->SaveStarted();
    m_hub->SaveFinished();
    m_hub->OpenJournal("page");
    m_hub->OpenJournalToSMS();
    m_hub->ResetUI();
    m_hub->ResetWindowsForUserDataChange();
    m_hub->ControllerUnpause();
    EXPECT_FALSE(m_hub->InteractActive());
    EXPECT_EQ(m_hub->BurnerWindow(), nullptr);

    // Registered, each screen gets its call.
    MakePlayWindows();
    auto* tutorial = Make<BTTutorialWindow>();
    auto* dialog = Make<DialogWindow>();
    Make<SubtitleWindow>();
    BrimorTest::CallLog calls;
    m_hub->ShowBTTutorialStep(static_cast<BrimorData::TimelineEvents::eBTTutorialStep>(3));
    EXPECT_EQ(static_cast<int32_t>(tutorial->m_currentStep), 3);
    m_hub->ResetBTTutorial();
    EXPECT_EQ(tutorial->m_currentStep, BrimorData::TimelineEvents::eBTTutorialStep::kNone);
    m_hub->SaveStarted();
    m_hub->SaveStarted();
    EXPECT_EQ(calls.Count("ConsequenceWindow.SaveStarted"), 1u);
    m_hub->NewDialogAvailable("A new talk");
    EXPECT_EQ(m_consequences->m_lastDialogMessage, "A new talk");
    m_hub->SetDialogChoices(nullptr);
    EXPECT_TRUE(IsOpen("DialogWindow"));
    EXPECT_TRUE(calls.Has("DialogWindow.SetupChoices none"));
    EXPECT_EQ(dialog->m_lastChoice, nullptr);
    m_hub->ClearSubtitles();
    EXPECT_TRUE(calls.Has("SubtitleWindow.ClearSubtitles"));

    // The interact prompt counts only while the free-roam window is up.
    m_freeRoam->m_interactUI->entity()->SetActive(true);
    EXPECT_FALSE(m_hub->InteractActive());
    m_windows->OpenWindow("FreeRoamWindow", false);
    EXPECT_TRUE(m_hub->InteractActive());
}

TEST_F(BrimorUITest, TheViewOverlayOpensOnceAndTheSplashWaitsForAUser)
{
    MakeNamed("OverlayCookie");
    MakeNamed("SplashScreenWindow");
    m_hub->EnableViewCookie();
    m_hub->EnableViewCookie();
    EXPECT_TRUE(IsOpen("OverlayCookie"));
    EXPECT_TRUE(m_hub->viewCookieActive());
    m_hub->DisableViewCookie();
    EXPECT_FALSE(IsOpen("OverlayCookie"));

    // Without a user the splash screen waits for the first user change, then opens once.
    OmbrelUserManager::m_userFuncBlocked = false;
    OmbrelUserManager::s_currentUser.reset();
    StartHub();
    if (!OmbrelUserManager::HasValidUser())
    {
        EXPECT_FALSE(IsOpen("SplashScreenWindow"));
        OmbrelUserManager::onUserChanged.Invoke();
    }
    EXPECT_TRUE(IsOpen("SplashScreenWindow"));
}
