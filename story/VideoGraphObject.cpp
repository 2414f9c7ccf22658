/*
 * Gathers consecutive video nodes in a shared list and plays them as one movie queue. Each node
 * adds itself on entry; if another video follows, it hands over at once, otherwise PlayVideoNodes
 * builds the queue. In ordinary playback the last node then waits until OnMovieFinished calls End,
 * which sets the exit flag and updates the graph. The list is static, so PlayVideoNodes empties it
 * on every way out; leftovers would join the next chain.
 */
#include "story/VideoGraphObject.h"

#include <utility>

#include <algorithm>

#include "audio/ZaltAudioManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "frontend/MovieWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/GraphManager.h"
#include "story/SceneExitGraphObject.h"
#include "ui/windows/CWindowManager.h"

namespace BrimorData::GraphObjects {

namespace {

// The game master's story-graph walker, or none.
GraphManager* StoryGraph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

}  // namespace

QUORV_REGISTER_TYPE(VideoGraphObject, "BrimorData.GraphObjects.VideoGraphObject", DataEditor::Graph::EditableDataObjectGraphed)
{
    type.Property("videoFile", &VideoGraphObject::videoFile, &VideoGraphObject::SetVideoFile);
    type.Field("m_canSkip", &VideoGraphObject::m_canSkip);
    type.Property("fadeInTime", &VideoGraphObject::fadeInTime, &VideoGraphObject::SetFadeInTime);
    type.Property("fadeOutTime", &VideoGraphObject::fadeOutTime, &VideoGraphObject::SetFadeOutTime);
    type.Field("m_fadeInColor", &VideoGraphObject::m_fadeInColor);
    type.Field("m_fadeOutColor", &VideoGraphObject::m_fadeOutColor);
}

void VideoGraphObject::SetVideoFile(std::string file)
{
    // "intro" becomes "intro.usm", while a name that already holds the extension stays as it is,
    // so setting a stored name again adds nothing.
    if (file.find(".usm") == std::string::npos)
        file += ".usm";
    m_videoFile = std::move(file);
}

void VideoGraphObject::SetFadeInTime(float seconds)
{
    // A value of -2 is stored as 0, and so is NaN, because the comparison is false for it.
    m_fadeInTime = seconds > 0.0f ? seconds : 0.0f;
}

void VideoGraphObject::SetFadeOutTime(float seconds)
{
    m_fadeOutTime = seconds > 0.0f ? seconds : 0.0f;
}

namespace {

using Node = DataEditor::Graph::EditableDataObjectGraphed;
using PlotloomData::GraphObjects::SceneExitGraphObject;

int32_t CurrentEpisode()
{
    GameMaster* master = GameMaster::Instance();
    // 0 stands for no known episode; it fails the episode 3 test, so the chain plays the ordinary
    // way.
    if (master == nullptr || !master->m_gameDataManager)
        return 0;
    return master->m_gameDataManager->currentEpisodeNumber();
}

bool CollectableMode()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameModeManager && master->m_gameModeManager->collectableMode;
}

// The montage's music: a cue on the music sheet, started with the video at that position.
ZaltAudioManager::ZaltPlayParams MontageMusic(size_t index)
{
    // Positions count from 0: the first, third and ninth videos start a cue, and the others get
    // the default parameters.
    const char* cue = index == 0 ? "E3_Ep_Edit1" : index == 2 ? "E3_EP_Edit2" : index == 8 ? "E3_EP_Edit3" : nullptr;
    if (cue == nullptr)
        return ZaltAudioManager::ZaltPlayParams::DefaultPerams();
    return ZaltAudioManager::ZaltPlayParams(cue, "Music", {}, ZaltAudioManager::ePriorityLevel::High, 1.0f, 0, 0.0f, false, "", 0.0f, "", "",
                                            nullptr);
}

}  // namespace

ZaltMovieManager::ZaltMoviePeram VideoGraphObject::MovieRequest() const
{
    return ZaltMovieManager::ZaltMoviePeram(m_videoFile, m_fadeInTime, m_fadeOutTime, m_fadeInColor, m_fadeOutColor,
                                            ZaltAudioManager::ZaltPlayParams::DefaultPerams());
}

bool VideoGraphObject::OnEnter()
{
    // Cleared because a node can be entered again, and a flag left from the last visit would make
    // ShouldExit report true at once.
    m_shouldExit = false;
    m_videoFiles.push_back(this);
    GraphManager* graph = StoryGraph();
    Node* next = this;
    // Looks ahead for the next node that matters. For video A, a skipped node and video B in
    // continuous play, A passes the skipped node, finds B and hands over; B finds no further video
    // and plays both.
    for (bool first = true;; first = false)
    {
        next = next->GetNext(!first);
        if (auto* video = QuorvEngine::AsRegistered<VideoGraphObject>(next))
        {
            // The next video continues the chain at once; this one only waits to be left.
            m_shouldExit = true;
            if (graph != nullptr)
            {
                // The graph is updated from inside this OnEnter, so the next video may be entered
                // before this call returns; the exit flag is set beforehand for that reason.
                graph->SetNextAndExitCurrent(video);
                graph->Update();
            }
            break;
        }
        // Outside continuous play the look-ahead ends at the first node that is not a video, and
        // no queue is started.
        if (graph == nullptr || !graph->m_continuousPlayMode)
            break;
        // The end of the graph or a node that is not skipped closes the chain, which makes this
        // node its last video.
        if (next == nullptr || !next->SkipNode())
        {
            PlayVideoNodes();
            break;
        }
        next->OnNodeSkipped();
    }
    return true;
}

