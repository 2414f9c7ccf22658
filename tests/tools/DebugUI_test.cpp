/*
 * Drives the debug UI through a booted game master, with scripted key presses, and checks which
 * windows, flags and displays they change. What exists depends on the build target and the debug
 * package given to BootWith, so each test boots its own combination first. Tap and Frames then
 * move the game on, since key presses are scripted for frames to come. A separate test at the end
 * covers the logger that writes messages into a label.
 */
#include "tools/DebugUI.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "game/master/GameModeManager.h"
#include "screens/FreeRoamWindow.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tools/HUDFPS.h"
#include "tools/PlaybackWindow.h"
#include "ui/input/VirtualKeyboard.h"
#include "ui/input/InputManager.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::KeyCode;

// Other function keys are written as offsets from this one, which relies on consecutive key codes:
// c_f1 + 4 is F5 and c_f1 + 10 is F11.
constexpr int32_t c_f1 = static_cast<int32_t>(KeyCode::F1);

class DebugUITest : public GameMasterFixture
{
protected:
    void TearDown() override
    {
        // Clears scripted and held keys. The chord test ends with two keys still down, which must
        // not carry over into the next test.
        QuorvEngine::Input::Reset();
        GameMasterFixture::TearDown();
    }

    void BootWith(GameMaster::eBuildTarget target, bool debugPackage)
    {
        m_master = Boot(target, debugPackage);
        // A failed ASSERT in a helper leaves just the helper, not the test that called it, and
        // m_master is then null.
        ASSERT_NE(m_master, nullptr);
        // A window manager is added if booting has not already provided one, so there are not two.
        if (CWindowManager::WindowManager() == nullptr)
            Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_debugWindow = Entity::Create("DebugWindow", m_engine->entryScene())->AddComponent<CModalWindow>();
        // Set to true on purpose: a later test checks that opening the window through the debug
        // key turns it off.
        m_debugWindow->m_closeOnBGClicked = true;
        Frames(1);
    }

    // Presses the key in the next frame and releases it in the one after, running both.
    void Tap(int32_t key)
    {
        // Called at frame 10, this scripts the press for 11 and the release for 12, then runs
        // both. The key is up again on return, so two taps in a row count as two presses.
        const int32_t next = QuorvEngine::Time::frameCount() + 1;
        QuorvEngine::Input::script().At(next).KeyPress(key).At(next + 1).KeyRelease(key);
        Frames(2);
    }

    GameMaster* m_master = nullptr;
    CModalWindow* m_debugWindow = nullptr;
};

TEST_F(DebugUITest, APlayersRunHasNeitherTheDebugUINorKeysForTheDebugInputs)
{
    BootWith(GameMaster::eBuildTarget::kStandaloneGame, false);
    EXPECT_EQ(m_master->m_debugUI, nullptr);
    EXPECT_EQ(m_master->m_inputManager->GetKeyBinding(eGameInput::kDebugDisplay), nullptr);
    Tap(c_f1);
    EXPECT_FALSE(CWindowManager::WindowManager()->IsWindowOpen("DebugWindow"));
}

TEST_F(DebugUITest, TheDebugDisplayKeyOpensAndClosesTheDebugWindowAndBlocksWalking)
{
    BootWith(GameMaster::eBuildTarget::kStandaloneGame, true);
    ASSERT_NE(m_master->m_debugUI, nullptr);
    ASSERT_NE(m_master->m_debugUI->m_fpsDisplay.get(), nullptr);
    // The frame-rate display sits on the master's own entity, not on one of its own.
    EXPECT_EQ(m_master->m_debugUI->m_fpsDisplay.get(), m_master->entity()->GetComponent<HUDFPS>());
    EXPECT_TRUE(m_master->m_debugUI->m_fpsDisplay->enabled());
    // The bindings survive a reset to the defaults.
    m_master->m_inputManager->RestoreDefaults();
    EXPECT_NE(m_master->m_inputManager->GetKeyBinding(eGameInput::kToggleUI2), nullptr);

    Tap(c_f1);
    EXPECT_TRUE(CWindowManager::WindowManager()->IsWindowOpen("DebugWindow"));
    EXPECT_FALSE(m_debugWindow->m_closeOnBGClicked);
    // The debug flag of the game mode manager follows the window: on while it is open, off when
    // the same key closes it.
    EXPECT_TRUE(m_master->m_gameModeManager->isDebug);
    Tap(c_f1);
    EXPECT_FALSE(CWindowManager::WindowManager()->IsWindowOpen("DebugWindow"));
    EXPECT_FALSE(m_master->m_gameModeManager->isDebug);

    // The frame-rate display goes off and on.
    Tap(c_f1 + 4);
    EXPECT_FALSE(m_master->m_debugUI->m_fpsDisplay->enabled());
    Tap(c_f1 + 4);
    EXPECT_TRUE(m_master->m_debugUI->m_fpsDisplay->enabled());
}

