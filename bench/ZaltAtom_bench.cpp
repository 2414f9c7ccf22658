// Frame cost of the audio-and-movie middleware's step: a frame of the service's 32 playing voices and
// a playing movie against a bare frame of the engine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/ZaltAtom.h"
#include "engine/audio/ZaltAtomSource.h"
#include "engine/core/Engine.h"
#include "engine/movie/ZaltMovieMaterial.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"

using namespace QuorvEngine;

namespace {

using Clock = std::chrono::steady_clock;

// Takes the minimum because interruptions from the system can only lengthen a frame. With no
// frames to run it returns the starting 1e9.
double FastestFrame(Engine& engine, int frames)
{
    double fastest = 1e9;
    for (int i = 0; i < frames; ++i)
    {
        const Clock::time_point start = Clock::now();
        engine.Step(1 / 30.0f);
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return fastest;
}

}  // namespace

// vs_bare_frame is the fastest frame with the voices and the movie as a multiple of the fastest bare
// frame (no middleware at all); the time shown is the voiced frame's.
static void BM_MiddlewareFrame(benchmark::State& state)
{
    Debug::SetSink([](LogType, std::string_view) {});
    const int64_t voices = state.range(0);
    double bare;
    {
        // Scoped so that this engine is gone before the next one is built, and measured before the
        // middleware is created.
        Engine engine;
        bare = FastestFrame(engine, 2000);
    }
    // mkdtemp overwrites the six X characters in place, so it needs this writable string; the
    // finished path is then read back from it.
    std::string folder = (std::filesystem::temp_directory_path() / "brimor-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    FileSystem::WriteAllText(folder + "/Sheet.acb", R"({ "cues": [ { "name": "Bed", "length": 10000 },
        { "name": "Blocks", "blocks": [700, 900, 1100] }, { "name": "Endless", "length": -1 } ] })");
    FileSystem::WriteAllText(folder + "/Sheet.awb", "waves");
    // Two billion frames at 30000/1001 per second last over 66 million seconds, so the movie can't
    // run out while being timed.
    FileSystem::WriteAllText(folder + "/Movie.usm", R"({ "frames": 2000000000, "rateNumerator": 30000,
        "rateDenominator": 1001, "subtitles": [ { "start": 0, "end": 500, "text": "a" }, { "start": 900, "end": 1500, "text": "b" } ] })");
    {
        Engine engine;
        ZaltAtom* atom = ZaltAtom::FindOrCreate();
        atom->AddCueSheet("Bench/Sheet", folder + "/Sheet.acb", folder + "/Sheet.awb");
        const char* cues[] = {"Bed", "Blocks", "Endless"};
        for (int64_t i = 0; i < voices; ++i)
        {
            auto* source = Entity::Create("AudioVoice")->AddComponent<ZaltAtomSource>();
            source->cueSheet = "Bench/Sheet";
            // The cues are dealt in turn: 32 voices give 11 of Bed, 11 of Blocks and 10 of
            // Endless.
            source->cueName = cues[i % 3];
            source->loop = true;
            source->Play();
        }
        Material material;
        auto* movie = Entity::Create("MoviePlayer")->AddComponent<ZaltMovieMaterial>();
        movie->material = &material;
        movie->player().SetFile(folder + "/Movie.usm");
        movie->player().SetSubtitleChannel(0);
        movie->player().Start();
        // Ten frames run before the timed loop to get start-up work out of the way; their fastest
        // also seeds the minimum.
        double fastest = FastestFrame(engine, 10);
        for (auto _ : state)
        {
            const Clock::time_point start = Clock::now();
            engine.Step(1 / 30.0f);
            fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
        }
        // One frame counts as 33 items here, the 32 voices plus the movie.
        state.SetItemsProcessed(state.iterations() * (voices + 1));
        state.counters["vs_bare_frame"] = fastest / bare;
    }
    // Deleted only after the engine's scope has closed, so the middleware is finished with the
    // files.
    std::filesystem::remove_all(folder);
    Debug::Reset();
}
BENCHMARK(BM_MiddlewareFrame)->Arg(32);
