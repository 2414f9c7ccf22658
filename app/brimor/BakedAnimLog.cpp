/*
 * Logs the baked bones of each playing sequence at most once per half of its baked span. Step
 * takes the active project's baked data and visits every sequence it lists; Visit works out the
 * half from the timeline's clock, and Log writes the bones. The map of halves carries the state
 * from step to step, so a sequence moves from outside, to begun, to the first and second half, and
 * back to outside when it stops.
 */
#include "app/brimor/BakedAnimLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "actors/OMSkeleton.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/Output.h"
#include "story/Sequence.h"
#include "storydata/SceneProject.h"
#include "timeline/AnimationBakeConstantData.h"
#include "timeline/BundledBakedAnimData.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"

void BakedAnimLog::Step()
{
    const PlotloomData::SceneProject* project = PlotloomData::SceneProject::ActiveProject();
    // A project whose provider is of another kind gives null here and is treated like no project
    // at all.
    const auto* baked = project != nullptr ? dynamic_cast<const BakedAnims::BundledBakedAnimData*>(project->m_bakedAnimDataProvider.get()) : nullptr;
    if (baked == nullptr)
    {
        // Marked as outside, so that a sequence found playing later starts over and is logged
        // anew.
        for (auto& entry : m_halves)
            entry.second = c_outside;
        return;
    }
    for (const std::string& id : baked->sceneHeader().m_sequenceIds)
        Visit(*baked, id);
}

void BakedAnimLog::Visit(const BakedAnims::BundledBakedAnimData& baked, const std::string& sequenceId)
{
    const BakedAnims::AnimSequenceFileHeader* header = baked.CachedHeader(sequenceId);
    auto* sequence = DataEditor::EditableDataObjectManager::GetRegisteredObject<PlotloomData::Sequence>(sequenceId);
    if (header == nullptr || header->m_numFrames == 0 || sequence == nullptr)
        return;
    // Adds an entry for a sequence seen for the first time and leaves a known one as it is; the
    // reference writes straight into the map.
    int& logged = m_halves.try_emplace(sequenceId, c_outside).first->second;
    const Timeline* timeline = TimelineManager::GetTimeline(sequence);
    // Frames bound the intervals: 31 frames make 30 of them, and a single frame gives a span of 0.
    const float span = static_cast<float>(header->m_numFrames - 1) / BakedAnims::AnimationBakeConstantData::s_bakeFramesPerSecond;
    const float elapsed = timeline != nullptr ? timeline->CurrentTime() - sequence->sequenceStartTime : -1.0f;
    if (timeline == nullptr || !timeline->Playing() || elapsed < 0.0f || elapsed > span)
    {
        logged = c_outside;
        return;
    }
    // As for keyed events, a sequence's first frame moves its clock before anything is posed on it.
    if (logged == c_outside)
    {
        logged = -1;
        return;
    }
    // With a span of 2 s, 0.5 s falls in half 0 and 1 s in half 1; exactly 2 s would give 2 and is
    // held to 1. A span of 0 has only half 1.
    const int half = span > 0.0f ? std::min(1, static_cast<int>(std::floor(elapsed / span * 2.0f))) : 1;
    // A jump back within the same play logs nothing again, and a step that lands straight in half
    // 1 leaves half 0 out.
    if (half <= logged)
        return;
    logged = half;
    Log(baked, *sequence, elapsed);
}

void BakedAnimLog::Log(const BakedAnims::BundledBakedAnimData& baked, const PlotloomData::Sequence& sequence, float elapsed) const
{
    const auto& objects = baked.sceneHeader().m_objects;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        // The object's place in the scene header is also its skeleton number, so the index must
        // not be shifted when objects are skipped.
        OMSkeleton* skeleton = baked.GetSkeleton(static_cast<int32_t>(i));
        if (skeleton == nullptr)
            continue;
        const auto* actor = DataEditor::EditableDataObjectManager::GetRegisteredObject(objects[i].m_objId);
        for (const auto& boneRef : skeleton->GetBakedBones(baked.sceneHeader().m_dataVersion))
        {
            const QuorvEngine::Transform* bone = boneRef.get();
            if (bone == nullptr)
                continue;
            const QuorvEngine::Vector3 p = bone->localPosition();
            const QuorvEngine::Quaternion q = bone->localRotation();
            // An actor that is not registered is named by its object id instead.
            CommonTools::Output::Msg(fmt::format("brimor: baked {} {} at {:.6f} s of {}: position ({:.5f}, {:.5f}, {:.5f}) "
                                                 "rotation ({:.5f}, {:.5f}, {:.5f}, {:.5f})",
                                                 actor != nullptr ? actor->nodeName : objects[i].m_objId, bone->entity()->name(), elapsed,
                                                 sequence.nodeName, p.x, p.y, p.z, q.x, q.y, q.z, q.w));
        }
    }
}
