/*
 * Drives the main-menu window inside a booted game, from its title to the menu panel and into the
 * popups that either may raise. Opening the window and running a frame brings up the title;
 * ContinueFromTitle() leaves it unless something holds it, and on the way makes an owed save or
 * else checks memory and loads the checkpoint. Results are read from the objects' fields, the
 * captured log and the one popup CUIManager shows. Because that popup is shared, one already read
 * is closed and a frame run before the next is looked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/SystemInfo.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/HalvardAccountUI.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/PrivacyPolicyTermsUI.h"
#include "frontend/SceneSelectionWindow.h"
#include "online/BrimorOmbrelytics.h"
#include "online/NetworkManager.h"
#include "online/client/ResponseContext.h"
#include "ui/widgets/ButtonMenu.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateManager.h"
#include "support/TestPopup.h"
#include "support/TestWindows.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"

using namespace QuorvEngine;

namespace {

// A booted game with the shared popup and the main-menu window: its title, title image, profile
// label and menu panel with a save-slot label.
class MainMenuWindowTest : public GameMasterFixture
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
        m_popup = BrimorTest::MakePopup(m_engine->entryScene());
        Entity* node = Entity::Create(std::string(MainMenuWindow::c_windowName), m_engine->entryScene());
        // The window stays inactive until its title, image, label and panel are linked, so it
        // wakes with them set. The title and the panel are separate children and can be shown in
        // turn; the profile label hides with the title.
        node->SetActive(false);
        m_title = Child(node, "Title");
        m_titleImage = Child(node, "TitleImage");
        m_profile = Child(m_title, "Profile")->AddComponent<OmbrelUiLabel>();
        Entity* panel = Child(node, "MainMenu");
        m_panel = panel->AddComponent<MainMenuUI>();
        m_panel->m_saveSlotLabel = Child(panel, "SaveSlot")->AddComponent<OmbrelUiLabel>();
        m_menu = node->AddComponent<MainMenuWindow>();
        m_menu->m_title = m_title;
        m_menu->m_titleImage = m_titleImage;
        m_menu->m_profileLabel = m_profile;
        m_menu->m_mainMenu = m_panel;
        m_panel->m_window = m_menu;
        node->SetActive(true);
        // The online service was just reached: entering the menu pings it again only after minutes.
        m_panel->m_HXserverCheckAlreadyPerformed = true;
        m_panel->m_lastServerCheckTime = Time::RealTime();
        OmbrelLanguage::s_useLocalization = false;
        // Memory above the 1800 MB limit and a model that is not exempt, so the memory warning
        // stays away unless a test lowers the figure.
        SystemInfo::SetSystemMemorySize(4096);
        SystemInfo::SetDeviceModel("Pixel 7");
        Frames(1);
    }

    Entity* Child(Entity* parent, const char* name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }

    bool MemoryWarned() const
    {
        const auto shown = CUIManager::Instance()->shownPopup();
        // The test has no text sheets, so the keys read empty: the warning is the one message popup
        // with no title and a single button here.
        return shown.has_value() && shown->title.empty() && shown->button2.empty();
    }
    // Reads the request from the captured warnings, which pile up until m_output is cleared. Once
    // true it stays true for the test, so a check that no load was asked for has to come first.
    bool CheckpointAsked() const
    {
        for (const std::string& warning : m_output.Warnings())
            if (warning.find("LoadLastCheckpoint") != std::string::npos)
                return true;
        return false;
    }

    GameMaster* m_master = nullptr;
    CWindowManager* m_windows = nullptr;
    ModalPopup* m_popup = nullptr;
    MainMenuWindow* m_menu = nullptr;
    MainMenuUI* m_panel = nullptr;
    Entity* m_title = nullptr;
    Entity* m_titleImage = nullptr;
    OmbrelUiLabel* m_profile = nullptr;
};

}  // namespace

TEST_F(MainMenuWindowTest, OpeningShowsTheTitleAndLeavingItShowsTheMenuWithTheProfileAndSlot)
{
    MainMenuWindow::s_profileLabelText = "No Profile Signed In";
    MainMenuWindow::s_profileLabelKey = "GLOBAL_CODE_PROFILEMISSINGMSG";
    m_windows->OpenWindow(m_menu, false);
    Frames(1);
    EXPECT_TRUE(m_menu->IsOnEngagementScreen());
    EXPECT_TRUE(m_title->activeSelf());
    EXPECT_TRUE(m_titleImage->activeSelf());
    EXPECT_FALSE(m_panel->entity()->activeSelf());
    EXPECT_EQ(m_profile->text(), "No Profile Signed In");

    m_master->m_gameStateManager->SetCurrentSaveSlot(2);
    m_menu->ContinueFromTitle();
    EXPECT_FALSE(m_menu->IsOnEngagementScreen());
    EXPECT_FALSE(m_title->activeSelf());
    EXPECT_TRUE(m_panel->entity()->activeSelf());
    // Slot 2 is the third: its label is the sheet's text for "SETTINGS_UI_SAVEGAME_3".
    EXPECT_EQ(m_panel->m_saveSlotLabel->text(), OmbrelLanguage::Get("SETTINGS_UI_SAVEGAME_3"));

    // Back to the title from play.
    m_menu->OpenTitle();
    EXPECT_TRUE(m_title->activeSelf());
    EXPECT_FALSE(m_panel->entity()->activeSelf());
}

TEST_F(MainMenuWindowTest, LeavingTheTitleWaitsForAnOpenPopupAndASignIn)
{
    m_windows->OpenWindow(m_menu, false);
    Frames(1);
    // Three holds are tried one at a time, and each is lifted before the next so that a refusal
    // has a single cause. A refused call is not kept for later: the title is left only by the last
    // call, made with nothing in the way.
    CUIManager::Instance()->EnablePopup("T", "M", "OK", nullptr, eGameInput::kMenuSelect);
    Frames(1);
    m_menu->ContinueFromTitle();
    EXPECT_TRUE(m_menu->IsOnEngagementScreen()) << "ignored under a popup";
    CUIManager::Instance()->DisablePopup();
    Frames(1);

    // The terms form stays up until answered, and the title waits on it.
    auto* terms = Entity::Create("Terms", m_engine->entryScene())->AddComponent<PrivacyPolicyTermsUI>();
    terms->entity()->transform()->SetParent(m_popup->entity()->transform(), false);
    m_popup->m_privacyPolicyTermsPopup = terms;
    m_menu->OpenMetricsPopup();
    Frames(1);
    m_menu->ContinueFromTitle();
    EXPECT_TRUE(m_menu->IsOnEngagementScreen()) << "ignored under the terms form";
    CUIManager::Instance()->DisablePopup();
    terms->entity()->SetActive(false);
    Frames(1);

    OmbrelUserManager::s_requestingSignIn = true;
    m_menu->ContinueFromTitle();
    EXPECT_TRUE(m_menu->IsOnEngagementScreen()) << "ignored during a sign-in";
    OmbrelUserManager::s_requestingSignIn = false;
    m_menu->ContinueFromTitle();
    EXPECT_FALSE(m_menu->IsOnEngagementScreen());
}

TEST_F(MainMenuWindowTest, TheMemoryCheckWarnsBelow1800MBExceptOnTheExemptModel)
{
    // The limit is exclusive: 1799 warns and 1800 does not. At 1024 both exempt cases pass
    // quietly, and the last has a word in front and other letter case, so the model cannot be
    // compared as one exact string.
    struct Case
    {
        int32_t megabytes;
        const char* model;
        bool warns;
    } cases[] = {
        {1799, "Pixel 7", true}, {1800, "Pixel 7", false}, {1024, "SM-G960F", false}, {1024, "samsung sm-G965u", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.megabytes) + " " + c.model);
        // Closes the former case's popup first; the warning from 1799 would otherwise still be
        // read for 1800.
        CUIManager::Instance()->DisablePopup();
        Frames(1);
        SystemInfo::SetSystemMemorySize(c.megabytes);
        SystemInfo::SetDeviceModel(c.model);
        m_menu->CheckGPU();
        EXPECT_EQ(MemoryWarned(), c.warns);
    }
}

TEST_F(MainMenuWindowTest, ASaveOwedOnTheTitleIsMadeFirstAndTheNextLeavingChecksAndLoads)
{
    // Low enough for the warning to appear if the check ran, so its absence below means the save
    // took its place.
    SystemInfo::SetSystemMemorySize(1024);
    m_master->m_saveManager->m_needsSaveOnTitleScreen = true;
    m_windows->OpenWindow(m_menu, false);
    Frames(1);
    m_menu->ContinueFromTitle();
    EXPECT_FALSE(m_menu->IsOnEngagementScreen());
    EXPECT_FALSE(m_master->m_saveManager->m_needsSaveOnTitleScreen);
    EXPECT_FALSE(MemoryWarned()) << "no memory check with the save";
    EXPECT_FALSE(CheckpointAsked()) << "no checkpoint with the save";

    // The first leaving cleared the flag, so the same steps now reach the memory check and the
    // checkpoint.
    m_menu->OpenTitle();
    m_menu->ContinueFromTitle();
    EXPECT_TRUE(MemoryWarned());
    EXPECT_TRUE(CheckpointAsked());
}

TEST_F(MainMenuWindowTest, TheMemoryCheckWaitsForAnOpenPopupToClose)
{
    SystemInfo::SetSystemMemorySize(1024);
    m_windows->OpenWindow(m_menu, false);
    Frames(1);
    auto* terms = Entity::Create("Terms", m_engine->entryScene())->AddComponent<PrivacyPolicyTermsUI>();
    terms->entity()->transform()->SetParent(m_popup->entity()->transform(), false);
    // A hidden form does not hold the title, which leaves the open popup window as the only thing
    // the memory check can wait for.
    terms->entity()->SetActive(false);
    m_popup->m_privacyPolicyTermsPopup = terms;
    // The popup window is open (here in its loading form, which does not hold the title).
    m_windows->OpenWindow(ModalPopup::c_windowName, false);
    Frames(1);
    // An open popup window need not be an active modal. The title is held by the latter only and
    // lets go here, while the memory check waits for the window itself to close.
    ASSERT_FALSE(CUIManager::Instance()->IsModalActive());
    m_menu->ContinueFromTitle();
    ASSERT_FALSE(m_menu->IsOnEngagementScreen());
    EXPECT_FALSE(MemoryWarned());
    // The popup is dismissed.
    m_popup->Button1Clicked();
    Frames(2);
    EXPECT_TRUE(MemoryWarned());
}

TEST_F(MainMenuWindowTest, PlayBeforeTheSceneSelectionWindowExistsOpensItOnceItDoes)
{
    m_windows->OpenWindow(m_menu, false);
    Frames(1);
    m_menu->ContinueFromTitle();
    m_panel->OpenEpisodeSelect();
    Frames(2);
    // With no window to open, the request is kept in m_menuToOpen and outlives the frames. The
    // panel tries again by itself: one frame after the window is made it is open and the request
    // is back to kNone.
    EXPECT_EQ(m_panel->m_menuToOpen, GameMaster::eReturnToMenuOptions::kEpisodeSelect);
    BrimorTest::MakeWindow<SceneSelectionWindow>(m_engine->entryScene());
    Frames(1);
    EXPECT_TRUE(m_windows->IsWindowOpen(SceneSelectionWindow::c_windowName));
    EXPECT_EQ(m_panel->m_menuToOpen, GameMaster::eReturnToMenuOptions::kNone);
}

TEST_F(MainMenuWindowTest, TheBackKeyAsksToQuitInFixedTextsWithoutLocalisation)
{
    m_windows->OpenWindow(m_menu, false);
    Frames(1);
    m_menu->ContinueFromTitle();
    m_menu->Back();
    const auto shown = CUIManager::Instance()->shownPopup();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->title, "Quit?");
    EXPECT_EQ(shown->message, "Quit game?");
    EXPECT_EQ(shown->button1, "Confirm");
    EXPECT_EQ(shown->button2, "Cancel");
}

namespace {

std::shared_ptr<Kelvane::ResponseContext> Answer(uint32_t status)
{
    auto response = std::make_shared<Kelvane::ResponseContext>();
    response->StatusCode = status;
    return response;
}

}  // namespace

TEST_F(MainMenuWindowTest, ThePingIsRepeatedAfterFiveMinutesAndAFailureWarnsOncePerLoss)
{
    double now = 1000.0;
    // The clock holds a reference to the local variable, so adding to it lets time pass. It must
    // be taken out again before the test returns, which the last line does; the checks here are
    // EXPECTs, since a failing ASSERT would return ahead of it.
    Time::SetClock([&now] { return now; });
    auto serverPopup = [] {
        const auto shown = CUIManager::Instance()->shownPopup();
        return shown.has_value() && shown->title == "Title";
    };
    m_panel->m_HXserverCheckAlreadyPerformed = false;
    // This success records 1000 as the last check time. At 1240 the gap is 240 s, under the 300 s
    // limit, and the time stays; at 1360 it is 360 s, so a new ping is made and the time moves on.
    m_panel->HXServerOnlineCB(Answer(200));
    EXPECT_TRUE(m_panel->m_serverCheckSucceeded);

    // Four minutes on no new ping is made; six minutes on one is, and (nobody signed in) it fails.
    now += 240.0;
    m_panel->Setup();
    EXPECT_EQ(m_panel->m_lastServerCheckTime, 1000.0);
    EXPECT_FALSE(serverPopup());
    now += 120.0;
    m_panel->Setup();
    EXPECT_EQ(m_panel->m_lastServerCheckTime, now);
    EXPECT_TRUE(serverPopup());
    EXPECT_FALSE(m_panel->m_serverCheckSucceeded);
    CUIManager::Instance()->DisablePopup();
    Frames(1);

    // A failed ping is repeated on every visit, silently until one succeeds again.
    now += 1.0;
    // Only one second has passed, yet the ping goes out, because the five-minute wait applies
    // after a success alone. The loss was already reported, so no second popup comes.
    m_panel->Setup();
    EXPECT_EQ(m_panel->m_lastServerCheckTime, now);
    EXPECT_FALSE(serverPopup());
    // A 204 counts as success like the 200 and arms the warning again, so the 503 right after it
    // is a new loss and warns.
    m_panel->HXServerOnlineCB(Answer(204));
    m_panel->HXServerOnlineCB(Answer(503));
    EXPECT_TRUE(serverPopup());
    Time::SetClock({});
}

TEST_F(MainMenuWindowTest, ANetworkChangeCountsOnlyTwoSecondsAfterThePanelCameUp)
{
    auto unableToConnect = [] {
        const auto shown = CUIManager::Instance()->shownPopup();
        return shown.has_value() && shown->title.empty() && shown->action1 != nullptr;
    };
    m_panel->HandleConnectionStateChanged(NetworkManager::NetworkState::OnlineMobileCarrier);
    EXPECT_FALSE(unableToConnect()) << "within 2 s of the panel's creation";
    // Enough frames to pass the two seconds; at a thirtieth of a second each, for example, 70 come
    // to about 2.33 s.
    Frames(70);
    m_panel->HandleConnectionStateChanged(NetworkManager::NetworkState::OnlineMobileCarrier);
    EXPECT_TRUE(unableToConnect()) << "a mobile carrier counts as unable to connect";
}

// The account entry opens the panel only once its action cleared the main buttons for it (a device
// that is not signed in gets the popup instead), and back leaves the open panel for the buttons
// rather than asking to quit.
TEST_F(MainMenuWindowTest, TheAccountPanelStaysShutWithoutASignInAndBackLeavesItForTheButtons)
{
    Entity* accountNode = Child(m_panel->entity(), "AccountPanel");
    accountNode->SetActive(false);
    m_panel->m_accountPanel = accountNode->AddComponent<HalvardAccountUI>();
    Entity* buttons = Child(m_panel->entity(), "Buttons");
    m_panel->m_buttons = buttons->AddComponent<ButtonMenu>();
    m_windows->OpenWindow(m_menu, false);
    Frames(1);
    m_menu->ContinueFromTitle();
    Frames(1);

    m_panel->HalvardonAccount();
    EXPECT_TRUE(CUIManager::Instance()->shownPopup().has_value()) << "not signed in: the popup";
    EXPECT_FALSE(accountNode->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());
    CUIManager::Instance()->DisablePopup();
    Frames(1);

    // As a signed-in open leaves it: buttons hidden, the panel up.
    m_panel->ShowButtons(false);
    accountNode->SetActive(true);
    // Back looks at the account panel first. This call only shuts it and brings the buttons back;
    // the next, with the panel shut, asks to quit.
    m_menu->Back();
    EXPECT_FALSE(accountNode->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_FALSE(CUIManager::Instance()->shownPopup().has_value()) << "no quit question";
    m_menu->Back();
    ASSERT_TRUE(CUIManager::Instance()->shownPopup().has_value());
    EXPECT_EQ(CUIManager::Instance()->shownPopup()->title, "Quit?");
}

// The news ticker's default text, set by its key while the online service is not started, shows the
// network's name where its sheet text has the placeholder.
TEST_F(MainMenuWindowTest, TheDefaultNewsTickerNamesTheNetwork)
{
    OmbrelLanguage::s_useLocalization = true;
    OmbrelLanguage::AddEntry("global", "INFOCAST_DEFAULT", "News comes in when you are signed in to [Network].");
    m_panel->m_scrollingLabel = Child(m_panel->entity(), "Ticker")->AddComponent<OmbrelUiLabel>();
    // The setter is static and still reaches this panel's label, so the label must be in place
    // before the call.
    MainMenuUI::SetScrollingTextKey("INFOCAST_DEFAULT");
    EXPECT_EQ(m_panel->m_scrollingLabel->text(), "News comes in when you are signed in to " + std::string(BrimorUI::GetNetworkString()) + ".");
    MainMenuUI::SetScrollingText("Gulls over the quay");
    EXPECT_EQ(m_panel->m_scrollingLabel->text(), "Gulls over the quay");
}

// The server's news goes to the ticker as it came, and to the log with its control bytes made safe:
// escape sequences, BEL and C1 controls never reach a terminal from there.
TEST_F(MainMenuWindowTest, TheServersNewsShowsRawOnTheTickerAndEscapedInTheLog)
{
    m_panel->m_scrollingLabel = Child(m_panel->entity(), "Ticker")->AddComponent<OmbrelUiLabel>();
    auto response = std::make_shared<Kelvane::ResponseContext>();
    response->StatusCode = 200;
    response->SetBodyRaw(
        R"([{"data":{"message":{"data":{"text":"\u001b]0;owned\u0007Low tide \u001b[31mat noon\u009b2J"},"locale":"en"}}}])");
    // Cleared so that the comparison with the whole list of log infos sees only the ticker line.
    m_output.Clear();
    BrimorOmbrelytics::ScrollTextResponse(response);
    // U+009B is two bytes in UTF-8, C2 9B. The literal is split after it because a hex escape
    // takes every hex digit that follows and would swallow the 2 of "2J".
    EXPECT_EQ(m_panel->m_scrollingLabel->text(), "\x1b]0;owned\x07Low tide \x1b[31mat noon\xc2\x9b" "2J");
    // Each control byte appears as a backslash, an x and two upper-case hex digits; U+009B gives
    // two of these, one per byte. Ordinary text is untouched.
    EXPECT_EQ(m_output.Infos(),
              std::vector<std::string>{"News ticker: \\x1B]0;owned\\x07Low tide \\x1B[31mat noon\\xC2\\x9B2J"})
        << m_output.Dump();
}
