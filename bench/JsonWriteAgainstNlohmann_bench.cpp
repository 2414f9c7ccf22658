// The JSON-form writer against nlohmann-json's dump on the same story project (StoryProject.h). The
// nlohmann document is the project's own text read into an ordered_json, outside the timing, so it holds
// the same keys in the same order and the same values; each iteration dumps it to compact text and
// writes the project from its objects in the streamlined layout.

#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "bench/StoryProject.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"

namespace JsonWriteAgainstNlohmannBench {

using DataEditor::JsonFormat;
using DataEditor::JsonSerializer;

// write_vs_nlohmann is our megabytes per second over nlohmann's, from the fastest of each; the time
// shown is our writer's.
void BM_JsonWriteAgainstNlohmann(benchmark::State& state)
{
    CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    int64_t objects = 0;
    const std::unique_ptr<DataEditor::ProjectObject> project = BrimorBench::MakeStoryProject(objects);
    const nlohmann::ordered_json document =
        nlohmann::ordered_json::parse(JsonSerializer::SerializeObject(*project, JsonFormat::kStreamlined));
    BrimorBench::SideBySide sideBySide;
    size_t ourBytes = 0;
    size_t theirBytes = 0;
    for (auto _ : state)
    {
        std::string theirs;
        std::string ours;
        sideBySide.Run(
            state, [&] { theirs = document.dump(); },
            [&] { ours = JsonSerializer::SerializeObject(*project, JsonFormat::kStreamlined); });
        benchmark::DoNotOptimize(theirs.data());
        benchmark::DoNotOptimize(ours.data());
        if (ours.empty() || theirs.empty())
        {
            state.SkipWithError("a side wrote nothing");
            return;
        }
        ourBytes = ours.size();
        theirBytes = theirs.size();
    }
    const double ourRate = static_cast<double>(ourBytes) / sideBySide.fastestOurs() / 1e6;
    const double theirRate = static_cast<double>(theirBytes) / sideBySide.fastestTheirs() / 1e6;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ourBytes));
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["write_vs_nlohmann"] = ourRate / theirRate;
    state.counters["ours_MB_per_s"] = ourRate;
    state.counters["nlohmann_MB_per_s"] = theirRate;
    state.counters["ours_MB"] = static_cast<double>(ourBytes) / 1e6;
    state.counters["nlohmann_MB"] = static_cast<double>(theirBytes) / 1e6;
}
BENCHMARK(BM_JsonWriteAgainstNlohmann)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace JsonWriteAgainstNlohmannBench
