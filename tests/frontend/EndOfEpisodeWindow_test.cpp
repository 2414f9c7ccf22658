/*
 * Follows the end-of-episode sequence from opening its window to leaving it: the credits, the
 * choice statistics, the teaser and the next-episode prompt, after which the state is back at
 * kStart. Each step starts when the one before reports its end, and a step with nothing to show is
 * passed over, so a test picks its path by what it sets up: a bundle, a choices window with
 * panels, a movie file. The current episode decides the teaser and has to be set before each
 * opening. Two tests look at parts alone, the teaser queue and the prompt panel's menu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "frontend/ChoicesWindow.h"
#include "frontend/CreditsUI.h"
#include "frontend/EndOfEpisodeWindow.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameModeManager.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "storydata/EpisodeObject.h"
#include "tests/audio/MovieFixture.h"
#include "tests/support/TestWindows.h"
#include "support/BuildPaths.h"

namespace {

using State = EndOfEpisodeWindow::eEndSequenceState;

TEST(EndOfEpisodeTeasers, TheThirdEpisodesEndingFollowsTheIntimacyCounterOrTheKiss)
{
    struct Case
    {
        int intimacy;
        int kissed;
        const char* movie;
    };
    // The counter has to reach 8, or the kiss has to be set: 8 with 0 and 7 with 1 give the A
    // ending, 7 with 0 the B one. Either condition alone is enough, so 12 with 2 gives the A
    // ending as well.
    for (const Case& c : {Case{8, 0, "E3_S09K_A.usm"}, Case{7, 1, "E3_S09K_A.usm"}, Case{7, 0, "E3_S09K_B.usm"}, Case{12, 2, "E3_S09K_A.usm"}})
    {
        const ZaltMovieManager::MovieQueue queue = EndOfEpisodeWindow::TeaserQueue(3, c.intimacy, c.kissed);
        ASSERT_EQ(queue.size(), 2u);
        EXPECT_EQ(queue[0].m_video, c.movie) << c.intimacy << " " << c.kissed;
        EXPECT_FLOAT_EQ(queue[0].m_FadeOutTime, 0.25f);
        EXPECT_EQ(queue[0].m_colorOut.r, 255) << "the ending fades out to white";
        EXPECT_EQ(queue[1].m_video, "E3_S09L.usm");
        EXPECT_EQ(queue[1].m_colorIn.r, 255);
    }
    EXPECT_EQ(EndOfEpisodeWindow::TeaserQueue(1, 0, 0).front().m_video, "E1S11_ComingSoonLength720p.usm");
    EXPECT_FLOAT_EQ(EndOfEpisodeWindow::TeaserQueue(1, 0, 0).front().m_FadeInTime, 3.0f);
    EXPECT_EQ(EndOfEpisodeWindow::TeaserQueue(2, 0, 0).front().m_video, "E2_S07_NextTimeOnVmRQzT_Ep3_1080p30.usm");
    EXPECT_TRUE(EndOfEpisodeWindow::TeaserQueue(4, 0, 0).empty());
}

// The movie fixture with the credits window and a current episode.
class EndOfEpisodeTest : public MovieFixture
{
protected:
    // MovieFixture's SetUp has to come first, because the engine and m_ending are used right after
    // it. The prompt panel is put under the ending's entity and handed the ending through Init.
    void SetUp() override
    {
        MovieFixture::SetUp();
        m_credits = BrimorTest::MakeWindow<CreditsUI>(m_engine->entryScene());
        QuorvEngine::Entity* panel = QuorvEngine::Entity::Create("NextEpisode", m_engine->entryScene());
        panel->transform()->SetParent(m_ending->transform(), false);
        m_ending->m_nextEpisode = panel->AddComponent<NextEpisodeUI>();
        m_ending->m_nextEpisode->Init(m_ending);
        Frames(1);
    }
    // Going back to the menus forgets the current episode, so each end sets it again.
    void SetEpisode(const char* name)
    {
        // currentEpisode is a plain pointer, so the fixture owns the objects. They are kept one
        // after another, not replaced, so an earlier episode still pointed at stays alive until
        // the test is over.
        m_episodes.push_back(std::make_unique<BrimorData::EpisodeObject>());
        m_episodes.back()->nodeName = name;
        m_master->m_gameDataManager->currentEpisode = m_episodes.back().get();
    }
    bool EndOpen() const { return m_windows->IsWindowOpen(m_ending); }

    std::vector<std::unique_ptr<BrimorData::EpisodeObject>> m_episodes;
    CreditsUI* m_credits = nullptr;
};

TEST_F(EndOfEpisodeTest, WithoutCreditsOrChoicesTheEndGoesToTheTeaserThenThePromptAndRunsAgainAfterLeaving)
{
    SetEpisode("E1");
    WriteMovie("E1S11_ComingSoonLength720p.usm", 30);
    // Opening the window starts the sequence. Within the one frame below the credits fail to load,
    // still report their end, find no choices window after them and leave the teaser running.
    m_windows->OpenWindow(EndOfEpisodeWindow::c_windowName, false);
    Frames(1);
    EXPECT_TRUE(m_output.HasMsg("CreditsUI: no credits bundle")) << "the roll that cannot start still ends";
    EXPECT_EQ(m_ending->m_state, State::kTeaser) << "no choices window: straight on to the teaser";
    EXPECT_TRUE(m_windows->IsWindowOpen(m_movieWindow));
    m_ending->Back();
    EXPECT_EQ(m_ending->m_state, State::kTeaser) << "back does nothing before the prompt";
    // The movie ends; without a next episode in the catalogue the prompt returns to episode selection.
    ASSERT_TRUE(FramesUntil([this] { return m_ending->m_state != State::kTeaser; }, 600));
    EXPECT_FALSE(m_windows->IsWindowOpen(m_movieWindow));
    EXPECT_FALSE(EndOpen());
    EXPECT_EQ(m_ending->m_state, State::kStart) << "the next end runs from the credits";

    // The second end has to give the same result from a sequence that has already run once; the
    // cleared output keeps the first run's messages from satisfying the check.
    SetEpisode("E1");
    m_output.Clear();
    m_windows->OpenWindow(EndOfEpisodeWindow::c_windowName, false);
    Frames(1);
    EXPECT_TRUE(m_output.HasMsg("EndOfEpisodeWindow: episode 1 finished"));
    EXPECT_EQ(m_ending->m_state, State::kTeaser);
}

// The choice statistics come between the roll and the teaser only with a major-choice panel for every
// episode up to this one; leaving them by their exit moves the sequence on.
TEST_F(EndOfEpisodeTest, TheChoicesShowWithAPanelPerEpisodeAndTheirExitLeadsToTheTeaser)
{
    auto* choices = BrimorTest::MakeWindow<ChoicesWindow>(m_engine->entryScene());
    WriteMovie("E1S11_ComingSoonLength720p.usm", 30);
    Frames(1);
    SetEpisode("E1");
    m_windows->OpenWindow(EndOfEpisodeWindow::c_windowName, false);
    Frames(1);
    EXPECT_EQ(m_ending->m_state, State::kTeaser) << "no panel for the first episode: the choices are skipped";
    EXPECT_FALSE(m_windows->IsWindowOpen(choices));
    // The first end has to run out before the window is opened again, since opening in
    // mid-sequence changes nothing.
    ASSERT_TRUE(FramesUntil([this] { return m_ending->m_state == State::kStart; }, 600));

    QuorvEngine::Entity* panel = QuorvEngine::Entity::Create("Panel", m_engine->entryScene());
    choices->m_majorChoices.emplace_back(panel->AddComponent<ChoicesResultsUI>());
    SetEpisode("E1");
    m_windows->OpenWindow(EndOfEpisodeWindow::c_windowName, false);
    Frames(1);
    ASSERT_EQ(m_ending->m_state, State::kChoices);
    EXPECT_TRUE(m_windows->IsWindowOpen(choices));
    Frames(3);
    EXPECT_EQ(m_ending->m_state, State::kChoices) << "the statistics wait for the player";
    choices->ExitPressed();
    EXPECT_EQ(m_ending->m_state, State::kTeaser);
    EXPECT_FALSE(m_windows->IsWindowOpen(choices));
}

TEST_F(EndOfEpisodeTest, AMissingTeaserStillBringsThePromptAndTheFourthEpisodeHasNone)
{
    // No movie file is written for the second episode. Its teaser is still queued and its finished
    // event comes without anything played, so two frames are enough to pass it.
    SetEpisode("E2");
    m_windows->OpenWindow(EndOfEpisodeWindow::c_windowName, false);
    Frames(2);
    EXPECT_NE(m_ending->m_state, State::kTeaser) << "the missing teaser's finished event moved the sequence on";
    EXPECT_FALSE(m_windows->IsWindowOpen(m_movieWindow));

    SetEpisode("E4");
    // The second episode's messages are dropped, because a teaser line left from it would fail the
    // last check.
    m_output.Clear();
    m_windows->OpenWindow(EndOfEpisodeWindow::c_windowName, false);
    Frames(1);
    EXPECT_TRUE(m_output.HasMsg("EndOfEpisodeWindow: next-episode prompt"));
    EXPECT_FALSE(m_output.HasMsg("EndOfEpisodeWindow: teaser"));
}

TEST_F(EndOfEpisodeTest, OpeningAgainMidSequenceChangesNothing)
{
    SetEpisode("E1");
    WriteMovie("E1S11_ComingSoonLength720p.usm", 300);
    m_windows->OpenWindow(EndOfEpisodeWindow::c_windowName, false);
    Frames(1);
    ASSERT_EQ(m_ending->m_state, State::kTeaser);
    // OnOpen is called by hand on a window that is already open, and the state is read before
    // another frame could hide a restart.
    m_ending->OnOpen();
    EXPECT_EQ(m_ending->m_state, State::kTeaser);
}

TEST_F(EndOfEpisodeTest, EachPanelStateShowsItsEntries)
{
    using Menu = NextEpisodeUI::eNextEpisodeMenuState;
    NextEpisodeUI* panel = m_ending->m_nextEpisode.get();
    QuorvEngine::Entity* menuEntity = QuorvEngine::Entity::Create("Menu", m_engine->entryScene());
    menuEntity->transform()->SetParent(panel->transform(), false);
    panel->m_buttonMenu = menuEntity->AddComponent<ButtonMenu>();
    for (int i = 0; i < 7; ++i)
    {
        QuorvEngine::Entity* entry = QuorvEngine::Entity::Create("Entry" + std::to_string(i), m_engine->entryScene());
        entry->transform()->SetParent(menuEntity->transform(), false);
        panel->m_buttonMenu->m_buttons.emplace_back(entry->AddComponent<ButtonTweener>());
    }
    // Gives one character per entry in menu order, '1' where the entry's own active flag is on.
    const auto shown = [panel] {
        std::string out;
        for (const auto& button : panel->m_buttonMenu->m_buttons)
            out += button->entity()->activeSelf() ? '1' : '0';
        return out;
    };
    struct Case
    {
        Menu state;
        const char* entries;  // by index: 2 download, 4 start, 5 collector mode, 6 episode menu
    };
    // Read from the left, the first character is index 0: "0010001" shows the download and the
    // episode menu. The episode menu is there in all six states, while entries 0, 1 and 3 are in
    // none.
    for (const Case& c : {Case{Menu::kLastEpisodeStateHasEbbmark, "0000001"}, Case{Menu::kLastEpisodeStateNoEbbmark, "0000001"},
                          Case{Menu::kHasEpisodeState, "0000101"}, Case{Menu::kDoesNotHaveEpisodeState, "0000001"},
                          Case{Menu::kEpNotReleasedState, "0000011"}, Case{Menu::kEpNotDownloadedState, "0010001"}})
    {
        // The state is written directly and SetupMenus turns it into visible entries. The same
        // menu serves all the cases, so SetupMenus also has to hide what the case before had
        // shown.
        panel->m_state = c.state;
        panel->SetupMenus();
        EXPECT_EQ(shown(), c.entries) << static_cast<int>(c.state);
    }
    EXPECT_TRUE(panel->m_timer.Running()) << "the countdown state starts its timer";
    EXPECT_FLOAT_EQ(panel->m_timer.TimeSet(), 10.0f);
    SetEpisode("E1");
    // Unlike SetupMenus, Setup chooses the state itself: the loop left the not-downloaded state,
    // and it is replaced.
    panel->Setup();
    EXPECT_EQ(panel->m_state, Menu::kEpNotReleasedState) << "every set-up enters the not-released state";
}

}  // namespace

namespace {

// With the sample's credits: the roll really runs, the sequence goes on to the prompt, which leaves (no
// next episode in the catalogue), and the next episode end rolls the same credits again from their start.
TEST_F(EndOfEpisodeTest, AfterLeavingTheNextEndRollsTheCreditsAgainFromTheirStart)
{
    const std::string bundle = "/StreamingAssets/Bundles/Credits/ep1credits.dpf_ex.bytes";
    // copy_file does not create folders, so the target's parents are made first.
    std::filesystem::create_directories(std::filesystem::path(m_folder + bundle).parent_path());
    std::filesystem::copy_file(std::string(BRIMOR_BINARY_DIR) + "/content" + bundle, m_folder + bundle);
    WriteMovie("E1S11_ComingSoonLength720p.usm", 30);
    m_credits->m_creditSpeed = 2000.0f;
    // Past the network's first check: the online services' answers to it stay out of the two ends.
    ASSERT_TRUE(FramesUntil([this] { return m_output.HasMsg("RespondToOnlineStateChanged() - network state changed to Online"); }, 300));
    // Two equal runs on one fixture: the second has to load and roll the credits from what the
    // first left behind.
    for (int run = 0; run < 2; ++run)
    {
        SetEpisode("E1");
        // Each run waits for some messages and rules out others, so the output has to be emptied
        // first: the first run's "roll ended" would fail the second.
        m_output.Clear();
        m_windows->OpenWindow(EndOfEpisodeWindow::c_windowName, false);
        ASSERT_TRUE(FramesUntil([this] { return m_output.HasMsg("CreditsUI: 6 credit blocks"); }, 120)) << run << m_output.Dump();
        EXPECT_EQ(m_ending->m_state, State::kCredits) << run;
        EXPECT_TRUE(m_windows->IsWindowOpen(m_credits)) << run;
        EXPECT_FALSE(m_output.HasMsg("CreditsUI: roll ended")) << run << ": the roll starts from its first block";
        // kStart comes back after the credits, the teaser and the prompt, so this one wait covers
        // the rest of the sequence.
        ASSERT_TRUE(FramesUntil([this] { return m_ending->m_state == State::kStart; }, 1200)) << run << m_output.Dump();
        EXPECT_TRUE(m_output.HasMsg("CreditsUI: roll ended")) << run;
        EXPECT_TRUE(m_output.HasMsg("EndOfEpisodeWindow: next-episode prompt")) << run;
        EXPECT_FALSE(EndOpen()) << run;
    }
}

}  // namespace

namespace {

// The network comes up during the end, while the choice statistics wait for the player: the services
// reconnect and the online entries are refreshed, but the save is not read again, so the end keeps its
// episode and the state in memory, and goes on to its teaser.
TEST_F(EndOfEpisodeTest, TheNetworkComingUpDuringTheEndKeepsTheEpisodeAndItsTeaser)
{
    QuorvEngine::Application::SetInternetReachability(QuorvEngine::NetworkReachability::NotReachable);
    auto* choices = BrimorTest::MakeWindow<ChoicesWindow>(m_engine->entryScene());
    QuorvEngine::Entity* panel = QuorvEngine::Entity::Create("Panel", m_engine->entryScene());
    // The one panel makes the sequence stop at the statistics, which holds it in place while the
    // network changes.
    choices->m_majorChoices.emplace_back(panel->AddComponent<ChoicesResultsUI>());
    WriteMovie("E1S11_ComingSoonLength720p.usm", 30);
    // The offline state has to be taken up first, or the later switch would bring no change to
    // react to.
    ASSERT_TRUE(FramesUntil([this] { return m_output.HasMsg("RespondToOnlineStateChanged() - network state changed to Offline"); }, 300));
    GameStateModel* model = m_master->m_gameStateManager->GetCurrentModel();
    ASSERT_NE(model, nullptr);
    model->HasEpisodeForName("E1");
    // These values are set in memory and not saved here, so reading the save again would lose them
    // and show up in the checks below.
    model->SetEpisodeStateByName("E1", EpisodePlaythroughModel::eEpisodePlayState::kFinished);
    model->ModifyAddFloatDictValue("i32_playthrough1", 2.0f);
    SetEpisode("E1");
    // Kept to compare the pointer itself afterwards: null or another object would mean that the
    // episode was forgotten or set again.
    BrimorData::EpisodeObject* episode = m_master->m_gameDataManager->currentEpisode;
    m_output.Clear();
    m_windows->OpenWindow(EndOfEpisodeWindow::c_windowName, false);
    Frames(1);
    ASSERT_EQ(m_ending->m_state, State::kChoices);

    QuorvEngine::Application::SetInternetReachability(QuorvEngine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(FramesUntil([this] { return m_output.HasMsg("RespondToOnlineStateChanged() - network state changed to Online"); }, 400));
    // Work set off by the change may take a few frames after the message, so the checks wait for
    // it.
    Frames(5);
    ASSERT_EQ(m_ending->m_state, State::kChoices) << m_output.Dump();
    EXPECT_EQ(m_master->m_gameDataManager->currentEpisode, episode);
    EXPECT_EQ(model, m_master->m_gameStateManager->GetCurrentModel());
    EXPECT_EQ(model->GetEpisodeStateByName("E1"), EpisodePlaythroughModel::eEpisodePlayState::kFinished);
    EXPECT_FLOAT_EQ(model->GetFloatDictValue("i32_playthrough1", 0.0f), 2.0f) << "an unsaved value stays";

    choices->ExitPressed();
    EXPECT_EQ(m_ending->m_state, State::kTeaser);
    // The teaser is chosen by the current episode, so this movie's name shows that the episode
    // survived the change.
    EXPECT_TRUE(m_output.HasMsg("EndOfEpisodeWindow: teaser E1S11_ComingSoonLength720p.usm")) << m_output.Dump();
}

}  // namespace
