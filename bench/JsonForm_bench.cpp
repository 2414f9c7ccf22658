// The JSON form of data objects over a generated project of a few megabytes: writing, reading (objects
// built and registered), and simdjson's bare parse of the same text, which bounds what reading can reach.

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include <simdjson.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/DefaultOutput.h"
#include "foundation/output/Output.h"

namespace BenchJson {

enum class eKind : int32_t
{
    kProp = 0,
    kActor = 1,
    kLight = 2,
};
QUORV_DECLARE_TYPE(eKind)

// A scene object as the story projects hold them: a few numbers, a name, a place, a kind, a pointer
// to another object and a short list of tags.
class SceneThing : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(SceneThing, DataEditor::EditableDataObjectTreed)

public:
    int32_t order = 0;
    float weight = 0.0f;
    bool visible = true;
    std::string label;
    eKind kind = eKind::kProp;
    QuorvEngine::Vector3 position;
    DataEditor::EditableDataObject* lookAt = nullptr;
    std::vector<std::string> tags;
};

QUORV_REGISTER_ENUM(eKind, "BenchJson.eKind")
{
    type.Add("kProp", eKind::kProp).Add("kActor", eKind::kActor).Add("kLight", eKind::kLight);
}

QUORV_REGISTER_TYPE(SceneThing, "BenchJson.SceneThing", DataEditor::EditableDataObjectTreed)
{
    type.Field("order", &SceneThing::order);
    type.Field("weight", &SceneThing::weight);
    type.Field("visible", &SceneThing::visible);
    type.Field("label", &SceneThing::label);
    type.Field("kind", &SceneThing::kind);
    type.Field("position", &SceneThing::position);
    type.Field("lookAt", &SceneThing::lookAt).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("tags", &SceneThing::tags);
}

}  // namespace BenchJson

namespace {

using BenchJson::SceneThing;
using DataEditor::JsonFormat;
using DataEditor::JsonSerializer;

constexpr int32_t c_folders = 100;
constexpr int32_t c_perFolder = 300;

// 30,100 objects; every object looks at another, a quarter of them forward in the file.
std::unique_ptr<DataEditor::ProjectObject> MakeProject()
{
    auto project = std::make_unique<DataEditor::ProjectObject>();
    project->nodeName = "BenchProject";
    project->GenerateUniqueId();
    std::vector<SceneThing*> all;
    for (int32_t f = 0; f < c_folders; ++f)
    {
        auto folder = std::make_unique<SceneThing>();
        folder->nodeName = "Folder" + std::to_string(f);
        folder->GenerateUniqueId();
        folder->parent = project.get();
        for (int32_t i = 0; i < c_perFolder; ++i)
        {
            auto thing = std::make_unique<SceneThing>();
            thing->GenerateUniqueId();
            thing->nodeName = "Thing_" + std::to_string(f) + "_" + std::to_string(i);
            thing->label = "A rather ordinary scene object number " + std::to_string(i);
            thing->order = i;
            thing->weight = static_cast<float>(i) * 0.37f;
            thing->visible = i % 3 != 0;
            thing->kind = static_cast<BenchJson::eKind>(i % 3);
            thing->position = QuorvEngine::Vector3(i * 0.5f, f * 1.25f, -i * 0.125f);
            thing->tags = {"tag" + std::to_string(i % 7), "set" + std::to_string(f % 5)};
            thing->parent = folder.get();
            all.push_back(thing.get());
            folder->AddChild(std::move(thing));
        }
        project->AddChild(std::move(folder));
    }
    for (size_t i = 0; i < all.size(); ++i)
        all[i]->lookAt = all[i % 4 == 0 ? (i + 17) % all.size() : (i + all.size() - 1) % all.size()];
    return project;
}

const std::string& ProjectText()
{
    static const std::string s_text = [] {
        CommonTools::Output::SetInstance(std::make_unique<CommonTools::DefaultOutput>());
        auto project = MakeProject();
        return JsonSerializer::SerializeObject(*project, JsonFormat::kStreamlined);
    }();
    return s_text;
}

void BM_JsonFormWrite(benchmark::State& state)
{
    auto project = MakeProject();
    size_t bytes = 0;
    for (auto _ : state)
    {
        std::string text = JsonSerializer::SerializeObject(*project, JsonFormat::kStreamlined);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * (1 + c_folders + c_folders * c_perFolder));
}
BENCHMARK(BM_JsonFormWrite)->Unit(benchmark::kMillisecond);

void BM_JsonFormRead(benchmark::State& state)
{
    const std::string& text = ProjectText();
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
    state.SetItemsProcessed(state.iterations() * (1 + c_folders + c_folders * c_perFolder));
}
BENCHMARK(BM_JsonFormRead)->Unit(benchmark::kMillisecond);

// Reading against simdjson's bare parse of the same text, one of each back to back in every iteration
// so that a shared machine's changing load falls on both alike. speed_vs_parse is the reading speed as
// a fraction of the bare parse's, from the fastest of each; the time shown is the reading's.
void BM_JsonFormReadAgainstParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& text = ProjectText();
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
    const simdjson::padded_string padded(ProjectText());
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
