// The choice recorder runs on every game-state change. 10,000 changes of variables that are in no
// choice table, against the same name lookups in a plain unordered map: the recorder's cost over
// the bare lookup is its checks (collector mode, variable, loaded level) and the upper-casing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BootGameMaster.h"
#include "bench/QuietOutput.h"
#include "foundation/output/Output.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "online/AnalyticFunctions.h"
#include "online/ChoiceVariables.h"
#include "story/GameStateVariableModel.h"
#include "story/StoryVariable.h"

// Times both loops back to back in every iteration, so recorder and lookup run under much the same
// machine conditions.
static void BM_ChoiceRecorderAgainstMapLookup(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    QuorvEngine::Engine engine;
    GameMaster* master = BrimorBench::BootGameMaster(engine);
    engine.Step(1.0f / 30.0f);
    LoadLevel level;
    // The recorder checks for a loaded level, so an empty one is put in place. It is a local,
    // hence the pointer is cleared before the function ends.
    master->m_levelManager->m_currentlyLoadedLevel = &level;
    ChoiceVariables::Init();

    constexpr int c_changes = 10000;
    std::vector<std::unique_ptr<StoryVariable>> definitions;
    std::vector<std::unique_ptr<GameStateVariableModel>> variables;
    // Sixty-four is a power of two, so i & 63 wraps the index without a division: change 70 uses
    // variable 6. The 10,000 changes make 156 full rounds and 16 more.
    for (int i = 0; i < 64; ++i)
    {
        auto definition = std::make_unique<StoryVariable>();
        // For i = 10 this gives "e1_s01_harbour_lantern_10"; the trailing number keeps the names
        // distinct.
        definition->nodeName = "e1_s0" + std::to_string(i % 9) + "_harbour_lantern_" + std::to_string(i);
        // The model takes a plain pointer to its definition. Moving the owner into the vector
        // afterwards leaves the definition at the same address.
        variables.push_back(std::make_unique<GameStateVariableModel>(definition.get()));
        definitions.push_back(std::move(definition));
    }
    // Copied after Init, so the baseline searches the same keys as the table it is compared with.
    std::unordered_map<std::string, std::vector<std::string>> plain(ChoiceVariables::GetCurrentMajorChoicesDict().begin(),
                                                                   ChoiceVariables::GetCurrentMajorChoicesDict().end());
    double fastestRecorder = 1e9;
    double fastestLookup = 1e9;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < c_changes; ++i)
            AnalyticFunctions::OnValueChanged(variables[static_cast<size_t>(i) & 63].get());
        const Clock::time_point recordedAt = Clock::now();
        size_t found = 0;
        // Building the string is part of the baseline's cost. The sum is handed to DoNotOptimize
        // so that the loop can't be dropped as unused.
        for (int i = 0; i < c_changes; ++i)
            found += plain.count(std::string(variables[static_cast<size_t>(i) & 63]->Name()));
        benchmark::DoNotOptimize(found);
        const Clock::time_point lookedUpAt = Clock::now();
        const double recorder = std::chrono::duration<double>(recordedAt - start).count();
        const double lookup = std::chrono::duration<double>(lookedUpAt - recordedAt).count();
        fastestRecorder = std::min(fastestRecorder, recorder);
        fastestLookup = std::min(fastestLookup, lookup);
        // The reported time is the recorder's alone; the lookup shows up just in the ratio, whose
        // two minima may come from different iterations.
        state.SetIterationTime(recorder);
    }
    master->m_levelManager->m_currentlyLoadedLevel = nullptr;
    state.SetItemsProcessed(int64_t{c_changes} * state.iterations());
    state.counters["recorder_vs_lookup"] = fastestRecorder / fastestLookup;
}
BENCHMARK(BM_ChoiceRecorderAgainstMapLookup)->UseManualTime()->Unit(benchmark::kMicrosecond);
