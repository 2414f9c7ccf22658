#include "app/brimor/StoryEventLog.h"

#include <fmt/format.h>

#include "actors/BoneWeight.h"
#include "actors/BoneWeightSet.h"
#include "effects/LightShowManager.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/Output.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "storydata/LightShowStateMarker.h"
#include "storydata/MarkerEvent.h"
#include "storydata/TimelineDurationEvent.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"

namespace {

// The registered kind without its namespace: "NoteEvent" for "PlotloomData.NoteEvent".
const std::string& Kind(const DataEditor::TimelineEvent& event) { return event.GetType().name; }

}  // namespace

void StoryEventLog::Step()
{
    // Each timeline's time on the last frame, taken before this frame's markers are looked at.
    for (auto& [timeline, times] : m_times)
        times.before = times.now;
    // A level's story data is whole, its loading steps done, only once its load has finished.
    const GameMaster* master = GameMaster::Instance();
    const bool loading = master == nullptr || master->levelManager() == nullptr || master->levelManager()->LoadInProgress();
    const GraphManager* graph = master != nullptr ? master->m_graphManager.get() : nullptr;
    for (DataEditor::EditableDataObject* object : DataEditor::EditableDataObjectManager::GetAllRegisteredObjects())
    {
        const auto* event = dynamic_cast<const DataEditor::TimelineEvent*>(object);
        if (event == nullptr)
        {
            if (const auto* set = dynamic_cast<const PlotloomData::BoneWeightSet*>(object); set != nullptr && !loading && m_boneWeightSets.insert(set).second)
                LogBoneWeights(*set);
            continue;
        }
        const Timeline* timeline = TimelineManager::GetTimeline(event->mode);
        if (timeline == nullptr || !timeline->Playing() || !event->enabled())
            continue;
        // A sequence without a timeline of its own is answered with the main one, which plays the story's
        // current mode: another sequence's events (a camera behaviour not running) do not start there,
        // though one that started goes on to its end as the story moves to the next mode.
        const bool elsewhere =
            timeline->IsMainTimeline() && graph != nullptr && graph->currentMode() != nullptr && graph->currentMode() != event->mode;
        Times& times = m_times.try_emplace(timeline, Times{timeline->CurrentTime(), timeline->CurrentTime()}).first->second;
        times.now = timeline->CurrentTime();
        const float now = times.now;
        const float before = times.before;
        if (const auto* duration = dynamic_cast<const DataEditor::TimelineDurationEvent*>(event))
        {
            bool& was = m_active.try_emplace(event, false).first->second;
            const bool active = now >= duration->startTime && now < duration->activeEndTime() && (was || !elsewhere);
            if (active != was)
                CommonTools::Output::Msg(fmt::format("brimor: story event {} ({}) {}", event->nodeName, Kind(*event), active ? "starts" : "ends"));
            was = active;
        }
        else if (dynamic_cast<const DataEditor::MarkerEvent*>(event) != nullptr && !elsewhere && before < event->startTime && now >= event->startTime)
        {
            CommonTools::Output::Msg(fmt::format("brimor: story event {} ({}) is reached", event->nodeName, Kind(*event)));
            // The light show shows nothing headless: its song and loop as the marker left them.
            if (dynamic_cast<const BrimorData::TimelineEvents::LightShowStateMarker*>(event) != nullptr)
            {
                const LightShowManager* show = LightShowManager::s_instance;
                CommonTools::Output::Msg(show == nullptr ? std::string("brimor: no light show in the scene")
                                                         : fmt::format("brimor: light show on song {} of {}, {}", show->ActiveSongIndex() + 1,
                                                                       show->NumSongs(), show->m_loop ? "looping" : "not looping"));
            }
        }
    }
}

void StoryEventLog::LogBoneWeights(const PlotloomData::BoneWeightSet& set)
{
    // Each weight is found by its bone through the set's index, as a reader of the set would.
    std::string weights;
    for (const auto& child : set.m_children)
        if (const auto* weight = dynamic_cast<const PlotloomData::BoneWeight*>(child.get()))
        {
            const auto found = set.m_weights.find(weight->boneName);
            weights += found != set.m_weights.end() ? fmt::format(", {} {:.2f}", weight->boneName, found->second->Weight)
                                                    : fmt::format(", {} not indexed", weight->boneName);
        }
    CommonTools::Output::Msg(fmt::format("brimor: bone weight set {} holds {} bones{}", set.nodeName, set.boneCount, weights));
}
