// The JSON text writer against nlohmann-json on the same work and the same output. Both start from one
// prepared document, a parse of the story project's compact text (StoryProject.h) made outside the
// timing, and both write it as compact text: ours streams it through JsonTextWriter, nlohmann builds
// its own ordered document from it and dumps that, which is how it writes anything. The two texts are
// checked to be the same bytes before any timing. Beside that, the same iteration times nlohmann
// dumping a document it already holds (no building), and our form writer writing the project from its
// objects (the reflection walk included), so both bounds are in the run.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "bench/StoryProject.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/JsonTextWriter.h"
#include "foundation/output/Output.h"

namespace JsonWriteAgainstNlohmannBench {

using DataEditor::JsonFormat;
using DataEditor::JsonSerializer;
using DataEditor::JsonTextWriter;

void WriteOurs(simdjson::dom::element element, JsonTextWriter& writer)
{
    switch (element.type())
    {
    case simdjson::dom::element_type::OBJECT:
    {
        const simdjson::dom::object members(element);
        writer.BeginObject();
        for (simdjson::dom::key_value_pair member : members)
        {
            writer.Key(member.key);
            WriteOurs(member.value, writer);
        }
        writer.EndObject();
        break;
    }
    case simdjson::dom::element_type::ARRAY:
    {
        const simdjson::dom::array items(element);
        writer.BeginArray();
        for (simdjson::dom::element item : items)
            WriteOurs(item, writer);
        writer.EndArray();
        break;
    }
    case simdjson::dom::element_type::STRING: writer.String(element.get_string().value_unsafe()); break;
    case simdjson::dom::element_type::INT64: writer.Integer(element.get_int64().value_unsafe()); break;
    case simdjson::dom::element_type::UINT64: writer.Unsigned(element.get_uint64().value_unsafe()); break;
    case simdjson::dom::element_type::DOUBLE: writer.Real(element.get_double().value_unsafe()); break;
    case simdjson::dom::element_type::BOOL: writer.Bool(element.get_bool().value_unsafe()); break;
    case simdjson::dom::element_type::NULL_VALUE: writer.Null(); break;
    }
}

nlohmann::ordered_json BuildTheirs(simdjson::dom::element element)
{
    switch (element.type())
    {
    case simdjson::dom::element_type::OBJECT:
    {
        const simdjson::dom::object members(element);
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (simdjson::dom::key_value_pair member : members)
            object.emplace(std::string(member.key), BuildTheirs(member.value));
        return object;
    }
    case simdjson::dom::element_type::ARRAY:
    {
        const simdjson::dom::array items(element);
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (simdjson::dom::element item : items)
            array.push_back(BuildTheirs(item));
        return array;
    }
    case simdjson::dom::element_type::STRING: return std::string(element.get_string().value_unsafe());
    case simdjson::dom::element_type::INT64: return element.get_int64().value_unsafe();
    case simdjson::dom::element_type::UINT64: return element.get_uint64().value_unsafe();
    case simdjson::dom::element_type::DOUBLE: return element.get_double().value_unsafe();
    case simdjson::dom::element_type::BOOL: return element.get_bool().value_unsafe();
    case simdjson::dom::element_type::NULL_VALUE: return nullptr;
    }
    return nullptr;
}

int64_t CountObjects(simdjson::dom::element element)
{
    int64_t count = 0;
    if (element.type() == simdjson::dom::element_type::OBJECT)
    {
        const simdjson::dom::object members(element);
        ++count;
        for (simdjson::dom::key_value_pair member : members)
            count += CountObjects(member.value);
    }
    else if (element.type() == simdjson::dom::element_type::ARRAY)
    {
        const simdjson::dom::array items(element);
        for (simdjson::dom::element item : items)
            count += CountObjects(item);
    }
    return count;
}

std::string Ours(simdjson::dom::element document)
{
    std::string out;
    JsonTextWriter writer(JsonFormat::kMinimal, out);
    WriteOurs(document, writer);
    return out;
}

// nlohmann escapes every character past ASCII, as our writer does.
std::string Dump(const nlohmann::ordered_json& document) { return document.dump(-1, ' ', true); }

// write_vs_nlohmann: how many times faster ours writes the prepared document than nlohmann builds and
// dumps it (the same bytes, so it is the ratio of bytes and of objects per second alike);
// write_vs_nlohmann_dump_only: the same against nlohmann's dump alone of a document it already holds.
// The time shown is ours.
void BM_JsonWriteAgainstNlohmann(benchmark::State& state)
{
    CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    int64_t storyObjects = 0;
    const std::unique_ptr<DataEditor::ProjectObject> project = BrimorBench::MakeStoryProject(storyObjects);
    const simdjson::padded_string text(JsonSerializer::SerializeObject(*project, JsonFormat::kMinimal));
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    if (parser.parse(text).get(document) != simdjson::SUCCESS)
    {
        state.SkipWithError("the project's text does not parse");
        return;
    }
    const nlohmann::ordered_json prepared = BuildTheirs(document);
    const std::string ourText = Ours(document);
    if (ourText != Dump(prepared))
    {
        state.SkipWithError("the two writers do not write the same bytes");
        return;
    }
    const int64_t objects = CountObjects(document);

    using Clock = std::chrono::steady_clock;
    BrimorBench::SideBySide sideBySide;
    double fastestDumpOnly = 1e9;
    double fastestFormWriter = 1e9;
    for (auto _ : state)
    {
        sideBySide.Run(
            state, [&] { benchmark::DoNotOptimize(Dump(BuildTheirs(document)).data()); },
            [&] { benchmark::DoNotOptimize(Ours(document).data()); });
        Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(Dump(prepared).data());
        Clock::time_point end = Clock::now();
        fastestDumpOnly = std::min(fastestDumpOnly, std::chrono::duration<double>(end - start).count());
        start = Clock::now();
        benchmark::DoNotOptimize(JsonSerializer::SerializeObject(*project, JsonFormat::kMinimal).data());
        end = Clock::now();
        fastestFormWriter = std::min(fastestFormWriter, std::chrono::duration<double>(end - start).count());
    }
    const double bytes = static_cast<double>(ourText.size());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ourText.size()));
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["write_vs_nlohmann"] = sideBySide.fastestTheirs() / sideBySide.fastestOurs();
    state.counters["write_vs_nlohmann_dump_only"] = fastestDumpOnly / sideBySide.fastestOurs();
    state.counters["ours_MB_per_s"] = bytes / sideBySide.fastestOurs() / 1e6;
    state.counters["nlohmann_MB_per_s"] = bytes / sideBySide.fastestTheirs() / 1e6;
    state.counters["ours_objects_per_s"] = static_cast<double>(objects) / sideBySide.fastestOurs();
    state.counters["nlohmann_objects_per_s"] = static_cast<double>(objects) / sideBySide.fastestTheirs();
    state.counters["form_writer_story_objects_per_s"] = static_cast<double>(storyObjects) / fastestFormWriter;
    state.counters["text_MB"] = bytes / 1e6;
}
BENCHMARK(BM_JsonWriteAgainstNlohmann)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace JsonWriteAgainstNlohmannBench
