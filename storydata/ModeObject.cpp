/*
 * Runs the lifecycle steps of a story mode and passes them on to the events it owns. The load,
 * create, enable and unload steps call SceneObject first and then walk the event table through
 * ForEachEvent, which skips empty slots. PostLoadEvents is a separate, later step that also puts
 * each list in time order.
 */
#include "storydata/ModeObject.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "storydata/SceneProject.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(ModeObject, "DataEditor.ModeObject", SceneObject)
{
    type.Field("timelineEventsPerSceneObject", &ModeObject::timelineEventsPerSceneObject);
}

ModeObject::ModeObject() = default;
ModeObject::~ModeObject() = default;

// The size is read anew on each pass, so an event that a step appends to the list is visited in
// the same walk.
template <class Step>
void ModeObject::ForEachEvent(Step&& step)
{
    for (auto& [owner, events] : timelineEventsPerSceneObject)
        // By index: an event's step may add events to its list.
        for (size_t i = 0; i < events.size(); ++i)
            if (TimelineEvent* event = events[i].get())
                step(*event);
}

void ModeObject::PostLoadEvents()
{
    for (auto& [owner, events] : timelineEventsPerSceneObject)
    {
        // The whole list finishes its late step before the sort, since moving entries during the
        // index walk could skip or repeat an event.
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i])
                events[i]->PostLoadLate();
        // Stable, so events that start together keep their stored order from run to run.
        std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
            // An empty slot counts as start 0, so the starts 2, empty, 1 sort to empty, 1, 2.
            const float aStart = a ? a->activeStartTime() : 0.0f;
            const float bStart = b ? b->activeStartTime() : 0.0f;
            return aStart < bStart;
        });
    }
}

void ModeObject::EnableEvents(bool enable)
{
    ForEachEvent([enable](TimelineEvent& event) { event.Enable(enable); });
}

void ModeObject::Enable(bool enable, Timeline* forTimeline)
{
    SceneObject::Enable(enable, forTimeline);
    // Done before the events are enabled, so they switch on with this mode already active in its
    // project.
    if (enable)
        if (auto* project = QuorvEngine::AsRegistered<PlotloomData::SceneProject>(GetOwningProject()))
            project->SetActiveProject(this);
    EnableEvents(enable);
}

void ModeObject::Selected()
{
    if (Enabled())
        return;
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_graphManager)
        master->m_graphManager->JumpToModeObject(this);
    // Runs even without a GameMaster or graph, so a mode can be selected with no story graph
    // present.
    Enable(true, nullptr);
}

void ModeObject::PostLoad(SceneObject* parentSceneNode)
{
    SceneObject::PostLoad(parentSceneNode);
    ForEachEvent([parentSceneNode](TimelineEvent& event) { event.PostLoad(parentSceneNode); });
}

void ModeObject::PostCreate()
{
    SceneObject::PostCreate();
    ForEachEvent([](TimelineEvent& event) { event.PostCreate(); });
}

void ModeObject::UnloadEarly()
{
    SceneObject::UnloadEarly();
    ForEachEvent([](TimelineEvent& event) { event.UnloadEarly(); });
}

void ModeObject::Unload()
{
    SceneObject::Unload();
    ForEachEvent([](TimelineEvent& event) { event.Unload(); });
}

}  // namespace DataEditor
