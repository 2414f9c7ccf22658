/*
 * Drives video nodes of a story graph through continuous play and checks which files reach the
 * movie window. Consecutive videos gather in the static list VideoGraphObject::m_videoFiles, the
 * last node of the chain hands them to the window as one queue, and
 * ZaltMovieManager::OnMovieFinished moves the graph on. The tests create nodes, connect them, call
 * Build and only then enter the first one. The list and the notice are static and outlive a test,
 * so several tests end by checking that they are empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/ZaltMovieManager.h"
#include "engine/core/Entity.h"
#include "frontend/MovieWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameModeManager.h"
#include "story/SceneExitGraphObject.h"
#include "story/SequenceGraphObject.h"
#include "story/VideoGraphObject.h"
#include "storydata/EpisodeObject.h"
#include "tests/story/GraphFixture.h"
#include "tests/support/TestWindows.h"
#include "ui/windows/CWindowManager.h"

namespace {

using BrimorData::GraphObjects::VideoGraphObject;

// Video nodes in continuous play, with the movie window that takes their queue.
class VideoNodeTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because the graph and the engine used below are inherited from it.
        GraphFixture::SetUp();
        m_graph->m_continuousPlayMode = true;
        QuorvEngine::Entity* ui = QuorvEngine::Entity::Create("UI", m_engine->entryScene());
        ui->AddComponent<CWindowManager>();
        m_movie = BrimorTest::MakeWindow<MovieWindow>(m_engine->entryScene());
    }
    void TearDown() override
    {
        // The montage test points this at an episode on its own stack, which is gone by the time
        // TearDown runs, so the pointer is cleared before the base fixture tears down.
        m_master->m_gameDataManager->currentEpisode = nullptr;
        GraphFixture::TearDown();
    }

    VideoGraphObject* Video(const std::string& name, const std::string& file)
    {
        // The name goes through SetVideoFile, which adds the extension: a node made with "Dawn" is
        // queued as "Dawn.usm".
        auto* video = AddNode<VideoGraphObject>(name);
        video->SetVideoFile(file);
        return video;
    }

    std::vector<std::string> Queue() const
    {
        std::vector<std::string> files;
        for (const auto& movie : m_movie->m_movieQueue)
            files.push_back(movie.m_video);
        return files;
    }

    MovieWindow* m_movie = nullptr;
};

TEST_F(VideoNodeTest, TheStoredFileAndFadesAreCleanedUpAsTheyAreSet)
{
    VideoGraphObject video;
    struct Case
    {
        const char* authored;
        const char* stored;
    };
    // The extension is added only where ".usm" does not occur in the name at all. "old.usm.bak"
    // has it in the middle and stays as it is, so the rule is about containing it, not ending with
    // it.
    for (const Case& c : {Case{"Intro", "Intro.usm"}, Case{"Intro.usm", "Intro.usm"}, Case{"old.usm.bak", "old.usm.bak"}})
    {
        video.SetAttribute("videoFile", QuorvEngine::Value(std::string(c.authored)));
        EXPECT_EQ(video.videoFile(), c.stored);
    }
    // A negative fade is raised to 0, while 1.5 below is kept.
    video.SetAttribute("fadeInTime", QuorvEngine::Value(-1.0f));
    EXPECT_EQ(video.fadeInTime(), 0.0f);
    video.SetFadeOutTime(1.5f);
    EXPECT_EQ(video.fadeOutTime(), 1.5f);
}

TEST_F(VideoNodeTest, AChainThroughAZeroLengthSequencePlaysAsOneQueueAndMovesOnWhenItEnds)
{
    VideoGraphObject* first = Video("V1", "Dawn");
    // Start and end are both 2, so the sequence has no length and can sit between two videos
    // without splitting the queue.
    auto* gap = AddNode<LoggingNode<PlotloomData::GraphObjects::SequenceGraphObject>>("Gap", MakeSequence("Gap", 2.0f, 2.0f));
    gap->skip = true;
    VideoGraphObject* second = Video("V2", "Noon");
    VideoGraphObject* third = Video("V3", "Dusk");
    Node* after = AddNode("After");
    Connect(first, gap);
    Connect(gap, second);
    Connect(second, third);
    Connect(third, after);
    Build();

    // This one call runs through the whole chain: V1, Gap and V2 are left at once, and the graph
    // stops on V3, the last video before a node of another kind.
    m_graph->SetCurrentGraphNode(first);
    EXPECT_EQ(m_graph->CurrentGraphNode(), third);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Dawn.usm", "Noon.usm", "Dusk.usm"}));
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "skipped Gap"), m_log.end()) << "the passed sequence still runs its commands";
    EXPECT_TRUE(VideoGraphObject::m_videoFiles.empty()) << "the next chain starts afresh";
    EXPECT_FALSE(m_movie->m_canSkip);
    EXPECT_TRUE(m_movie->m_pauseAllowed);

    // Stands in for the movie system reporting the end of the queue. The handler moves on to After
    // and drops its subscription, or a later notice would still reach the old node.
    ZaltMovieManager::OnMovieFinished.Invoke();
    EXPECT_EQ(m_graph->CurrentGraphNode(), after);
    EXPECT_TRUE(ZaltMovieManager::OnMovieFinished.Empty());
}

TEST_F(VideoNodeTest, WithoutAMovieWindowTheChainIsReportedAndTheStoryGoesOn)
{
    // Only the window goes; the window manager from SetUp stays.
    QuorvEngine::DestroyImmediate(m_movie->entity());
    VideoGraphObject* first = Video("V1", "Dawn");
    VideoGraphObject* second = Video("V2", "Dusk");
    Node* after = AddNode("After");
    Connect(first, second);
    Connect(second, after);
    Build();

    m_graph->SetCurrentGraphNode(first);
    // The warning names Dusk.usm, not Dawn.usm, because it is the last node of the chain that
    // looks for the window.
    EXPECT_TRUE(m_output.HasWarning("no movie window to play Dusk.usm on")) << m_output.Dump();
    EXPECT_TRUE(VideoGraphObject::m_videoFiles.empty());
    // No movie runs, so no finished notice is sent here; the node leaves on the next graph update
    // instead.
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), after);
    EXPECT_TRUE(ZaltMovieManager::OnMovieFinished.Empty());
}

TEST_F(VideoNodeTest, AChainEnteredFromTheFinishedNoticeIsNotEndedByThatSameNotice)
{
    VideoGraphObject* first = Video("V1", "Dawn");
    VideoGraphObject* second = Video("V2", "Noon");
    Node* after = AddNode("After");
    Connect(first, second);
    Connect(second, after);
    VideoGraphObject* again = Video("V3", "Night");
    Node* last = AddNode("Last");
    Connect(after, again);
    Connect(again, last);
    Build();

    m_graph->SetCurrentGraphNode(first);
    ASSERT_EQ(m_graph->CurrentGraphNode(), second);
    // Set only now, so that the notice below goes from V2 past After straight into V3 within one
    // call.
    static_cast<LoggingNode<>*>(after)->skip = true;
    // The end moves on through the passed node into a new video, which subscribes during the notice.
    ZaltMovieManager::OnMovieFinished.Invoke();
    EXPECT_EQ(m_graph->CurrentGraphNode(), again);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Night.usm"}));
    // Had the running notice reached V3's new subscription too, the graph would already stand on
    // Last. It takes the second notice below to end V3.
    EXPECT_FALSE(again->ShouldExit());
    ZaltMovieManager::OnMovieFinished.Invoke();
    EXPECT_EQ(m_graph->CurrentGraphNode(), last);
}

TEST_F(VideoNodeTest, WithoutContinuousPlayNothingPlaysAndAnUnloadedNodeLeavesTheChain)
{
    m_graph->m_continuousPlayMode = false;
    VideoGraphObject* first = Video("V1", "Dawn");
    Node* after = AddNode("After");
    Connect(first, after);
    Build();
    // Enter is called directly, without the graph. The node succeeds and joins the static list,
    // but with continuous play off nothing takes the list over, so it remains there.
    EXPECT_TRUE(first->Enter(nullptr));
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(VideoGraphObject::m_videoFiles, (std::vector<VideoGraphObject*>{first}));

    // Another video ahead: the next one only marks itself ready to leave.
    VideoGraphObject* second = Video("V2", "Noon");
    VideoGraphObject* third = Video("V3", "Dusk");
    Connect(second, third);
    // Built again because V2 and V3 were added after the first Build.
    Build();
    EXPECT_TRUE(second->Enter(nullptr));
    EXPECT_TRUE(second->ShouldExit());
    // V1 is followed by After, not by a video, so unlike V2 it has not marked itself ready to
    // leave.
    EXPECT_FALSE(first->ShouldExit());
    EXPECT_TRUE(Queue().empty());

    // The static list holds plain pointers to nodes, so a node that stayed in it would be carried
    // into the next test.
    first->Unload();
    second->Unload();
    EXPECT_TRUE(VideoGraphObject::m_videoFiles.empty()) << "an unloaded node leaves the chain";
}

TEST_F(VideoNodeTest, TheThirdEpisodesClosingChainOfTenPlaysAsTheMontageWithItsMusic)
{
    BrimorData::EpisodeObject episode;
    episode.nodeName = "E3";
    m_master->m_gameDataManager->currentEpisode = &episode;
    std::vector<VideoGraphObject*> videos;
    for (int32_t i = 0; i < 10; ++i)
        videos.push_back(Video("V" + std::to_string(i), "Clip" + std::to_string(i)));
    auto* exit = AddNode<PlotloomData::GraphObjects::SceneExitGraphObject>("End");
    // The chain has to run into a scene exit that ends the episode; together with episode E3 and
    // the count of ten this is the case under test.
    exit->EndOfEpisode = true;
    for (size_t i = 0; i + 1 < videos.size(); ++i)
        Connect(videos[i], videos[i + 1]);
    Connect(videos.back(), exit);
    Build();
    m_master->m_gameModeManager->collectableMode = true;

    m_graph->SetCurrentGraphNode(videos.front());
    ASSERT_EQ(m_movie->m_movieQueue.size(), 10u);
    std::vector<std::string> music;
    for (const auto& movie : m_movie->m_movieQueue)
        music.push_back(movie.m_optionalPlayPerams.ClipName);
    // Of the ten movies only those at indexes 0, 2 and 8 carry a clip name; the other seven have
    // an empty one. The comparison counts letter case, and the first name has "Ep" where the other
    // two have "EP".
    EXPECT_EQ(music, (std::vector<std::string>{"E3_Ep_Edit1", "", "E3_EP_Edit2", "", "", "", "", "", "E3_EP_Edit3", ""}));
    EXPECT_EQ(m_movie->m_movieQueue[0].m_optionalPlayPerams.cueSheet, "Music");
    EXPECT_FALSE(m_movie->m_playingEpEnding) << "a collector replay plays the montage as movies";
    // TearDown does not reset this flag, so the test puts it back itself.
    m_master->m_gameModeManager->collectableMode = false;
}

}  // namespace
