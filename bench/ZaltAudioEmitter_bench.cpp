// The per-frame step of 100 by-distance emitters, 10 of them in range and playing, against the bare
// listener-distance computation over the same 100 nodes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/ZaltAudioEmitter.h"
#include "audio/ZaltAudioManager.h"
#include "bench/AudioBenchFolders.h"
#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "engine/audio/ZaltAtomEx.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "foundation/output/Output.h"
#include "tests/support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

const char* const c_sheet = R"({ "cues": [ { "id": 1, "name": "Fountain", "length": -1, "maxDistance": 10 } ] })";

// The emitter's own frame step, callable without the rest of the engine's frame.
class SteppedEmitter final : public ZaltAudioEmitter
{
public:
    void Step() { Update(); }
};

}  // namespace

// vs_distance_alone is the fastest step of the 100 emitters as a multiple of the fastest pass that
// only measures each node's distance to the listening point; allocs_per_frame counts the emitter
// steps' heap allocations.
static void BM_EmitterFrame(benchmark::State& state)
{
    Debug::SetSink([](LogType, std::string_view) {});
    auto previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    const std::string folder = BrimorBench::MakeAudioBenchFolders(c_sheet);
    if (folder.empty())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    ZaltAtomEx::Finalize();
    {
        Engine engine;
        auto* audio = Entity::Create("Audio", engine.entryScene())->AddComponent<ZaltAudioManager>();
        audio->loadAll("Bench", "", false);
        std::vector<SteppedEmitter*> emitters;
        for (int32_t i = 0; i < 100; ++i)
        {
            Entity* node = Entity::Create("Emitter", engine.entryScene());
            node->SetActive(false);
            auto* emitter = node->AddComponent<SteppedEmitter>();
            emitter->m_cueName = "Fountain";
            emitter->m_playOnStart = false;
            emitter->m_playByDistance = true;
            // Every tenth within the cue's 10 m, the others well outside.
            const float distance = i % 10 == 0 ? 2.0f + static_cast<float>(i) * 0.05f : 20.0f + static_cast<float>(i);
            node->transform()->SetPosition({distance, 0.0f, 0.0f});
            node->SetActive(true);
            emitters.push_back(emitter);
        }
        for (int32_t i = 0; i < 10; ++i)
            engine.Step(1 / 30.0f);
        int64_t playing = 0;
        for (const SteppedEmitter* emitter : emitters)
            playing += emitter->voice3D() != nullptr ? 1 : 0;
        if (playing != 10)
            state.SkipWithError("the emitters in range did not all start");

        const Vector3 listener = audio->m_cameraListenerPosition;
        float sink = 0.0f;
        BrimorBench::SideBySide sides;
        int64_t frames = 0;
        int64_t allocations = 0;
        for (auto _ : state)
        {
            BrimorTest::AllocationCounter counter;
            sides.Run(
                state,
                [&] {
                    for (const SteppedEmitter* emitter : emitters)
                        sink += Vector3::Distance(listener, emitter->transform()->position());
                    benchmark::DoNotOptimize(sink);
                },
                [&] {
                    for (SteppedEmitter* emitter : emitters)
                        emitter->Step();
                });
            allocations += counter.count();
            ++frames;
        }
        state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(emitters.size()));
        state.counters["vs_distance_alone"] = sides.fastestOurs() / sides.fastestTheirs();
        state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    }
    ZaltAtomEx::Finalize();
    std::filesystem::remove_all(folder);
    CommonTools::Output::SetInstance(std::move(previousOutput));
    Debug::Reset();
}
BENCHMARK(BM_EmitterFrame)->UseManualTime();
