/*
 * Shows what story playback is doing: AddEvent gathers event class names and animation frames
 * under the actor that owns them, and LateUpdate turns them into text. PrintSeqInfo reads the
 * scene, mode, camera and time afresh from the managers, while PrintActorInfo uses up what
 * AddEvent stored since the last print. Both the printing and ResetWindow work on m_actorList: a
 * print empties an actor's lists but keeps its entry, and only ResetWindow drops the entries.
 * OnEnable and OnDisable keep s_active pointing at the window while it shows.
 */
#include "tools/FWInfoWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "actors/ActorInstance.h"
#include "actors/Animation.h"
#include "actors/AnimationEvent.h"
#include "camera/CameraInstance.h"
#include "camera/FablewickCameraManager.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIScrollView.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "story/EditableDataObjectGraphed.h"
#include "story/GraphManager.h"
#include "storydata/ModeObject.h"
#include "storydata/SceneProject.h"
#include "storydata/TimelineEvent.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(FWInfoWindow, "FWInfoWindow", COverlayWindow)
{
    type.Field("m_seqInfo", &FWInfoWindow::m_seqInfo);
    type.Field("m_actorInfo", &FWInfoWindow::m_actorInfo);
    type.Field("m_scrollView", &FWInfoWindow::m_scrollView);
}

namespace {

// Orders without regard to case first and puts the lower-case letter ahead when two letters differ
// in case alone, so 'a' < 'A' < 'b'. The first differing position decides, and a text that is a
// prefix of another sorts before it.
bool CultureLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The cast matters: tolower is undefined for a negative char, which a UTF-8 byte can be.
        const int lx = std::tolower(static_cast<unsigned char>(x));
        const int ly = std::tolower(static_cast<unsigned char>(y));
        return lx != ly ? lx < ly : (std::islower(static_cast<unsigned char>(x)) && !std::islower(static_cast<unsigned char>(y)));
    });
}

}  // namespace

FWInfoWindow* FWInfoWindow::Instance()
{
    CWindowManager* windows = CWindowManager::WindowManager();
    return windows != nullptr ? windows->GetWindow<FWInfoWindow>(c_windowName) : nullptr;
}

void FWInfoWindow::OnEnable()
{
    COverlayWindow::OnEnable();
    s_active = this;
}

void FWInfoWindow::OnDisable()
{
    // Clears the pointer only if it is still ours, so a window enabled in the meantime stays
    // active.
    if (s_active == this)
        s_active = nullptr;
    COverlayWindow::OnDisable();
}

void FWInfoWindow::OnOpen()
{
    COverlayWindow::OnOpen();
    // MoveRelative takes a distance, so the current position is subtracted to land on minPosition
    // wherever the view was left.
    if (QuorvEngine::UIScrollView* view = m_scrollView.get())
        view->MoveRelative(view->minPosition - view->transform()->localPosition());
}

void FWInfoWindow::ResetWindow() { m_actorList.clear(); }

void FWInfoWindow::LateUpdate()
{
    PrintSeqInfo();
    PrintActorInfo();
}

void FWInfoWindow::AddEvent(DataEditor::TimelineEvent* event)
{
    if (!entity()->activeInHierarchy() || event == nullptr || event->owner() == nullptr)
        return;
    // Events owned by anything other than an actor are dropped here.
    auto* actor = dynamic_cast<PlotloomData::ActorInstance*>(event->owner());
    if (actor == nullptr)
        return;
    // A linear search over a vector keeps the actors in the order they were met, which a map keyed
    // by pointer would not.
    auto found = std::find_if(m_actorList.begin(), m_actorList.end(), [actor](const auto& entry) { return entry.first == actor; });
    if (found == m_actorList.end())
    {
        m_actorList.emplace_back(actor, EventList());
        // emplace_back may move the storage, so the iterator is taken anew.
        found = m_actorList.end() - 1;
    }
    // Repeats are kept: an event reported twice before a print is listed twice.
    found->second.m_eventList.emplace_back(event->GetType().name);
    if (auto* animationEvent = dynamic_cast<PlotloomData::AnimationEvent*>(event))
    {
        // An event without an animation still gets an entry, with an empty name before its frame;
        // with one, the entry reads like "walk (12) ".
        const std::string name = animationEvent->animation != nullptr ? animationEvent->animation->nodeName : std::string();
        found->second.m_animList.push_back(fmt::format("{} ({}) ", name, animationEvent->CurrentFrame()));
    }
}

void FWInfoWindow::PrintSeqInfo()
{
    OmbrelUiLabel* label = m_seqInfo.get();
    GameMaster* master = GameMaster::Instance();
    const LevelManager* levels = master != nullptr ? master->levelManager() : nullptr;
    // Without a level manager the label is blanked, and the stored texts keep their last values.
    if (levels == nullptr)
    {
        if (label != nullptr)
            label->SetText(std::string());
        return;
    }
    const PlotloomData::SceneProject* scene = levels->GetFirstLoadedScene();
    m_sceneName = scene != nullptr ? scene->nodeName : std::string();

    const Timeline* main = TimelineManager::GetTimeline();
    // A missing main timeline or a negative time counts as zero, so the divisions below never see
    // a negative number.
    const double seconds = main != nullptr ? std::max(0.0, static_cast<double>(main->CurrentTime())) : 0.0;
    const auto totalMs = static_cast<long long>(seconds * 1000.0);
    // 3725.5 seconds give 3725500 ms and print as "01h:02m:05s:500ms"; hours are not wrapped.
    m_seqTime = fmt::format("{:02}h:{:02}m:{:02}s:{:03}ms", totalMs / 3600000, totalMs / 60000 % 60, totalMs / 1000 % 60, totalMs % 1000);

    // master cannot be null here, since levels came from it.
    const GraphManager* graph = master->m_graphManager.get();
    const DataEditor::Graph::EditableDataObjectGraphed* node = graph != nullptr ? graph->CurrentGraphNode() : nullptr;
    m_modeName = node != nullptr && node->modeObject != nullptr ? node->modeObject->nodeName : std::string();

    const PlotloomData::CameraInstance* camera = FablewickCameraManager::GetActiveCameraInstance();
    m_cameraName = camera != nullptr ? camera->nodeName : std::string();

    if (label != nullptr)
        label->SetText(fmt::format("{}\n({} - {})\n{}", m_sceneName, m_modeName, m_cameraName, m_seqTime));
}

void FWInfoWindow::PrintActorInfo()
{
    std::string text;
    for (auto& [actor, lists] : m_actorList)
    {
        // Sorting gives a steady order whichever way the events were reported.
        std::sort(lists.m_eventList.begin(), lists.m_eventList.end(), CultureLess);
        std::sort(lists.m_animList.begin(), lists.m_animList.end(), CultureLess);
        text += actor->nodeName;
        text += m_eventString;
        if (lists.m_eventList.empty())
            text += m_emptyText;
        for (const std::string& name : lists.m_eventList)
            text += name + " ";
        text += m_animString;
        if (lists.m_animList.empty())
            text += m_emptyText;
        for (const std::string& anim : lists.m_animList)
            text += anim + " ";
        text += m_newLine;
        // Only the lists are emptied, so an actor with nothing new stays on show with "(none)" in
        // both places.
        lists.m_eventList.clear();
        lists.m_animList.clear();
    }
    if (OmbrelUiLabel* label = m_actorInfo.get())
        label->SetText(text);
}
