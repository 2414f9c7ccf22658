// The JSON form of data objects over the story project the PBL reader benchmark reads: writing, reading
// (objects built and registered), and simdjson's bare parse of the same text, which bounds what reading
// can reach.

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include <simdjson.h>

#include "bench/QuietOutput.h"
#include "bench/StoryProject.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"

namespace {

using DataEditor::JsonFormat;
using DataEditor::JsonSerializer;

struct Project
{
    std::unique_ptr<DataEditor::ProjectObject> root;
    int64_t objects = 0;
};

Project MakeProject()
{
    Project project;
    project.root = BrimorBench::MakeStoryProject(project.objects);
    return project;
}

// The project's text and how many objects it holds, made once.
struct ProjectTextFixture
{
    std::string text;
    int64_t objects = 0;
};

const ProjectTextFixture& ProjectText()
{
    static const ProjectTextFixture s_fixture = [] {
        CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
        const Project project = MakeProject();
        ProjectTextFixture fixture{JsonSerializer::SerializeObject(*project.root, JsonFormat::kStreamlined), project.objects};
        DataEditor::EditableDataObjectManager::Clear();
        return fixture;
    }();
    return s_fixture;
}

void BM_JsonFormWrite(benchmark::State& state)
{
    const Project project = MakeProject();
    size_t bytes = 0;
    for (auto _ : state)
    {
        std::string text = JsonSerializer::SerializeObject(*project.root, JsonFormat::kStreamlined);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * project.objects);
}
BENCHMARK(BM_JsonFormWrite)->Unit(benchmark::kMillisecond);

void BM_JsonFormRead(benchmark::State& state)
{
    const std::string& text = ProjectText().text;
    for (auto _ : state)
    {
        std::unique_ptr<QuorvEngine::Reflected> root = JsonSerializer::DeserializeJsonObject(text);
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();
        // The pass empties the fix-up queue first, so the tree goes quickly.
        DataEditor::EditableDataObjectManager::FixupPointers();
        root.reset();
        DataEditor::EditableDataObjectManager::Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    state.SetItemsProcessed(state.iterations() * ProjectText().objects);
}
BENCHMARK(BM_JsonFormRead)->Unit(benchmark::kMillisecond);

// Reading against simdjson's bare parse of the same text, one of each back to back in every iteration
// so that a shared machine's changing load falls on both alike. speed_vs_parse is the reading speed as
// a fraction of the bare parse's, from the fastest of each; the time shown is the reading's.
void BM_JsonFormReadAgainstParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& text = ProjectText().text;
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    double fastestParse = 1e9;
    double fastestRead = 1e9;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        simdjson::dom::element parsed;
        auto error = parser.parse(padded).get(parsed);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(parsed);
        const Clock::time_point parsedAt = Clock::now();
        std::unique_ptr<QuorvEngine::Reflected> root = JsonSerializer::DeserializeJsonObject(text);
        benchmark::DoNotOptimize(root.get());
        const Clock::time_point readAt = Clock::now();
        DataEditor::EditableDataObjectManager::FixupPointers();
        root.reset();
        DataEditor::EditableDataObjectManager::Clear();

        const double parseSeconds = std::chrono::duration<double>(parsedAt - start).count();
        const double readSeconds = std::chrono::duration<double>(readAt - parsedAt).count();
        fastestParse = std::min(fastestParse, parseSeconds);
        fastestRead = std::min(fastestRead, readSeconds);
        state.SetIterationTime(readSeconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    state.counters["speed_vs_parse"] = fastestParse / fastestRead;
}
BENCHMARK(BM_JsonFormReadAgainstParse)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SimdjsonBareParse(benchmark::State& state)
{
    const simdjson::padded_string padded(ProjectText().text);
    simdjson::dom::parser parser;
    for (auto _ : state)
    {
        simdjson::dom::element root;
        auto error = parser.parse(padded).get(root);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(padded.size()) * state.iterations());
}
BENCHMARK(BM_SimdjsonBareParse)->Unit(benchmark::kMillisecond);

}  // namespace
