// Cost of the story actors' share of a frame: actors of 60 bones, each handed 8 animation requests by
// one main-timeline tick, then their post-update step (clip states and sampling) and their late pass
// (look-at). Items are actors; actor_multiple reads one actor's share as a multiple of one component's
// frame in BM_FrameStep, so 8 and 64 actors can be compared per actor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FrameComponentCost.h"
#include "actors/ActorInstance.h"
#include "actors/ActorModel.h"
#include "actors/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/data/EditableDataObjectAsset.h"

using namespace QuorvEngine;

namespace {

// Hips counts as one of the 60, so the loop in ActorTemplate starts at 1 and adds Bone1 to Bone59.
// The rig's root is not counted.
constexpr int32_t c_bones = 60;
constexpr int32_t c_requests = 8;

// Rig/Hips and a chain of bones below it, 60 in all.
Entity* ActorTemplate()
{
    Entity* rig = Entity::CreateTemplate("BenchRig");
    rig->AddComponent<OMSkeleton>();
    Entity* parent = Entity::CreateTemplate("Hips");
    parent->transform()->SetParent(rig->transform(), false);
    for (int32_t b = 1; b < c_bones; ++b)
    {
        Entity* bone = Entity::CreateTemplate("Bone" + std::to_string(b));
        bone->transform()->SetParent(parent->transform(), false);
        // Every sixth bone becomes the parent of those after it: Bone1 to Bone6 hang from Hips,
        // Bone7 to Bone12 from Bone6, and so on to Bone55 to Bone59 under Bone54. The rig gets
        // both siblings and depth this way.
        if (b % 6 == 0)
            parent = bone;
    }
    return rig;
}

// A clip moving every bone a little over a second.
std::unique_ptr<AnimationClip> BoneClip(const std::string& name, Entity* rig)
{
    auto clip = std::make_unique<AnimationClip>();
    clip->SetName(name);
    clip->length = 1.0f;
    std::vector<Transform*> nodes{rig->transform()->Find("Hips")};
    // Collects the bones breadth first while the vector grows, so the size is read anew on each
    // pass and the nodes are reached by index; a push_back may move the storage and would
    // invalidate iterators.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int32_t c = 0; c < nodes[i]->childCount(); ++c)
            nodes.push_back(nodes[i]->GetChild(c));
    for (Transform* node : nodes)
    {
        std::string path;
        // Climbs from the node and puts each parent's name in front, stopping below the rig, so
        // paths are relative to it: Bone7 becomes "Hips/Bone6/Bone7".
        for (Transform* at = node; at != rig->transform(); at = at->parent())
            path = path.empty() ? at->entity()->name() : at->entity()->name() + "/" + path;
        AnimationClipCurve curve;
        curve.path = path;
        curve.channel = AnimationChannel::kPosition;
        AnimationKey a, b;
        b.time = 1.0f;
        b.value[0] = 0.1f;
        a.inTangent[0] = a.outTangent[0] = b.inTangent[0] = b.outTangent[0] = 0.1f;
        curve.keys = {a, b};
        clip->curves.push_back(curve);
    }
    return clip;
}

}  // namespace

static void BM_ActorFrame(benchmark::State& state)
{
    // Measured once, before this benchmark's engine and actors exist, so the yardstick stays out
    // of the timed loop.
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    Engine engine;
    const int64_t count = state.range(0);
    Entity* rigTemplate = ActorTemplate();
    // Locals are destroyed in reverse order, so the clips, animations and model declared ahead of
    // the actors outlive the actors that were given pointers to them. Keep that order when adding
    // more.
    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::vector<std::unique_ptr<PlotloomData::Animation>> animations;
    for (int32_t r = 0; r < c_requests; ++r)
    {
        clips.push_back(BoneClip("Clip" + std::to_string(r), rigTemplate));
        auto animation = std::make_unique<PlotloomData::Animation>();
        animation->clipName = clips.back()->name();
        animation->m_clip = clips.back().get();
        animations.push_back(std::move(animation));
    }
    PlotloomData::ActorModel model;
    model.m_prefabAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    model.m_prefabAsset->m_asset = rigTemplate;

    std::vector<std::unique_ptr<PlotloomData::ActorInstance>> actors;
    for (int64_t a = 0; a < count; ++a)
    {
        auto actor = std::make_unique<PlotloomData::ActorInstance>();
        actor->nodeName = "Actor" + std::to_string(a);
        actor->actor = &model;
        actor->CreateInstantiated();
        actor->SetEnabled(true);
        // Only the last request, r = 7, passes true as its final argument; the per-frame
        // SetAnimationInfo calls below follow the same pattern.
        for (int32_t r = 0; r < c_requests; ++r)
            actor->AddClip(animations[static_cast<size_t>(r)].get(), 1, PlotloomData::AnimationType::kBody, r == c_requests - 1);
        actors.push_back(std::move(actor));
    }
    engine.Step(1 / 30.0f);

    float time = 1.0f;
    // The warm-up and the timed loop share this body. It goes phase by phase, not actor by actor:
    // all actors take the timeline tick before the first one does its post-update step, and the
    // late pass comes after that.
    auto frame = [&] {
        // Time only moves forward, across iterations too, so no two frames repeat the same moment.
        // The first call passes about 1.033 with 1.0 as the time before.
        time += 1 / 30.0f;
        const Timeline::TimelineInfo info{time, time - 1 / 30.0f, TimelineGamePlayState::Play, nullptr};
        for (auto& actor : actors)
        {
            actor->TimeChanged(info);
            for (int32_t r = 0; r < c_requests; ++r)
                actor->SetAnimationInfo(animations[static_cast<size_t>(r)]->clipName, 0.5f, 0.5f, r, r == c_requests - 1);
            actor->PostTimeChange(info);
        }
        for (auto& actor : actors)
            actor->PostTimelineUpdates(time);
        for (auto& actor : actors)
        {
            actor->LateTimeChanged(info);
            actor->PostLateTimelineUpdates(time);
        }
    };
    // One untimed frame, so that work done only on the first pass does not count in the results.
    frame();
    using Clock = std::chrono::steady_clock;
    // Starts above any real frame time, so the first measured frame replaces it. The minimum is
    // kept because an interruption can only make a frame slower.
    double fastest = 1e9;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        frame();
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per actor over seconds per component. If 8 actors took 80 microseconds and a
    // component 0.1, this would give 80 / 8 / 0.1 = 100.
    state.counters["actor_multiple"] = fastest / static_cast<double>(count) / perComponent;
    // Unloads after the timed loop, while the engine, the model and the clips are still alive.
    for (auto& actor : actors)
        actor->UnloadEarly();
}
BENCHMARK(BM_ActorFrame)->Arg(8)->Arg(32)->Arg(64);
