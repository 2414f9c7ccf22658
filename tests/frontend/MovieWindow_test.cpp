/*
 * Checks how a movie request and the loading window trade places, by asking for a movie and then
 * reading which windows are open and which game mode is current. The fixture builds on the movie
 * fixture's game and adds the loading window that a starting movie has to replace. A request is
 * followed by at least one frame before the result is read, so the tests see the settled state and
 * not the moment of the call.
 */
#include <gtest/gtest.h>

#include "frontend/MovieWindow.h"
#include "game/master/GameModeManager.h"
#include "tests/audio/MovieFixture.h"
#include "tests/support/TestWindows.h"
#include "ui/windows/LoadingWindow.h"

namespace {

// The movie fixture with a loading window.
class MovieWindowTest : public MovieFixture
{
protected:
    void SetUp() override
    {
        MovieFixture::SetUp();
        m_loading = BrimorTest::MakeWindow<LoadingWindow>(m_engine->entryScene());
        Frames(1);
    }
    bool LoadingOpen() const { return m_windows->IsWindowOpen(LoadingWindow::c_windowName); }
    void ShowLoading()
    {
        m_windows->OpenWindow(LoadingWindow::c_windowName, false);
        Frames(1);
        ASSERT_TRUE(LoadingOpen());
    }

    LoadingWindow* m_loading = nullptr;
};

TEST_F(MovieWindowTest, AStartedQueueTakesOverFromTheLoadingWindowAndAMissingOneChangesNothing)
{
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    ShowLoading();
    // This file is not written by the test, so the queue cannot start. A failed start has to leave
    // both the loading window and the free roam mode as they were.
    ZaltMovieManager::MovieQueue missing{Movie("Missing.usm")};
    m_movieWindow->PlayMovie(&missing, true, true);
    Frames(1);
    EXPECT_TRUE(LoadingOpen());
    EXPECT_FALSE(m_windows->IsWindowOpen(m_movieWindow));
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kFreeRoam);

    WriteMovie("Glimpse.usm", 120);
    ZaltMovieManager::MovieQueue queue{Movie("Glimpse.usm")};
    m_movieWindow->PlayMovie(&queue, true, true);
    Frames(1);
    EXPECT_FALSE(LoadingOpen());
    EXPECT_TRUE(m_windows->IsWindowOpen(m_movieWindow));
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kVideo);
    m_movieWindow->Back();
    Frames(1);
    EXPECT_TRUE(m_windows->IsWindowOpen(m_movieWindow)) << "a movie is not left with back";
    // Back was ignored, so the window has to close by itself at the end of the movie; the limit
    // keeps a movie that hangs from blocking the test.
    ASSERT_TRUE(FramesUntil([this] { return !m_windows->IsWindowOpen(m_movieWindow); }, 600));
    // The loading window's close sets the mode again; video must still not become the mode to return to.
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kFreeRoam);
}

TEST_F(MovieWindowTest, AnEndingThatCannotStartPutsBackTheLoadingWindowItReplaced)
{
    ShowLoading();
    ZaltMovieManager::MovieQueue missing{Movie("Missing.usm")};
    m_movieWindow->PlayEpEnding(&missing, false);
    Frames(1);
    EXPECT_FALSE(m_windows->IsWindowOpen(m_movieWindow));
    EXPECT_TRUE(LoadingOpen());

    // The same failing request without a loading window: the ending may put back just what it took
    // down, and opening the window regardless would fail here.
    m_windows->CloseWindow(LoadingWindow::c_windowName);
    Frames(1);
    m_movieWindow->PlayEpEnding(&missing, false);
    Frames(1);
    EXPECT_FALSE(LoadingOpen()) << "no loading window was up";

    WriteMovie("Ending.usm", 120);
    ZaltMovieManager::MovieQueue ending{Movie("Ending.usm")};
    m_movieWindow->PlayEpEnding(&ending, false);
    Frames(1);
    EXPECT_TRUE(m_windows->IsWindowOpen(m_movieWindow));
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kVideo);
    m_movieWindow->ResetWindow();
    Frames(1);
    EXPECT_FALSE(m_windows->IsWindowOpen(m_movieWindow));
}

}  // namespace