// A screen the story opens while the debug window is open (here the dialogue's options) goes under it, so
// the window keeps being drawn in front and keeps the keys typed into it; the shared popup stays on top.
TEST_F(DebugUITest, TheOpenDebugWindowStaysInFrontOfScreensOpenedAfterItButNotOfThePopup)
{
    BootWith(GameMaster::eBuildTarget::kToolViewer, false);
    auto* choices = Entity::Create("DialogWindow", m_engine->entryScene())->AddComponent<CModalWindow>();
    auto* popup = Entity::Create("ModalPopup", m_engine->entryScene())->AddComponent<ModalPopup>();
    Frames(1);
    CWindowManager* windows = CWindowManager::WindowManager();
    Tap(c_f1);
    ASSERT_TRUE(windows->IsWindowOpen("DebugWindow"));

    windows->OpenWindow("DialogWindow", false);
    // Directly after opening, the dialogue is on top. The debug window takes its place back during
    // the next frame, so the order must be read after a frame has run.
    EXPECT_EQ(windows->CurrentWindow(), choices);
    Frames(1);
    EXPECT_EQ(windows->CurrentWindow(), m_debugWindow);
    EXPECT_TRUE(m_debugWindow->AcceptingInput());
    EXPECT_FALSE(choices->AcceptingInput()) << "the options under the modal debug window take no keys";
    EXPECT_GT(m_debugWindow->DisplayDepth(), choices->DisplayDepth());

    // The popup is given two frames, more than the dialogue needed to be pushed under, to show
    // that it keeps its place.
    windows->OpenWindow("ModalPopup", false);
    Frames(2);
    EXPECT_EQ(windows->CurrentWindow(), popup);

    // The key still closes the debug window while the popup is current, and closing it leaves the
    // dialogue open.
    Tap(c_f1);
    EXPECT_FALSE(windows->IsWindowOpen("DebugWindow"));
    EXPECT_TRUE(windows->IsWindowOpen("DialogWindow"));
}

TEST_F(DebugUITest, TheQuoteKeyOnTheVirtualKeyboardOpensThePlaybackWindow)
{
    BootWith(GameMaster::eBuildTarget::kToolViewer, false);
    ASSERT_NE(m_master->m_debugUI, nullptr) << "the tool viewer has the debug UI without the debug package";
    Entity::Create("PlaybackWindow", m_engine->entryScene())->AddComponent<PlaybackWindow>();
    Frames(1);
    EXPECT_FALSE(CWindowManager::WindowManager()->IsWindowOpen("PlaybackWindow"));
    // 39 is the character code of the single quote.
    VirtualKeyboard::s_instance().KeyPressed(39);
    Frames(1);
    EXPECT_TRUE(CWindowManager::WindowManager()->IsWindowOpen("PlaybackWindow"));
}

TEST_F(DebugUITest, TheUIResetKeyActsOnlyUnderTheToolViewer)
{
    for (const GameMaster::eBuildTarget target : {GameMaster::eBuildTarget::kStandaloneGame, GameMaster::eBuildTarget::kToolViewer}) {
        SCOPED_TRACE(static_cast<int>(target));
        // The test framework has already called SetUp once and will call TearDown after the loop.
        // Doing both by hand here gives each target a fresh master, with the calls still in pairs.
        TearDown();
        SetUp();
        BootWith(target, true);
        m_master->PauseGame(true, GameMaster::ePauseCause::kPoster, false);
        ASSERT_TRUE(m_master->Paused());
        Tap(c_f1 + 3);
        // The same key press lifts the pause under the tool viewer and leaves it in force in the
        // standalone game.
        EXPECT_EQ(m_master->Paused(), target != GameMaster::eBuildTarget::kToolViewer);
    }
}

