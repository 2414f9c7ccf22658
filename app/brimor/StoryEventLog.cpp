#include "app/brimor/StoryEventLog.h"

#include <fmt/format.h>

#include <cmath>
#include <type_traits>

#include "actors/BoneWeight.h"
#include "actors/BoneWeightSet.h"
#include "effects/LightShowManager.h"
#include "effects/LoopingEnvironmentManager.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/Output.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "storydata/LightShowStateMarker.h"
#include "storydata/LoopingEnvironmentActivator.h"
#include "storydata/LoopingEnvironmentControl.h"
#include "storydata/MarkerEvent.h"
#include "storydata/TimelineDurationEvent.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"

namespace {

// The registered kind without its namespace: "NoteEvent" for "PlotloomData.NoteEvent".
const std::string& Kind(const DataEditor::TimelineEvent& event) { return event.GetType().name; }

}  // namespace

// Drops the entries whose object was not seen in this step.
template <class Map>
void DropUnseen(Map& map, uint32_t step)
{
    std::erase_if(map, [step](const auto& entry) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(entry.second)>, uint32_t>)
            return entry.second != step;
        else
            return entry.second.seen != step;
    });
}

void StoryEventLog::Step()
{
    ++m_step;
    // Each timeline's time on the last frame, taken before this frame's markers are looked at.
    for (auto& [timeline, times] : m_times)
        times.before = times.now;
    // A level's story data is whole, its loading steps done, only once its load has finished.
    const GameMaster* master = GameMaster::Instance();
    const bool loading = master == nullptr || master->levelManager() == nullptr || master->levelManager()->LoadInProgress();
    const GraphManager* graph = master != nullptr ? master->m_graphManager.get() : nullptr;
    DataEditor::EditableDataObjectManager::ForEachRegisteredObject(
        [this, loading, graph](DataEditor::EditableDataObject* object) { Visit(object, loading, graph); });
    DropUnseen(m_active, m_step);
    DropUnseen(m_boneWeightSets, m_step);
}

void StoryEventLog::Visit(const DataEditor::EditableDataObject* object, bool loading, const GraphManager* graph)
{
    const auto* event = dynamic_cast<const DataEditor::TimelineEvent*>(object);
    if (event == nullptr)
    {
        const auto* set = dynamic_cast<const PlotloomData::BoneWeightSet*>(object);
        if (set == nullptr)
            return;
        if (const auto named = m_boneWeightSets.find(set); named != m_boneWeightSets.end())
            named->second = m_step;
        else if (!loading)
        {
            m_boneWeightSets.emplace(set, m_step);
            LogBoneWeights(*set);
        }
        return;
    }
    // Still registered, so its entry stays while its timeline stands still.
    if (const auto entry = m_active.find(event); entry != m_active.end())
        entry->second.seen = m_step;
    const Timeline* timeline = TimelineManager::GetTimeline(event->mode);
    if (timeline == nullptr || !timeline->Playing() || !event->enabled())
        return;
    // A sequence without a timeline of its own is answered with the main one, which plays the story's
    // current mode: another sequence's events (a camera behaviour not running) do not start there,
    // though one that started goes on to its end as the story moves to the next mode. The continuous
    // timeline plays its own sequence behind a dialogue choice, whatever the story's mode.
    const Timeline* continuous = TimelineManager::continuousTimeline();
    const bool elsewhere = timeline->IsMainTimeline() && timeline != continuous && graph != nullptr && graph->currentMode() != nullptr &&
                           graph->currentMode() != event->mode;
    Times& times = m_times.try_emplace(timeline, Times{timeline->CurrentTime(), timeline->CurrentTime()}).first->second;
    times.now = timeline->CurrentTime();
    const float now = times.now;
    float before = times.before;
    // Behind a dialogue choice the continuous timeline goes back from its sequence's end to the loop
    // point (or the continuous out-point) and plays on from there: whatever stands from that point on
    // is reached again.
    if (timeline == continuous && now < before)
        if (const PlotloomData::Sequence* sequence = timeline->OwningSequence())
        {
            const float loop = sequence->sequenceContinuousLoopTime;
            const float end = sequence->sequenceContinuousEndTime;
            const float back = loop >= 0.0f && loop > end ? loop : end;
            if (back >= 0.0f && back <= now)
                before = std::nextafter(back, -1.0f);
        }
    if (const auto* duration = dynamic_cast<const DataEditor::TimelineDurationEvent*>(event))
    {
        Active& was = m_active.try_emplace(event).first->second;
        was.seen = m_step;
        const bool active = now >= duration->startTime && now < duration->activeEndTime() && (was.active || !elsewhere);
        if (active != was.active)
            CommonTools::Output::Msg(fmt::format("brimor: story event {} ({}) {}", event->nodeName, Kind(*event), active ? "starts" : "ends"));
        was.active = active;
        // A looping environment scrubbed by the story shows nothing headless: where its animation
        // stands, once in each half of its loop.
        if (dynamic_cast<const PlotloomData::LoopingEnvironmentControl*>(event) != nullptr)
            LogLoopingEnvironmentTime(active, was.half);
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
        // Nor do the looping environments: which of them show, and which one the story drives.
        if (dynamic_cast<const PlotloomData::LoopingEnvironmentActivator*>(event) != nullptr)
            LogLoopingEnvironments();
    }
}

namespace {

// The name of the environment whose controller the story drives; empty when it drives none.
std::string DrivenEnvironment()
{
    const LoopingEnvironmentController* driven = LoopingEnvironmentManager::ActiveController();
    if (driven != nullptr)
        for (const auto& activator : LoopingEnvironmentManager::s_currentActivators)
            if (activator && activator->m_primaryControl.get() == driven)
                return activator->m_environmentName;
    return std::string();
}

}  // namespace

void StoryEventLog::LogLoopingEnvironments()
{
    std::string line = "brimor: looping environments:";
    const char* separator = " ";
    for (const auto& activator : LoopingEnvironmentManager::s_currentActivators)
    {
        if (!activator)
            continue;
        const QuorvEngine::Entity* root = activator->entity();
        line += fmt::format("{}{} {}", separator, activator->m_environmentName, root != nullptr && root->activeSelf() ? "shown" : "hidden");
        separator = ", ";
    }
    const std::string driven = DrivenEnvironment();
    line += driven.empty() ? std::string("; none driven") : fmt::format("; {} driven", driven);
    CommonTools::Output::Msg(line);
}

void StoryEventLog::LogLoopingEnvironmentTime(bool active, int& half)
{
    LoopingEnvironmentController* driven = LoopingEnvironmentManager::ActiveController();
    QuorvEngine::Animator* animator = active && driven != nullptr ? driven->m_currentAnimator.get() : nullptr;
    if (animator == nullptr)
    {
        half = -1;
        return;
    }
    const float unwrapped = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float time = unwrapped - std::floor(unwrapped);
    const int now = time < 0.5f ? 0 : 1;
    if (now == half)
        return;
    half = now;
    CommonTools::Output::Msg(fmt::format("brimor: looping environment {} at {:.2f} of its loop", DrivenEnvironment(), time));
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
