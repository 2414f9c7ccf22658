// Cost of the animation phase: rigs of 60 nodes, each with 8 weighted states over two layers. Items are
// rigs; rig_multiple is one rig's share of the fastest frame over what one component adds to a frame of
// BM_FrameStep, and the 8 and 64 rig runs show whether the cost per rig stays flat.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/FrameComponentCost.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

using namespace QuorvEngine;

namespace {

constexpr int c_nodes = 60;
constexpr int c_states = 8;

// A looping clip moving and turning every node of the rig ("N0/N1"... in branches of ten).
std::unique_ptr<AnimationClip> RigClip(int variant)
{
    auto clip = std::make_unique<AnimationClip>();
    clip->SetName("Clip" + std::to_string(variant));
    clip->length = 1;
    clip->wrapMode = WrapMode::Loop;
    for (int n = 0; n < c_nodes; ++n)
    {
        const std::string path = n % 10 == 0 ? "N" + std::to_string(n) : "N" + std::to_string(n - n % 10) + "/N" + std::to_string(n);
        for (AnimationChannel channel : {AnimationChannel::kPosition, AnimationChannel::kRotation})
        {
            AnimationClipCurve curve;
            curve.path = path;
            curve.channel = channel;
            for (int k = 0; k < 5; ++k)
            {
                AnimationKey key;
                key.time = k * 0.25f;
                key.value[0] = static_cast<float>(variant + k);
                key.value[3] = 1;
                key.inTangent[0] = key.outTangent[0] = 1;
                curve.keys.push_back(key);
            }
            clip->curves.push_back(curve);
        }
    }
    return clip;
}

}  // namespace

static void BM_RigSample(benchmark::State& state)
{
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    Engine engine;
    std::vector<std::unique_ptr<AnimationClip>> clips;
    for (int c = 0; c < c_states; ++c)
        clips.push_back(RigClip(c));
    const int64_t rigs = state.range(0);
    for (int64_t r = 0; r < rigs; ++r)
    {
        Entity* root = Entity::Create("Rig");
        Transform* branch = nullptr;
        for (int n = 0; n < c_nodes; ++n)
        {
            Entity* node = Entity::Create("N" + std::to_string(n));
            node->transform()->SetParent(n % 10 == 0 ? root->transform() : branch, false);
            if (n % 10 == 0)
                branch = node->transform();
        }
        auto* animation = root->AddComponent<Animation>();
        animation->playAutomatically = false;
        for (int c = 0; c < c_states; ++c)
        {
            animation->AddClip(clips[static_cast<size_t>(c)].get(), clips[static_cast<size_t>(c)]->name());
            AnimationState* s = animation->GetStateAt(c);
            s->enabled = true;
            s->weight = 0.25f;
            s->layer = c % 2;
            s->time = 0.1f * static_cast<float>(c);
        }
    }
    engine.Step(1 / 30.0f);
    const double fastest = EngineBench::FastestIteration(state, [&] { engine.Step(1 / 30.0f); });
    state.SetItemsProcessed(state.iterations() * rigs);
    state.counters["rig_multiple"] = fastest / static_cast<double>(rigs) / perComponent;
}
BENCHMARK(BM_RigSample)->Arg(8)->Arg(32)->Arg(64);
