/*
 * Checks the pool that hands out movie managers, from being filled to playing a movie through the
 * movie window. The fixture supplies a pool, its one manager and the window's pieces; the tests
 * drive them through the pool's static calls or through the window. The pool is filled by the
 * UI-loaded notice or, if no movie window exists by then, by the window arriving later. Repeating
 * either trigger must not add a second manager to the pool's entity.
 */
#include <gtest/gtest.h>

#include "audio/ZaltMovieManager.h"
#include "audio/ZaltMoviePlayerManager.h"
#include "tests/audio/MovieFixture.h"
#include "ui/windows/CWindowManager.h"

namespace {

class ZaltMoviePlayerManagerTest : public MovieFixture
{
protected:
public:
    // Handler that counts finished movies. It is public because a test body is a class derived
    // from this one, and such a class may not form &ZaltMoviePlayerManagerTest::Finished to a
    // protected member.
    void Finished() { ++m_finished; }

protected:
    int32_t m_finished = 0;
};

TEST_F(ZaltMoviePlayerManagerTest, ThePoolIsFilledOnceWiredWithTheWindowsPiecesAndHandsOutInTurn)
{
    EXPECT_EQ(ZaltMoviePlayerManager::Instance(), m_pool);
    EXPECT_EQ(ZaltMoviePlayerManager::Current(), nullptr) << "none before the first hand-out";
    EXPECT_EQ(m_manager->m_identifier, "movieManager");
    EXPECT_EQ(m_manager->m_renderer.get(), m_quad);
    EXPECT_EQ(m_manager->m_foregroundTween.get(), m_tween);
    EXPECT_EQ(m_manager->m_movieManagerParent.get(), m_parent) << "the window's first widget";
    EXPECT_EQ(m_manager->m_originalMaterial.get(), m_material);
    EXPECT_TRUE(m_manager->initialized());
    EXPECT_FALSE(m_tween->enabled()) << "the window switches the overlay's tween off";

    CWindowManager::s_uiSceneLoaded.Invoke();
    std::vector<ZaltMovieManager*> managers;
    m_pool->entity()->GetComponents(managers);
    EXPECT_EQ(managers.size(), 1u) << "a second notice adds no managers";

    // With one manager in the pool each hand-out wraps straight back, so the free index reads 0
    // after every call and the same manager comes out three times.
    for (int32_t i = 0; i < 3; ++i)
    {
        ZaltMoviePlayerManager::GetFreeManager();
        EXPECT_EQ(ZaltMoviePlayerManager::Current(), m_manager);
        EXPECT_EQ(m_pool->freeIndex(), 0u);
    }
}

// The headless game tells the UI is in before the bundle with the movie window has come in.
TEST_F(ZaltMoviePlayerManagerTest, APoolToldOfTheUIBeforeAnyMovieWindowFillsWhenTheWindowComes)
{
    ZaltMoviePlayerManager::ResetForTests();
    auto* pool = QuorvEngine::Entity::Create("LatePool", m_engine->entryScene())->AddComponent<ZaltMoviePlayerManager>();
    CWindowManager::s_uiSceneLoaded.Invoke();
    EXPECT_TRUE(pool->waitingForMovieWindow());
    // The slot is there before its manager: element 0 can be read but holds nothing until a window
    // comes.
    EXPECT_FALSE(pool->moviePlayers()[0]);
    Frames(1);

    BuildMovieWindow(m_engine->entryScene());
    EXPECT_FALSE(pool->waitingForMovieWindow());
    ZaltMovieManager* manager = pool->moviePlayers()[0].get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->m_renderer.get(), m_quad);
    EXPECT_EQ(manager->m_originalMaterial.get(), m_material);
    Frames(1);
    EXPECT_TRUE(manager->initialized());
    EXPECT_FALSE(m_output.HasError("no mesh renderer")) << m_output.Dump();

    BuildMovieWindow(m_engine->entryScene());
    std::vector<ZaltMovieManager*> managers;
    pool->entity()->GetComponents(managers);
    EXPECT_EQ(managers.size(), 1u) << "a later window adds no managers";
}

TEST_F(ZaltMoviePlayerManagerTest, ResettingUnusedManagersClosesTheMovieWindowAndDropsHandlers)
{
    m_movieWindow->OpenWindow(false);
    ASSERT_TRUE(m_windows->IsWindowOpen("MovieWindow"));
    ZaltMovieManager::OnMovieFinished.Subscribe(this, &ZaltMoviePlayerManagerTest::Finished);
    // The subscribed handler must be gone without having run: the event is empty and the count
    // still 0.
    ZaltMoviePlayerManager::ResetManager();
    EXPECT_FALSE(m_windows->IsWindowOpen("MovieWindow"));
    EXPECT_TRUE(ZaltMovieManager::OnMovieFinished.Empty());
    EXPECT_EQ(m_finished, 0);
    EXPECT_EQ(ZaltMoviePlayerManager::Current(), nullptr);
}

TEST_F(ZaltMoviePlayerManagerTest, TheMovieWindowPlaysThroughThePoolAndPausesWhileItLosesTheInput)
{
    WriteMovie("Window.usm", 300);
    ZaltMovieManager::MovieQueue queue{Movie("Window.usm")};
    m_movieWindow->PlayMovie(&queue, true, true);
    EXPECT_EQ(ZaltMoviePlayerManager::Current(), m_manager);
    EXPECT_TRUE(m_manager->Playing());
    EXPECT_TRUE(m_windows->IsWindowOpen("MovieWindow"));
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kVideo);
    // Playing() is already true when PlayMovie returns, while the movie itself may need some
    // frames to get going, so the test waits before it tries pausing.
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); }));

    m_movieWindow->SetAcceptingInput(false);
    EXPECT_TRUE(m_manager->isPaused());
    m_movieWindow->SetAcceptingInput(true);
    EXPECT_FALSE(m_manager->isPaused());

    m_movieWindow->ResetWindow();
    EXPECT_FALSE(m_manager->Playing());
    EXPECT_FALSE(m_windows->IsWindowOpen("MovieWindow"));

    // A queue that cannot play leaves the game mode and the window alone.
    ZaltMovieManager::MovieQueue missing{Movie("Missing.usm")};
    m_movieWindow->PlayEpEnding(&missing, true);
    EXPECT_FALSE(m_windows->IsWindowOpen("MovieWindow"));
    // The episode-end flag reads true although the queue could not play, so it does not tell that
    // a movie is running.
    EXPECT_TRUE(m_manager->isEp3End());
}

}  // namespace
