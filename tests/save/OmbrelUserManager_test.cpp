/*
 * Checks the static user manager in two settings: a table of short cases on the save-system
 * fixture, and whole profile changes stepped frame by frame on a running level. The tests steer it
 * through its static fields: they give the loaded data a user name, call a refresh, answer the
 * popup by running its stored action, and watch the reset and the return to the title. Because
 * those fields outlive a single case, the table loop resets and initializes the manager before
 * each one. Platform errors and recorded calls serve as evidence that a step ran.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/EpisodeSelectUI.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/master/GameModeManager.h"
#include "online/NetworkManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "tests/game/master/LevelPlayFixture.h"
#include "tests/save/SaveSystemFixture.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

namespace {

using User = OmbrelUserManager;

class OmbrelUserManagerTest : public BrimorTest::SaveSystemFixture
{
protected:
    void TearDown() override
    {
        // The throttle case installs a clock that reads one of its local variables. Dropping it
        // before the base teardown makes sure that nothing run there can call into a variable that
        // is gone.
        QuorvEngine::Time::SetClock(nullptr);
        SaveSystemFixture::TearDown();
    }

    template <class T>
    T* AddToScene(const std::string& name)
    {
        return QuorvEngine::Entity::Create(name, m_engine->entryScene())->AddComponent<T>();
    }

    std::string PopupTitle() const
    {
        // Without a UI manager or an open popup the result is an empty string, so a missing prompt
        // fails the title comparison instead of dereferencing null.
        const CUIManager* ui = CUIManager::Instance();
        return ui != nullptr && ui->IsModalActive() ? ui->shownPopup()->title : std::string();
    }
};

TEST_F(OmbrelUserManagerTest, EdgeCases)
{
    // The name becomes the trace printed with a failure. The check is a closure over the fixture,
    // and an ASSERT inside it returns from that closure alone, so the cases after it still run.
    struct Case
    {
        const char* name;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"no valid user before Initialize, nor while user functions are blocked",
         [&] {
             // The loop has already initialized the manager, so this second reset is what gives
             // the state before Initialize.
             User::ResetForTests();
             EXPECT_FALSE(User::HasValidUser());
             EXPECT_EQ(User::s_currentDataUser, "\\\"");
             EXPECT_EQ(User::s_currentDataUser.size(), 2u);
             // The start value lies well outside the 0.1 s throttle: a first refresh at time 0
             // comes 10 s after it and is let through.
             EXPECT_EQ(User::s_refreshLastCallTime, -10.0f);
             User::Initialize();
             EXPECT_TRUE(User::HasValidUser());
             EXPECT_EQ(User::s_currentDataUser, "") << "the user's data is loaded, under the empty name";
             ASSERT_NE(User::s_prevUser, nullptr);
             EXPECT_TRUE(User::s_currentUser->Equals(User::s_prevUser.get()));
             // The user record stays signed in here, so the flag alone is what turns the answer to
             // false.
             User::m_userFuncBlocked = true;
             EXPECT_TRUE(User::s_currentUser->m_isSignedIn);
             EXPECT_FALSE(User::HasValidUser());
         }},
        {"a sign-in request before Initialize or while a sign-in prompt is open does nothing",
         [&] {
             User::ResetForTests();
             // The blocked flag serves as a probe. A request that goes through clears it, as the
             // last call of this case shows, so finding it still set means that the request
             // returned early.
             User::m_userFuncBlocked = true;
             User::RequestSignIn(false, false);
             EXPECT_TRUE(User::m_userFuncBlocked);
             User::Initialize();
             User::m_userFuncBlocked = true;
             // The flag stands for an open prompt. The calls before and after it is lowered have
             // the same arguments, so the flag is the only thing that can change the outcome.
             User::s_requestingSignIn = true;
             User::RequestSignIn(false, true);
             EXPECT_TRUE(User::m_userFuncBlocked);
             User::s_requestingSignIn = false;
             User::RequestSignIn(false, true);
             EXPECT_FALSE(User::m_userFuncBlocked);
         }},
        {"a refresh for the user whose data is loaded returns at once",
         [&] {
             // The output recorder belongs to the fixture and is shared by the cases, so it is
             // emptied before an error's absence is taken as proof. The full reset logs an error
             // on this platform, which tells whether the refresh got that far.
             m_output.Clear();
             User::RefreshUserInformation(false, false, false, false);
             EXPECT_FALSE(m_output.HasError("PerformFullReset"));
             // The start value names no user: the refresh goes on and resets the user's data.
             User::s_currentDataUser = "\\\"";
             User::RefreshUserInformation(false, false, false, false);
             EXPECT_TRUE(m_output.HasError("GameDataSaveManager.PerformFullReset has not been implemented on this platform"));
             EXPECT_EQ(User::s_currentDataUser, "");
             EXPECT_FALSE(User::s_waitingForUserRefresh);
         }},
        {"parameterless refreshes closer than 0.1 s of real time: the later is ignored",
         [&] {
             // The clock reads this variable by reference, so assigning to it moves real time
             // without waiting.
             double now = 0.0;
             QuorvEngine::Time::SetClock([&now] { return now; });
             User::RefreshUserInformation();
             EXPECT_EQ(User::s_refreshLastCallTime, 0.0f) << "the first is never ignored";
             now = 100.0;
             User::RefreshUserInformation();
             now = 100.05;
             User::RefreshUserInformation();
             // The call at 100.05 comes 0.05 s after the one at 100.0 and is dropped, and the
             // stored time does not move. The call at 100.2 is 0.2 s after the stored time and
             // passes.
             EXPECT_EQ(User::s_refreshLastCallTime, 100.0f);
             now = 100.2;
             User::RefreshUserInformation();
             // 100.2 has no exact binary form and goes from double to float on the way, so this
             // comparison allows for rounding while the whole numbers above do not need it.
             EXPECT_FLOAT_EQ(User::s_refreshLastCallTime, 100.2f);
             // The clock must go before this closure ends, since the variable it reads ends with
             // it.
             QuorvEngine::Time::SetClock(nullptr);
         }},
        {"a failed sign-in asks, with the literal texts when localisation is off",
         [&] {
             User::s_prevUser.reset();
             User::s_currentUser->m_isSignedIn = false;
             // The loaded name has to differ from the current user's, or the refresh would return
             // before it gets to the sign-in question.
             User::s_currentDataUser = "Wren";
             OmbrelLanguage::s_useLocalization = false;
             User::RefreshUserInformation(false, true, true, false);
             // The switch is a static of the language class, so it is put back right after the
             // call that needs it off and before a later case looks up a text.
             OmbrelLanguage::s_useLocalization = true;
             EXPECT_TRUE(User::s_requestingSignIn);
             ASSERT_EQ(PopupTitle(), "Sign In Failed");
             // Copied by value, because the popup is closed below before its second action is run
             // from the copy.
             const CUIManager::PopupContent popup = *CUIManager::Instance()->shownPopup();
             // A reverse search limited to position 0 can only match at the start, so this tests
             // for a prefix and leaves the rest of the message free.
             EXPECT_EQ(popup.message.rfind("No valid profile was selected.", 0), 0u);
             EXPECT_EQ(popup.message.find("main menu"), std::string::npos) << "no previous user: the first message";
             EXPECT_EQ((std::vector<std::string>{popup.button1, popup.button2}), (std::vector<std::string>{"Yes", "No"}));
             // No: nothing on this platform, the request stays open.
             CUIManager::Instance()->DisablePopup();
             popup.action2();
             EXPECT_TRUE(User::s_requestingSignIn);
         }},
        {"going on without a profile at the very first prompt: defaults, saving blocked, no return to the menu",
         [&] {
             // A missing previous user is what marks this as the very first prompt.
             User::s_prevUser.reset();
             // The mode is set by hand so that finding it unchanged at the end shows that no
             // return to the menu was begun.
             m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
             OmbrelPrefs::WriteString("UserTestKey", "mine");
             m_recorded.clear();
             User::ConfirmNoSignIn();
             EXPECT_TRUE(OmbrelPrefs::s_prefsInitialized);
             // The key was written just before the call, so its absence shows that the store went
             // back to its defaults and was not merely marked as ready.
             EXPECT_FALSE(OmbrelPrefs::HasStringKey("UserTestKey"));
             EXPECT_EQ(User::s_currentUser->m_abstractedUserName, "Not Signed In");
             EXPECT_FALSE(User::s_currentUser->m_isSignedIn);
             EXPECT_TRUE(User::m_userFuncBlocked);
             EXPECT_TRUE(GameDataSaveManager::s_SaveFunctionsBlocked);
             EXPECT_FALSE(User::HasValidUser());
             EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kFreeRoam);
             EXPECT_FALSE(Recorded("PlotloomClient.ShowLoading"));
             EXPECT_FALSE(User::s_waitingForUserRefresh);
             EXPECT_EQ(User::s_currentDataUser, "Not Signed In");
             // This block belongs to the save manager and not to the user manager, so the case
             // that caused it lifts it for the cases that follow.
             GameDataSaveManager::s_SaveFunctionsBlocked = false;
         }},
        {"only Online counts as online for the menus",
         [&] {
             AddToScene<CWindowManager>("UI");
             MainMenuWindow* mainMenu = AddToScene<MainMenuWindow>(std::string(MainMenuWindow::c_windowName));
             // The menu parts are added to the windows' own entities and linked by hand, as these
             // windows are built from nothing but their components.
             mainMenu->m_mainMenu = mainMenu->entity()->AddComponent<MainMenuUI>();
             SceneSelectionWindow* scenes = AddToScene<SceneSelectionWindow>(std::string(SceneSelectionWindow::c_windowName));
             scenes->m_episodeSelect = scenes->entity()->AddComponent<EpisodeSelectUI>();
             NetworkManager& network = *m_master->m_networkManager;
             // Both values of each call are listed. With only the expected value in the filter, a
             // call with the wrong one would be dropped unseen instead of failing the comparison.
             const std::vector<std::string> presentation = {"MainMenuUI.UseDefaultInfoCastText true",
                                                            "MainMenuUI.UseDefaultInfoCastText false",
                                                            "SceneSelectionWindow.SetChoicesVisible true",
                                                            "SceneSelectionWindow.SetChoicesVisible false",
                                                            "EpisodeSelectUI.SetOnlineButtonsEnabled true",
                                                            "EpisodeSelectUI.SetOnlineButtonsEnabled false"};
             auto shown = [&] {
                 std::vector<std::string> calls;
                 for (const std::string& call : m_recorded)
                     if (std::find(presentation.begin(), presentation.end(), call) != presentation.end())
                         calls.push_back(call);
                 // Emptying the recorder after reading it makes each comparison cover just the
                 // calls made since the one before.
                 m_recorded.clear();
                 return calls;
             };
             const std::vector<std::string> offline = {"MainMenuUI.UseDefaultInfoCastText true", "SceneSelectionWindow.SetChoicesVisible false",
                                                       "EpisodeSelectUI.SetOnlineButtonsEnabled false"};
             const std::vector<std::string> online = {"MainMenuUI.UseDefaultInfoCastText false", "SceneSelectionWindow.SetChoicesVisible true",
                                                      "EpisodeSelectUI.SetOnlineButtonsEnabled true"};
             m_recorded.clear();
             // A mobile carrier connection gives the same menu calls as being offline.
             network.RespondToOnlineStateChanged(NetworkManager::NetworkState::OnlineMobileCarrier);
             EXPECT_EQ(shown(), offline);
             network.RespondToOnlineStateChanged(NetworkManager::NetworkState::Online);
             EXPECT_EQ(shown(), online);
             // The network is still Online at this point, so the offline result below comes from
             // the age restriction alone. Setting the field announces nothing, hence the explicit
             // update.
             User::s_isAgeRestricted = true;
             User::UpdateUIForBlockNetwork();
             EXPECT_EQ(shown(), offline);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly initialized manager with no popup left open by the case
        // before it. The scene, the master and the recorders are not renewed, so a case that
        // depends on them clears or restores them itself.
        User::ResetForTests();
        User::Initialize();
        CUIManager::Instance()->DisablePopup();
        c.check();
    }
}

TEST_F(OmbrelUserManagerTest, UserRecordsAreEqualOnlyForTheSameSignInAndName)
{
    OmbrelCurrentUserData a;
    OmbrelCurrentUserData b;
    // The subclass adds no members, so when the comparison fails only the type can be the reason.
    class OtherUser : public OmbrelCurrentUserData
    {
    };
    OtherUser other;
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_TRUE(m_output.HasWarning("OmbrelCurrentUserData.Equals() is not fully implemented for this platform!"));
    b.m_isSignedIn = true;
    EXPECT_FALSE(a.Equals(&b));
    // Refilling b from a takes back the sign-in set above, so that the name is the difference
    // under test next.
    b.CreateFromCurrentUser(&a);
    b.m_abstractedUserName = "Wren";
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(&other)) << "a record of another type";
    b.m_isSignedIn = true;
    // A null source clears the sign-in but does not touch the name, so the record must not be
    // taken for a blank one afterwards.
    b.CreateFromCurrentUser(nullptr);
    EXPECT_FALSE(b.m_isSignedIn);
    EXPECT_EQ(b.m_abstractedUserName, "Wren") << "no record: the name stays";
}

}  // namespace

namespace {

class ProfileChangeTest : public BrimorTest::LevelPlayFixture
{
protected:
    void SetUp() override
    {
        LevelPlayFixture::SetUp();
        // The popup is placed in the engine's entry scene, so the base fixture has to be set up
        // first.
        BrimorTest::MakePopup(m_engine->entryScene());
    }

    // Consecutive repeats folded into one.
    static std::vector<std::string> Folded(std::vector<std::string> calls)
    {
        // Only neighbours are folded: A A B A becomes A B A. A call that comes back later stays
        // visible, and the order is kept.
        calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
        return calls;
    }
};

TEST_F(ProfileChangeTest, AChangedProfileIsHeldBehindItsPromptThenResetAndReturnedToTheTitle)
{
    ASSERT_TRUE(OmbrelUserManager::HasValidUser());
    ASSERT_NE(m_levels->CurrentLoadedLevel(), nullptr);
    // The store is made ready only if the fixture has not done so, which keeps the start-up step
    // from running twice before a key is written.
    if (!OmbrelPrefs::s_prefsInitialized)
        OmbrelPrefs::PrefsInitializedOnLoad();
    OmbrelPrefs::WriteString("UserTestKey", "mine");
    CUIManager& ui = *CUIManager::Instance();
    // The test's own marks go into the same recorder as the game's calls, so one list can show
    // what happened before and after each step of the test.
    auto note = [](const std::string& what) { CallRecorder::Record("test: " + what); };
    // Held means a forced black screen together with the window's pause. The mask picks out that
    // one cause, so other causes may be set without changing the answer.
    auto held = [&] {
        return m_master->m_overrideBlackScreen && (m_master->pauseCauses() & GameMaster::ePauseCause::kPauseWindow) != GameMaster::ePauseCause::kNone;
    };

    // The data loaded is another profile's: the platform reports the change.
    User::s_prevUser->m_abstractedUserName = "Wren";
    User::s_currentDataUser = "Wren";
    User::RefreshUserInformation();
    ASSERT_TRUE(ui.IsModalActive());
    // Comparing two lookups of one key says nothing about the text itself, so the check for a
    // title that is not empty stands beside it.
    EXPECT_EQ(ui.shownPopup()->title, OmbrelLanguage::Get("GLOBAL_CODE_SIGNINCHANGED"));
    EXPECT_EQ(ui.shownPopup()->message, OmbrelLanguage::Get("GLOBAL_CODE_SIGNINCHANGEDMSG"));
    EXPECT_FALSE(ui.shownPopup()->title.empty()) << "the sample sheets carry the prompt";
    EXPECT_TRUE(User::BlockingUserForPrompt());
    // Several frames are stepped because the hold has to last as long as the prompt is open, not
    // just on the frame that opened it.
    for (int32_t frame = 0; frame < 3; ++frame)
    {
        Frames(1);
        EXPECT_TRUE(held()) << frame;
    }
    EXPECT_TRUE(m_calls.Has("CWindowManager.BringToFront ModalPopup"));

    // Closed by something else: asked again on the next frame, still held.
    ui.DisablePopup();
    note("closed by other means");
    Frames(1);
    ASSERT_TRUE(ui.IsModalActive());
    note("shown again");
    EXPECT_TRUE(held());
    const CUIManager::PopupContent prompt = *ui.shownPopup();
    ui.DisablePopup();
    note("accepted");
    // A checkpoint write is still pending when the menu is reached.
    m_master->m_gameStateManager->m_waitingForCheckpoint = true;
    // No frame is stepped between closing the popup and running its action. A frame in between
    // would find the prompt closed without an answer and show it again, as checked above.
    prompt.action1();
    EXPECT_FALSE(User::BlockingUserForPrompt());
    EXPECT_TRUE(User::s_waitingForUserRefresh);
    EXPECT_FALSE(OmbrelPrefs::HasStringKey("UserTestKey")) << "the preferences are back to their defaults";
    EXPECT_TRUE(m_output.HasError("GameDataSaveManager.PerformFullReset has not been implemented on this platform"));

    int32_t frames = 0;
    // -1 means not seen yet. The limit of 150 frames ends the loop if the title never comes, and
    // the checks after it then fail on that value.
    int32_t unloadedAt = -1;
    int32_t titleAt = -1;
    for (; frames < 150 && titleAt < 0; ++frames)
    {
        Frames(1);
        if (frames == 0)
        {
            EXPECT_FALSE(m_master->m_overrideBlackScreen);
            EXPECT_EQ(m_master->pauseCauses() & GameMaster::ePauseCause::kPauseWindow, GameMaster::ePauseCause::kNone);
        }
        // The guard on -1 keeps the first frame without a level and writes its mark once.
        if (unloadedAt < 0 && m_levels->CurrentLoadedLevel() == nullptr)
        {
            unloadedAt = frames;
            note("level unloaded");
        }
        if (frames == 70)
        {
            // The flag drops after frame 70 has been stepped, so frame 71 is the first that can
            // see it. That is where the title is expected below, the 1.5 s wait being over by
            // then.
            m_master->m_gameStateManager->m_waitingForCheckpoint = false;
            note("save done");
        }
        if (m_calls.Has("GameMaster.ReturnToSpecificMenu 4"))
            titleAt = frames;
    }
    EXPECT_EQ(unloadedAt, 0) << "one frame after the answer";
    EXPECT_EQ(titleAt, 71) << "1.5 s later, and only once no save is pending";
    EXPECT_FALSE(User::s_waitingForUserRefresh) << "the reset finished";
    EXPECT_EQ(User::s_currentDataUser, "");

    // The fade is updated frame after frame, so folding leaves one entry per run, and the marks
    // split the runs. The black fade between the closing by other means and the new prompt
    // therefore shows that the screen stayed covered in between.
    EXPECT_EQ(Folded(m_calls.Only({"CWindowManager.MainWindow ModalPopup", "BrimorUI.UpdateFade 1 (0 0 0 1)", "test: closed by other means",
                                   "test: shown again", "test: accepted", "BrimorUI.ResetWindowsForUserDataChange", "CWindowManager.CloseAllWindows",
                                   "PlotloomClient.ShowLoading", "BrimorUI.UpdateFade 0 (0 0 0 1)", "test: level unloaded",
                                   "BrimorUI.ResetWindowsForSceneCheckpoint", "test: save done", "PlotloomClient.HideLoading",
                                   "GameMaster.ReturnToSpecificMenu 4"})),
              (std::vector<std::string>{// held behind black from the prompt's frame on, every frame
                                        "BrimorUI.UpdateFade 1 (0 0 0 1)", "CWindowManager.MainWindow ModalPopup", "BrimorUI.UpdateFade 1 (0 0 0 1)",
                                        "test: closed by other means", "BrimorUI.UpdateFade 1 (0 0 0 1)", "test: shown again", "test: accepted",
                                        // the reset, then back toward the menu
                                        "BrimorUI.ResetWindowsForUserDataChange", "CWindowManager.CloseAllWindows", "PlotloomClient.ShowLoading",
                                        "BrimorUI.UpdateFade 0 (0 0 0 1)", "BrimorUI.ResetWindowsForSceneCheckpoint", "test: level unloaded",
                                        "test: save done", "PlotloomClient.HideLoading", "GameMaster.ReturnToSpecificMenu 4",
                                        // the title screen's own return
                                        "CWindowManager.CloseAllWindows", "BrimorUI.ResetWindowsForSceneCheckpoint"}))
        << m_calls.Dump();
}

TEST_F(ProfileChangeTest, AChangeDuringALevelLoadCancelsItUnloadsOnceItEndsAndRunsAgainAsASignOut)
{
    // Bundle loads are spread over several frames so that the profile change arrives while the
    // level is still loading.
    QuorvEngine::AssetBundle::s_asyncFrames = 5;
    m_levels->SwitchToLevel(m_level);
    ASSERT_TRUE(m_levels->LoadInProgress());
    User::s_prevUser->m_abstractedUserName = "Wren";
    User::s_currentDataUser = "Wren";
    User::RefreshUserInformation();
    ASSERT_TRUE(CUIManager::Instance()->IsModalActive());
    const CUIManager::PopupContent prompt = *CUIManager::Instance()->shownPopup();
    CUIManager::Instance()->DisablePopup();
    // Emptied just before the answer, so the count of resets below starts with the one the answer
    // causes.
    m_output.Clear();
    prompt.action1();
    Frames(1);
    EXPECT_TRUE(m_levels->LoadInProgress());
    // Cancelling is a request: one frame later the load is still running and only marked to stop,
    // so the level cannot be unloaded yet.
    EXPECT_TRUE(m_levels->m_cancellingLoad) << "the load is asked to stop";
    // Once the load ended, the level goes and the refresh runs again, as a sign-out: the user's data
    // is reset once more.
    auto resets = [this] {
        const std::vector<std::string> errors = m_output.Errors();
        // A reset leaves no other trace on this platform, so its error lines are counted: one from
        // the answer and one from the refresh that runs again make 2.
        return std::count(errors.begin(), errors.end(), "GameDataSaveManager.PerformFullReset has not been implemented on this platform");
    };
    ASSERT_TRUE(StepUntil([&] { return resets() == 2; }, 300)) << m_calls.Dump();
    EXPECT_FALSE(m_levels->LoadInProgress());
    EXPECT_EQ(m_levels->CurrentLoadedLevel(), nullptr);
    // Now in the main menu, the title follows once the catalogue has its save data again.
    Frames(2);
    EXPECT_FALSE(m_calls.Has("GameMaster.ReturnToSpecificMenu 4"));
    // The catalogue's notice is given by hand. The check before it shows that the title had been
    // waiting for it, and the wait after it that nothing else was needed.
    m_catalogue->SaveDataLoaded();
    ASSERT_TRUE(StepUntil([this] { return m_calls.Has("GameMaster.ReturnToSpecificMenu 4"); }, 300));
    EXPECT_FALSE(User::s_waitingForUserRefresh);
    EXPECT_EQ(User::s_currentDataUser, "");
}

}  // namespace
