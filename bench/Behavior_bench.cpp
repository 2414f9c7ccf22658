// Cost of ambient behaviours: 32 characters walking path behaviours, advanced by the behaviour manager
// and finished in the late step. Items are characters; component_multiple reads the whole frame as a
// multiple of one component's frame in BM_FrameStep.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameComponentCost.h"
#include "actors/ActorBehaviorComponent.h"
#include "actors/ActorBehaviorPathEntry.h"
#include "actors/BehaviorPath.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

using namespace QuorvEngine;

// Gives each character its own path, walker and behaviour, then times whole engine steps, so the
// manager's advance and the late step are both in the figure.
static void BM_BehaviorStep(benchmark::State& state)
{
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    Engine engine;
    const int64_t characters = state.range(0);
    auto clip = std::make_unique<AnimationClip>();
    clip->SetName("Stroll");
    clip->length = 2.0f;
    for (int64_t c = 0; c < characters; ++c)
    {
        const std::string name = "Lane" + std::to_string(c);
        auto* path = Entity::Create(name)->AddComponent<BehaviorPath>();
        path->m_pathName = name;
        const float z = static_cast<float>(c);
        // Seven points make six legs of length 1, bending both ways. Lane 5 runs through z = 5, 6,
        // 6, 5, 4, 4, 5 while x goes from 0 to 2.
        path->m_points = {Vector3(0, 0, z), Vector3(0, 0, z + 1), Vector3(1, 0, z + 1), Vector3(1, 0, z),
                          Vector3(1, 0, z - 1), Vector3(2, 0, z - 1), Vector3(2, 0, z)};

        Entity* walker = Entity::Create("Walker");
        // Automatic play is off, so the animation is left to the behaviour to drive.
        walker->AddComponent<Animation>()->playAutomatically = false;
        Entity* root = Entity::Create("Stroll");
        root->transform()->SetParent(walker->transform(), false);
        auto* behavior = root->AddComponent<ActorBehaviorComponent>();
        behavior->m_updateOnStart = true;
        Entity* entryNode = Entity::Create("Walk");
        entryNode->transform()->SetParent(root->transform(), false);
        auto* walk = entryNode->AddComponent<ActorBehaviorPathEntry>();
        // One clip serves all walkers, while the path belongs to this walker alone.
        walk->m_animClip = clip.get();
        walk->m_behaviorPath = path;
        behavior->m_behaviorEntries.emplace_back(walk);
        // Enabling comes last, once the entry is in the list with its clip and path set.
        behavior->Enable(false);
    }
    // Passing the character count makes the items characters, 32 in the registered run.
    EngineBench::TimeFramesAgainstComponents(state, engine, perComponent, characters);
}
BENCHMARK(BM_BehaviorStep)->Arg(32);
