/*
 * Builds a pause menu and a how-to-play window by hand, drives them through the window manager and
 * their own press methods, and checks what the player would see. The game master's mode, zen flag,
 * pause causes and save flag are the shared state: tests set them first, then open the menu and
 * step frames so that it can react. Results are read from entry visibility, label alpha, popup
 * content and the recorded calls. Menu entries are addressed by their position, so the order in
 * which the fixture adds the buttons matters to the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/HowToPlayWindow.h"
#include "frontend/PauseWindow.h"
#include "game/master/GameModeManager.h"
#include "save/GameDataSaveManager.h"
#include "foundation/util/CallRecorder.h"
#include "support/AllocationCounter.h"
#include "support/TestPopup.h"
#include "tests/audio/MovieFixture.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/ModalPopup.h"

using namespace QuorvEngine;

namespace {

// The movie fixture's game, audio and movie window, plus the pause menu with its five entries and
// corner strip, the how-to-play window with three pages, and the shared popup.
class PauseWindowTest : public MovieFixture
{
protected:
    // The base set-up comes first because the popup and both windows are created in its engine's
    // entry scene. The closing frame lets the new components start before a test touches them.
    void SetUp() override
    {
        MovieFixture::SetUp();
        m_popup = BrimorTest::MakePopup(m_engine->entryScene());
        // The first three texts make up page 0, joined by blank lines, and the last one is the
        // text of page 2.
        OmbrelLanguage::AddEntry("global", "HOWTOPLAY_UI_HOWIMOVE_MOBILE", "Drag to walk.");
        OmbrelLanguage::AddEntry("global", "HOWTOPLAY_UI_TAPTWO", "Tap to look.");
        OmbrelLanguage::AddEntry("global", "HOWTOPLAY_UI_TAPTHREE", "Tap twice to act.");
        OmbrelLanguage::AddEntry("global", "HOWTOPLAY_UI_BACKTALK_MOBILE", "Swipe to answer back.");
        OmbrelLanguage::AddEntry("global", "HOWTOPLAY_UI_OTHER_MOBILE", "Pause any time.");
        m_pause = MakePause();
        m_howTo = MakeHowTo();
        Frames(1);
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    ButtonTweener* Button(Entity* parent, const std::string& name)
    {
        Entity* node = Child(parent, name);
        auto* button = node->AddComponent<ButtonTweener>();
        button->m_label = Child(node, "Label")->AddComponent<OmbrelUiLabel>();
        return button;
    }
    PauseWindow* MakePause()
    {
        Entity* root = Entity::Create("PauseWindow", m_engine->entryScene());
        // The root stays inactive until its fields are filled, so that whatever the window does on
        // becoming active finds its menu and its strip.
        root->SetActive(false);
        Entity* menuNode = Child(root, "Entries");
        auto* menu = menuNode->AddComponent<ButtonMenu>();
        // The position is the entry number used throughout the tests: Resume is 0, Settings 1,
        // Reload 2, MainMenu 3 and Quit 4.
        for (const char* entry : {"Resume", "Settings", "Reload", "MainMenu", "Quit"})
            menu->m_buttons.emplace_back(Button(menuNode, entry));
        Entity* strip = Child(root, "Options");
        auto* options = strip->AddComponent<BottomRightButtons>();
        options->m_buttons.emplace_back(Button(strip, "Back"));
        auto* window = root->AddComponent<PauseWindow>();
        window->m_buttons = menu;
        window->m_options = options;
        root->SetActive(true);
        return window;
    }
    HowToPlayWindow* MakeHowTo()
    {
        Entity* root = Entity::Create("HowToPlayWindow", m_engine->entryScene());
        root->SetActive(false);
        auto* window = root->AddComponent<HowToPlayWindow>();
        // The page and its text are added in step, so one index serves both lists.
        for (int32_t page = 0; page < 3; ++page)
        {
            Entity* node = Child(root, "Page" + std::to_string(page));
            window->m_pages.emplace_back(node);
            window->m_pageText.emplace_back(Child(node, "Text")->AddComponent<OmbrelDynamicUILabel>());
        }
        root->SetActive(true);
        return window;
    }
    // Reads the entry's own active flag, so it can be asked while the window is closed as well.
    bool Shown(int32_t entry) const { return m_pause->m_buttons->m_buttons[static_cast<size_t>(entry)]->entity()->activeSelf(); }
    float EntryAlpha(int32_t entry) const { return m_pause->m_buttons->m_buttons[static_cast<size_t>(entry)]->m_label->alpha(); }
    // Masks out the one flag that belongs to this window, so other reasons for a pause do not
    // affect the answer.
    bool PauseCause() const { return (m_master->pauseCauses() & GameMaster::ePauseCause::kPauseWindow) != GameMaster::ePauseCause::kNone; }
    void Open()
    {
        m_windows->OpenWindow("PauseWindow", false);
        Frames(1);
    }
    void Close()
    {
        m_pause->CloseWindow();
        Frames(1);
    }

    ModalPopup* m_popup = nullptr;
    PauseWindow* m_pause = nullptr;
    HowToPlayWindow* m_howTo = nullptr;
};

TEST_F(PauseWindowTest, EntriesShowByModeAndTheGamePausesWhileOpen)
{
    EXPECT_FALSE(Shown(PauseWindow::c_quitEntry)) << "quitting the application is hidden from the start";
    // The cases build on each other and must keep their order. Free roam with zen comes twice with
    // different answers for entry 3: after plain free roam it is still shown, and after video it
    // is still hidden.
    struct Case
    {
        eGameMode mode;
        bool zen;
        // Whether entries 1, 2 and 3 are expected to show; entry 0 is expected in all the cases.
        bool one, two, three;
    };
    // Zen mode leaves entry 3 as it was.
    for (const Case& c : {Case{eGameMode::kFreeRoam, false, true, true, true}, Case{eGameMode::kFreeRoam, true, false, false, true},
                          Case{eGameMode::kVideo, false, false, false, false}, Case{eGameMode::kFreeRoam, true, false, false, false}})
    {
        m_master->m_gameModeManager->SetMode(c.mode);
        m_master->m_gameModeManager->zenJukeboxMode = c.zen;
        Open();
        EXPECT_TRUE(m_windows->IsWindowOpen(m_pause));
        EXPECT_TRUE(PauseCause());
        EXPECT_EQ(Shown(1), c.one);
        EXPECT_EQ(Shown(2), c.two);
        EXPECT_EQ(Shown(3), c.three);
        EXPECT_TRUE(Shown(0));
        Close();
        EXPECT_FALSE(PauseCause());
    }
    m_master->m_gameModeManager->zenJukeboxMode = false;
    EXPECT_EQ(PauseWindow::MusicRequest(4).ClipName, "FPauseMusic");
    EXPECT_EQ(PauseWindow::MusicRequest(1).ClipName, "PauseMusic");
    EXPECT_EQ(PauseWindow::MusicRequest(1).Priority, ZaltAudioManager::ePriorityLevel::High);
    EXPECT_EQ(PauseWindow::MusicRequest(1).cueSheet, "Global");
}

// The save is played by setting the manager's waiting flag by hand, so the test decides on which
// frame it starts and ends. The menu reads that flag while it is open, blocks the entries that
// would throw progress away and dims their labels.
TEST_F(PauseWindowTest, ASaveBlocksTheDiscardingEntriesUntilItEndsForTwoFramesOrTenSecondsPass)
{
    GameDataSaveManager* saves = m_master->m_saveManager.get();
    saves->m_waitingForSaveCallback = true;
    Open();
    EXPECT_TRUE(m_pause->m_blockFunctionsForSave);
    for (int32_t entry = 2; entry <= 4; ++entry)
        EXPECT_FLOAT_EQ(EntryAlpha(entry), PauseWindow::c_blockedAlpha);
    EXPECT_FLOAT_EQ(EntryAlpha(1), 1.0f);
    // These calls go straight to the methods and past the buttons, so the refusal has to be in the
    // methods themselves; dimming the labels would not be enough.
    m_pause->ReloadCheckpoint();
    m_pause->OpenMainMenu();
    EXPECT_TRUE(m_windows->IsWindowOpen(m_pause)) << "refused while saving";
    EXPECT_FALSE(m_popup->IsPopupActive());

    // One save ends and the next starts within two frames: still one block.
    saves->m_waitingForSaveCallback = false;
    // One free frame is short of the two that count as the end of a save, so the block set on
    // opening still holds three frames into the second save.
    Frames(1);
    saves->m_waitingForSaveCallback = true;
    Frames(3);
    EXPECT_TRUE(m_pause->m_blockFunctionsForSave);
    saves->m_waitingForSaveCallback = false;
    // Four free frames are more than the two needed, so the block ends and the labels return to
    // full alpha.
    Frames(4);
    EXPECT_FALSE(m_pause->m_blockFunctionsForSave);
    EXPECT_FLOAT_EQ(EntryAlpha(3), 1.0f);

    // A save that never ends lets go after ten seconds of real time.
    saves->m_waitingForSaveCallback = true;
    // The earlier block has ended, so the menu is shown again to take up a new one with the save
    // already under way.
    m_pause->ShowMenu();
    // Frames of one second each: after 9 seconds the limit of ten is not reached, and the two
    // frames that follow bring it to 11.
    Frames(9, 1.0f);
    EXPECT_TRUE(m_pause->m_blockFunctionsForSave);
    Frames(2, 1.0f);
    EXPECT_FALSE(m_pause->m_blockFunctionsForSave);
    saves->m_waitingForSaveCallback = false;
}

// With localization off the popup gets finished English text, which can be read back from it. With
// localization on it is asked for by key, so the test looks for the key among the recorded calls
// instead.
TEST_F(PauseWindowTest, QuittingAsksInBothTextFormsExceptTheZenMainMenuQuit)
{
    OmbrelLanguage::s_useLocalization = false;
    Open();
    m_pause->OpenMainMenu();
    CUIManager::PopupContent asked = m_popup->ShownContent();
    EXPECT_EQ(asked.title, "Quit?");
    EXPECT_EQ(asked.message, "Quit to main menu? All unsaved progress will be lost.");
    // The second button declines, which leaves the pause menu usable for the next question.
    m_popup->Button2Clicked();
    Frames(1);
    m_pause->ExitGamePressed();
    EXPECT_EQ(m_popup->ShownContent().message, "Quit Game? All unsaved progress will be lost.");
    m_popup->Button2Clicked();
    // In zen mode the quit question still comes, but without the warning about unsaved progress.
    m_master->m_gameModeManager->zenJukeboxMode = true;
    m_pause->ExitGamePressed();
    EXPECT_EQ(m_popup->ShownContent().message, "Quit Game?");
    m_popup->Button2Clicked();
    Frames(1);

    OmbrelLanguage::s_useLocalization = true;
    m_master->m_gameModeManager->zenJukeboxMode = false;
    // Emptied so that the search below finds just what this press recorded.
    m_calls.Clear();
    m_pause->ExitGamePressed();
    EXPECT_TRUE(m_calls.Has("CUIManager.EnableLocalizedPopup PAUSE_CODE_EXITGAMEMSG")) << m_calls.Dump();
    m_popup->Button2Clicked();
    m_master->m_gameModeManager->zenJukeboxMode = true;
    m_calls.Clear();
    // No question is put here: the return to the menu has to be on record straight after the call,
    // without a popup button being clicked.
    m_pause->OpenMainMenu();
    EXPECT_FALSE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_QUITMAINMENU")) << "zen quits at once";
    EXPECT_TRUE(m_calls.Has("GameMaster.ReturnToSpecificMenu 0 unload")) << m_calls.Dump();
    m_master->m_gameModeManager->zenJukeboxMode = false;
}

TEST_F(PauseWindowTest, OverAMovieThePauseMenuPausesItAndClosingLeavesTheSoundsPausedForTheMovie)
{
    WriteMovie("Pause.usm", 600);
    ZaltMovieManager::MovieQueue queue{Movie("Pause.usm")};
    m_movieWindow->PlayMovie(&queue, true, true);
    // Opening the menu before the movie really plays would prove nothing about pausing it.
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); }));
    Open();
    EXPECT_TRUE(m_manager->isPaused());
    // Entry 1 is hidden because the movie put the game into video mode.
    EXPECT_FALSE(Shown(1));
    Close();
    // Closing the menu undoes its own pause and no more: the movie runs on, its window stays open
    // and the mode is still video.
    EXPECT_FALSE(m_manager->isPaused());
    EXPECT_FALSE(PauseCause());
    EXPECT_TRUE(m_windows->IsWindowOpen("MovieWindow"));
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kVideo);
    m_movieWindow->CloseWindow();
    Frames(1);
    EXPECT_NE(m_master->m_gameModeManager->CurrentMode(), eGameMode::kVideo) << "closing returns to the mode before the movie";
}

TEST_F(PauseWindowTest, HowToPlayPagesWrapOnePagePerStickPush)
{
    Open();
    m_pause->ShowHowTo();
    Frames(1);
    ASSERT_TRUE(m_windows->IsWindowOpen(m_howTo));
    EXPECT_TRUE(m_howTo->m_blockPause);
    EXPECT_EQ(m_howTo->m_currentPage, 0);
    EXPECT_EQ(m_howTo->m_pageText[0]->text(), "Drag to walk.\n\nTap to look.\n\nTap twice to act.");
    EXPECT_TRUE(m_howTo->m_pages[0]->activeSelf());
    EXPECT_FALSE(m_howTo->m_pages[1]->activeSelf());
    // With three pages, going back from page 0 lands on page 2, and going forward from page 2
    // lands on page 0 again.
    m_howTo->PreviousPressed();
    EXPECT_EQ(m_howTo->m_currentPage, 2);
    EXPECT_EQ(m_howTo->m_pageText[2]->text(), "Pause any time.");
    m_howTo->NextPressed();
    EXPECT_EQ(m_howTo->m_currentPage, 0);
    {
        // The counter lives in its own scope so that it covers these ten idle updates and nothing
        // around them.
        BrimorTest::AllocationCounter counter;
        for (int32_t i = 0; i < 10; ++i)
            m_howTo->Update();
        EXPECT_EQ(counter.count(), 0);
    }
    // Leaving the how-to-play window also closes the pause menu it was opened from.
    m_howTo->ExitPressed();
    Frames(1);
    EXPECT_FALSE(m_windows->IsWindowOpen(m_howTo));
    EXPECT_FALSE(m_windows->IsWindowOpen(m_pause)) << "back to play";

    // Without pages, paging stays put.
    HowToPlayWindow empty;
    // A page count of zero has no page to wrap to, and a remainder by zero is undefined, so both
    // directions have to leave the index at 0.
    empty.NextPressed();
    empty.PreviousPressed();
    EXPECT_EQ(empty.m_currentPage, 0);
}

// Game frames with the pause menu open allocate nothing (with the test's call recording off, which
// keeps a text per call).
TEST_F(PauseWindowTest, FramesWithTheMenuOpenAllocateNothing)
{
    Open();
    ASSERT_TRUE(m_windows->IsWindowOpen(m_pause));
    // The game's start-up save and its one backup run over these frames; they are not steady state.
    Frames(45);
    // Seeing the backup on record, and no reading or writing under way, shows that the start-up
    // work is over and cannot fall into the measured frames.
    ASSERT_EQ(m_calls.Count("GameDataBackupManager.SaveBackup 0"), 1u);
    ASSERT_FALSE(m_master->m_saveManager->IsReadingOrWriting());
    CallRecorder::Install(nullptr);
    {
        BrimorTest::AllocationCounter counter;
        Frames(20);
        EXPECT_EQ(counter.count(), 0);
    }
    // Checked after the count, because a menu that had closed on the way would make the frames
    // cheap for the wrong reason.
    EXPECT_TRUE(m_windows->IsWindowOpen(m_pause));
    EXPECT_TRUE(PauseCause());
}

}  // namespace