TEST_F(DebugUITest, AHeldChordTogglesTheWholeUIOnce)
{
    BootWith(GameMaster::eBuildTarget::kStandaloneGame, true);
    CUIManager* ui = CUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // The toggle acts on this root, so one is made if booting left it empty.
    if (!ui->m_root)
        ui->m_root = Entity::Create("UIRoot", m_engine->entryScene());
    Entity* root = ui->m_root.get();
    ASSERT_TRUE(root->activeSelf());

    const int32_t f11 = c_f1 + 10;
    const int32_t f12 = static_cast<int32_t>(KeyCode::F12);
    const int32_t next = QuorvEngine::Time::frameCount() + 1;
    // From frame 10, F11 goes down at 11 and F12 at 13. The two frames run next cover F11 alone,
    // and the third completes the chord.
    QuorvEngine::Input::script().At(next).KeyPress(f11).At(next + 2).KeyPress(f12);
    Frames(2);
    EXPECT_TRUE(root->activeSelf()) << "one key alone does nothing";
    Frames(1);
    EXPECT_FALSE(root->activeSelf());
    // The static flag is the inverse of the root's active state. The second toggle at the end of
    // the test sets it back to false.
    EXPECT_TRUE(FreeRoamWindow::s_hideUI);
    Frames(5);
    EXPECT_FALSE(root->activeSelf()) << "holding both toggles no more";

    const int32_t later = QuorvEngine::Time::frameCount() + 1;
    // F11 is still held, so releasing F12 and pressing it again is enough to form the chord anew.
    QuorvEngine::Input::script().At(later).KeyRelease(f12).At(later + 1).KeyPress(f12);
    Frames(2);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FALSE(FreeRoamWindow::s_hideUI);
}

}  // namespace

#include "engine/platform/Debug.h"
#include "engine/platform/Platform.h"
#include "foundation/text/OmbrelLanguage.h"
#include "tools/DebugLogger.h"
#include "ui/text/OmbrelUiLabel.h"

namespace {

TEST(DebugLoggerTest, TheLabelStartsEmptyAndShowsOnlyWhatIsHandedToIt)
{
    // The statics are reset before and after, and the inner block makes sure the engine is gone
    // before the second reset.
    QuorvEngine::Platform::ResetForTests();
    OmbrelLanguage::ResetForTests();
    {
        QuorvEngine::Engine engine;
        auto* label = Entity::Create("Label", engine.entryScene())->AddComponent<OmbrelUiLabel>();
        label->SetText("before");
        Entity* host = Entity::Create("Logger", engine.entryScene());
        // The logger must not become active before it has its label, because activation is what
        // clears the text "before".
        host->SetActive(false);
        auto* logger = host->AddComponent<DebugLogger>();
        logger->m_logLabel = label;
        host->SetActive(true);
        EXPECT_EQ(label->text(), "");
        // It never listens by itself.
        QuorvEngine::Debug::Log("not shown");
        EXPECT_EQ(label->text(), "");
        EXPECT_FALSE(QuorvEngine::LogMessages::IsSubscribed(logger));
        logger->HandleLog("shown", "", QuorvEngine::LogMessageType::Log);
        EXPECT_EQ(label->text(), "shown");
        logger->SetEnabled(false);
        auto* bare = Entity::Create("Bare", engine.entryScene())->AddComponent<DebugLogger>();
        // A logger without a label must accept a message quietly. There is nothing to compare; the
        // test passes if the call returns.
        bare->HandleLog("no label", "", QuorvEngine::LogMessageType::Error);
    }
    OmbrelLanguage::ResetForTests();
    QuorvEngine::Platform::ResetForTests();
}

}  // namespace
