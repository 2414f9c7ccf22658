// Frame cost of the audio service: 32 playing voices with fades, start ramps and loop counting, the
// middleware's step included, against the middleware's step of the same 32 sources alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "audio/ZaltAudioVoice.h"
#include "bench/AudioBenchFolders.h"
#include "bench/QuietOutput.h"
#include "engine/audio/ZaltAtom.h"
#include "engine/audio/ZaltAtomEx.h"
#include "engine/audio/ZaltAtomSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "foundation/output/Output.h"
#include "tests/support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

using Clock = std::chrono::steady_clock;

const char* const c_sheet = R"({ "cues": [ { "id": 1, "name": "Bed", "length": 10000 },
    { "id": 2, "name": "Short", "length": 700 }, { "id": 3, "name": "Endless", "length": -1 } ] })";

}  // namespace

// vs_sources_alone is the fastest service frame as a multiple of the fastest frame of the same 32
// sources played straight on the middleware; allocs_per_frame counts the service frames' heap
// allocations, and allocs_per_cycle those of a PlaySound and FreeToken pair.
static void BM_AudioFrame(benchmark::State& state)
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

    double alone = 1e9;
    {
        Engine engine;
        ZaltAtom* atom = ZaltAtom::FindOrCreate();
        atom->AddCueSheet("Bench/SFX", folder + "/Persistent/Audio/Bench/SFX.acb", folder + "/Persistent/Audio/Bench/SFX.awb");
        for (int32_t i = 0; i < ZaltAudioManager::s_maxVoices; ++i)
        {
            auto* source = Entity::Create("AudioVoice")->AddComponent<ZaltAtomSource>();
            source->cueSheet = "Bench/SFX";
            source->cueName = i % 2 == 0 ? "Bed" : "Short";
            source->loop = true;
            source->Play();
        }
        for (int32_t i = 0; i < 2000; ++i)
        {
            const Clock::time_point start = Clock::now();
            engine.Step(1 / 30.0f);
            alone = std::min(alone, std::chrono::duration<double>(Clock::now() - start).count());
        }
    }
    ZaltAtomEx::Finalize();
    {
        Engine engine;
        auto* audio = Entity::Create("Audio", engine.entryScene())->AddComponent<ZaltAudioManager>();
        engine.Step(1 / 30.0f);
        audio->loadAll("Bench", "", false);
        // Half fade in for longer than the run, half loop a short cue and count its passes; one slot is
        // restarted every frame, so start ramps and kill fades are always running too and fill the
        // rest of the pool.
        std::vector<ZaltAudioManager::PlayToken*> tokens(ZaltAudioManager::s_maxVoices - 8, nullptr);
        for (size_t i = 0; i < tokens.size(); ++i)
        {
            ZaltAudioManager::ZaltPlayParams request = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
            request.ClipName = i % 2 == 0 ? "Bed" : "Short";
            request.cueSheet = "SFX";
            request.LoopCount = i % 2 == 0 ? -1 : 1000000;
            audio->PlaySound(request, tokens[i], 0, 0, i % 2 == 0 ? 1e6f : 0.0f, false);
        }
        ZaltAudioManager::ZaltPlayParams restarted = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
        restarted.ClipName = "Endless";
        restarted.cueSheet = "SFX";
        ZaltAudioManager::PlayToken* slot = nullptr;
        uint32_t slotId = 0;
        for (int32_t i = 0; i < 60; ++i)
        {
            slotId = audio->PlaySound(restarted, slot, slotId, 0, 0.0f, false);
            engine.Step(1 / 30.0f);
        }
        double fastest = 1e9;
        int64_t frames = 0;
        int64_t frameAllocations = 0;
        {
            BrimorTest::AllocationCounter counter;
            for (auto _ : state)
            {
                const Clock::time_point start = Clock::now();
                slotId = audio->PlaySound(restarted, slot, slotId, 0, 0.0f, false);
                engine.Step(1 / 30.0f);
                fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
                ++frames;
            }
            frameAllocations = counter.count();
        }
        int64_t cycleAllocations = 0;
        for (int32_t i = 0; i < 100; ++i)
        {
            ZaltAudioManager::PlayToken* token = nullptr;
            {
                BrimorTest::AllocationCounter counter;
                uint32_t id = audio->PlaySound(restarted, token, 0, 0, 0.0f, false);
                ZaltAudioManager::FreeToken(token, id);
                cycleAllocations += counter.count();
            }
            for (int32_t frame = 0; frame < 5; ++frame)
                engine.Step(1 / 30.0f);
        }
        state.SetItemsProcessed(state.iterations() * ZaltAudioManager::s_maxVoices);
        state.counters["vs_sources_alone"] = fastest / alone;
        state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(frameAllocations) / static_cast<double>(frames) : 0.0;
        state.counters["allocs_per_cycle"] = static_cast<double>(cycleAllocations) / 100.0;
    }
    ZaltAtomEx::Finalize();
    std::filesystem::remove_all(folder);
    CommonTools::Output::SetInstance(std::move(previousOutput));
    Debug::Reset();
}
BENCHMARK(BM_AudioFrame);