// A node left before its movie ends must not receive End later, as that would update the graph on
// behalf of a node no longer current.
void VideoGraphObject::OnExit() { ZaltMovieManager::OnMovieFinished.Unsubscribe(this, &VideoGraphObject::End); }

void VideoGraphObject::Unload()
{
    // Removes every entry of this node, since entering it more than once adds it more than once.
    std::erase(m_videoFiles, this);
    ZaltMovieManager::OnMovieFinished.Unsubscribe(this, &VideoGraphObject::End);
    DataEditor::Graph::EditableDataObjectGraphed::Unload();
}

void VideoGraphObject::End()
{
    // Unsubscribes before the graph update, which may enter another video node that subscribes for
    // itself.
    ZaltMovieManager::OnMovieFinished.Unsubscribe(this, &VideoGraphObject::End);
    m_shouldExit = true;
    if (GraphManager* graph = StoryGraph())
        graph->Update();
}

void VideoGraphObject::PlayVideoNodes()
{
    const int32_t episode = CurrentEpisode();
    CWindowManager* windows = CWindowManager::WindowManager();
    MovieWindow* window = windows != nullptr ? windows->GetWindow<MovieWindow>(MovieWindow::c_windowName) : nullptr;
    s_movieList.clear();
    if (window == nullptr)
    {
        // Nothing would ever tell the chain that its movies ended: the story would stand still here.
        CommonTools::Output::WarningMsg("VideoGraphObject: no movie window to play {} on; the story goes on", m_videoFile);
        m_videoFiles.clear();
        m_shouldExit = true;
        return;
    }

    if (episode == 3)
    {
        // Walk on to what follows the chain: the episode's end plays the chain as the closing montage.
        std::vector<Node*> passed;
        // The list of passed nodes stops the walk when the graph loops back on itself; ordinary
        // playback then follows.
        for (Node* next = GetNext(false); next != nullptr && std::find(passed.begin(), passed.end(), next) == passed.end();
             next = next->GetNext(false))
        {
            passed.push_back(next);
            auto* exit = QuorvEngine::AsRegistered<SceneExitGraphObject>(next);
            // Passes over further videos, scene exits that do not end the episode, and skippable
            // nodes. Whatever is left is either an episode end or a node that breaks off the
            // search.
            if (QuorvEngine::AsRegistered<VideoGraphObject>(next) != nullptr || (exit != nullptr && !exit->EndOfEpisode) ||
                (exit == nullptr && next->SkipNode()))
                continue;
            if (exit == nullptr)
                break;
            // A chain of 9 videos, for example, enters the exit and runs the ending with a null
            // queue, so its movies are not handed over.
            if (m_videoFiles.size() != c_montageLength)
            {
                exit->Enter(this);
                if (window != nullptr)
                    window->PlayEpEnding(nullptr, true);
                m_videoFiles.clear();
                return;
            }
            for (size_t i = 0; i < m_videoFiles.size(); ++i)
            {
                // The request carries default sound parameters, which the next line replaces by
                // position: the third video, at i = 2, gets "E3_EP_Edit2".
                ZaltMovieManager::ZaltMoviePeram movie = m_videoFiles[i]->MovieRequest();
                movie.m_optionalPlayPerams = MontageMusic(i);
                s_movieList.push_back(std::move(movie));
            }
            const bool collectable = CollectableMode();
            // The episode's end runs while the montage plays.
            if (!collectable)
                exit->Enter(this);
            if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
            {
                audio->startAllSounds();
                audio->loadAll("E3_S08Hospital", "", false);
            }
            if (collectable)
            {
                // In collectable mode the exit was not entered, so this node has to hear the end
                // of the queue and move on through End. The other branch makes no subscription.
                ZaltMovieManager::OnMovieFinished.Subscribe(this, &VideoGraphObject::End);
                if (window != nullptr)
                    window->PlayMovie(&s_movieList, false, true);
            }
            else if (window != nullptr)
                window->PlayEpEnding(&s_movieList, true);
            m_videoFiles.clear();
            return;
        }
    }

    // Subscribed before playback starts, so that even an end reported during PlayMovie would reach
    // this node.
    ZaltMovieManager::OnMovieFinished.Subscribe(this, &VideoGraphObject::End);
    for (const VideoGraphObject* video : m_videoFiles)
        s_movieList.push_back(video->MovieRequest());
    if (window != nullptr)
        window->PlayMovie(&s_movieList, false, true);
    // The queue holds its own movie requests, so dropping the node pointers does not affect what
    // was handed to the window.
    m_videoFiles.clear();
}

}  // namespace BrimorData::GraphObjects
