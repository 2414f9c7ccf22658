/*
 * Bakes the pose of four small face rigs over three frames, saves it to the temporary folder,
 * loads it back and times applying a blended frame against a plain memory copy. The baker's save
 * gives two files: a header, which yields the frame offsets, and the sequence bytes, which both
 * the loader and the copy read. Actors and the sequence are registered with the data object
 * manager before the apply and unregistered before they are destroyed.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "actors/ActorInstance.h"
#include "actors/OMSkeleton.h"
#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/FileSystem.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "story/Sequence.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneProject.h"
#include "timeline/AnimationBaker.h"
#include "timeline/BundledBakedAnimData.h"

namespace {

using namespace QuorvEngine;

// One blended baked frame applied to 4 actors of 60 face bones each, against copying the bytes of the
// frame it reads. vs_copy is the apply's time over the copy's, from the fastest of each.
void BM_BakedAnimApply(benchmark::State& state)
{
    CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    Engine engine;
    constexpr int32_t c_actors = 4;
    constexpr int32_t c_bones = 60;
    std::vector<std::unique_ptr<PlotloomData::ActorInstance>> actors;
    BakedAnims::AnimationBaker baker;
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string scene = folder + "/ANIM_BakedAnimBench";
    baker.StartBakeScene(scene);
    for (int32_t a = 0; a < c_actors; ++a)
    {
        Entity* rig = Entity::Create("Rig" + std::to_string(a));
        auto* skeleton = rig->AddComponent<OMSkeleton>();
        Entity* face = Entity::Create("Face_Root");
        face->transform()->SetParent(rig->transform(), false);
        skeleton->m_faceRoot = face->transform();
        for (int32_t b = 0; b < c_bones; ++b)
        {
            Entity* bone = Entity::Create("B" + std::to_string(b));
            bone->transform()->SetParent(face->transform(), false);
            // Bones are spread along x in steps of 0.01, so bone 59 sits at 0.59 and no two share
            // a position.
            bone->transform()->SetLocalPosition(Vector3(0.01f * static_cast<float>(b), 0.0f, 0.0f));
        }
        auto actor = std::make_unique<PlotloomData::ActorInstance>();
        actor->uniqueId = "bench-actor-" + std::to_string(a);
        actor->Skeleton = skeleton;
        // The pointer component leads from the rig back to its actor, while Skeleton leads from
        // the actor to the rig.
        rig->AddComponent<SceneObjectPointer>()->SceneObject = actor.get();
        DataEditor::EditableDataObjectManager::RegisterObject(actor.get());
        actors.push_back(std::move(actor));
        baker.AddObject(skeleton);
    }
    baker.StartBakeSequence("bench-sequence", std::nullopt);
    // Three frames are the fewest that work here: the blend lies between frames 1 and 2, and frame
    // 1's size is found from where frame 2 starts.
    for (int32_t k = 0; k < 3; ++k)
        baker.BakeFrame();
    baker.SaveBakedScene();
    std::vector<uint8_t> header;
    std::vector<uint8_t> sequences;
    FileSystem::ReadAllBytes(scene + ".bytes", header);
    FileSystem::ReadAllBytes(scene + ".str.bytes", sequences);
    // The sequence bytes are passed without being moved, because the copy side still reads from
    // them.
    std::shared_ptr<BakedAnims::BundledBakedAnimData> baked = BakedAnims::BundledBakedAnimData::LoadFromBytes(header, sequences);
    PlotloomData::SceneProject project;
    PlotloomData::Sequence sequence;
    // This repeats the id given to StartBakeSequence, which is also the key for the cached header.
    sequence.uniqueId = "bench-sequence";
    baked->Initialize(&project);
    DataEditor::EditableDataObjectManager::RegisterObject(&sequence);

    const BakedAnims::AnimSequenceFileHeader* read = baked->CachedHeader("bench-sequence");
    const uint32_t frameOffset = read->m_frameEntries[1]->m_offset;
    // A frame's size is the gap to the next entry: offsets of 400 and 1000 would give 600 bytes.
    const uint32_t frameSize = read->m_frameEntries[2]->m_offset - frameOffset;
    std::vector<uint8_t> copy(frameSize);
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        // The first callable is the baseline and the second the code under test; swapping them
        // would turn vs_copy upside down. The apply time, 1.5 / 30 = 0.05 s, falls halfway between
        // frames 1 and 2 at 30 frames a second.
        sideBySide.Run(
            state,
            [&] {
                std::memcpy(copy.data(), sequences.data() + frameOffset, frameSize);
                benchmark::DoNotOptimize(copy.data());
            },
            [&] { baked->ApplyBakedAnimData(&sequence, 1.5f / 30); });
    }
    state.counters["vs_copy"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frameSize);

    // The manager was given plain pointers, so they are withdrawn while the sequence and actors
    // still exist.
    DataEditor::EditableDataObjectManager::UnregisterObject(&sequence);
    for (auto& actor : actors)
        DataEditor::EditableDataObjectManager::UnregisterObject(actor.get());
    std::filesystem::remove(scene + ".bytes");
    std::filesystem::remove(scene + ".str.bytes");
}
BENCHMARK(BM_BakedAnimApply)->UseManualTime();

}  // namespace
