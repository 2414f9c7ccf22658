// The JSON form of data objects over the story project the PBL reader benchmark reads: writing, reading
// (objects built and registered), simdjson's bare parse of the same text, and a reader written for the
// project's shape alone, which together bound what reading can reach.

#include <benchmark/benchmark.h>

#include <simdjson.h>

#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "bench/StoryProject.h"
#include "engine/core/FunctionRef.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"

namespace {

using DataEditor::JsonFormat;
using DataEditor::JsonSerializer;

// The root owns the whole tree; objects is the count that MakeStoryProject writes through its
// reference parameter.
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

// The project's text, how many objects it holds and how many of them a read registers, made once.
struct ProjectTextFixture
{
    std::string text;
    int64_t objects = 0;
    size_t registered = 0;
};

// The fixture is a function-local static, built on the first call and shared by the benchmarks
// here that read the text. Callers fetch it before their timed loop, so that building the project,
// writing it and the trial read do not land in a measured iteration.
const ProjectTextFixture& ProjectText()
{
    static const ProjectTextFixture s_fixture = [] {
        // This output is not swapped back when the lambda ends, so the reads that follow run with
        // it too.
        CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
        const Project project = MakeProject();
        // Fills text and objects in member order; registered stays 0 until the trial read below
        // has been counted.
        ProjectTextFixture fixture{JsonSerializer::SerializeObject(*project.root, JsonFormat::kStreamlined), project.objects};
        // Empties the registry before the trial read, so that the count taken after it covers what
        // that read registered and nothing left from making the project.
        DataEditor::EditableDataObjectManager::Clear();
        std::unique_ptr<QuorvEngine::Reflected> read = JsonSerializer::DeserializeJsonObject(fixture.text);
        fixture.registered = DataEditor::EditableDataObjectManager::RegisteredObjectCount();
        DataEditor::EditableDataObjectManager::FixupPointers();
        read.reset();
        DataEditor::EditableDataObjectManager::Clear();
        return fixture;
    }();
    return s_fixture;
}

// A read of the project's text against simdjson's bare parse of the same text, side by side
// (SideBySide); what the read built is let go outside the timing, and a read that does not register all
// the project's objects stops the benchmark. speed_vs_parse is the reading speed as a fraction of the
// bare parse's, from the fastest of each; the time shown is the reading's.
template <class Read>
void ReadAgainstParse(benchmark::State& state, Read&& read)
{
    const ProjectTextFixture& fixture = ProjectText();
    // simdjson needs spare bytes behind the text, which a plain string does not promise. The
    // padded copy is made once, outside the timing.
    const simdjson::padded_string padded(fixture.text);
    // One parser serves all iterations, so its buffers are reused and the fastest parse is one
    // that did not have to grow them.
    simdjson::dom::parser parser;
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        // Declared outside the timed lambda so that the tree outlives it; a tree local to the
        // lambda would be destroyed inside the measured time.
        std::unique_ptr<QuorvEngine::Reflected> root;
        sideBySide.Run(
            state,
            [&] {
                simdjson::dom::element parsed;
                auto error = parser.parse(padded).get(parsed);
                benchmark::DoNotOptimize(error);
                benchmark::DoNotOptimize(parsed);
            },
            [&] {
                // The reader gets both forms of the text and uses whichever it needs: the
                // JSON-form reader takes the string, the one for the fixed shape takes the padded
                // copy.
                root = read(fixture.text, padded);
                benchmark::DoNotOptimize(root.get());
            });
        // The count has to be taken before Clear below, which empties the registry for the next
        // iteration.
        const size_t registered = DataEditor::EditableDataObjectManager::RegisteredObjectCount();
        // The pass empties the fix-up queue first, so the tree goes quickly.
        DataEditor::EditableDataObjectManager::FixupPointers();
        root.reset();
        DataEditor::EditableDataObjectManager::Clear();
        // The comparison is for equality with the trial read, so a reader that registers too many
        // objects is stopped as well as one that registers too few or returns null.
        if (registered != fixture.registered)
        {
            state.SkipWithError("the read does not register the project's objects");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(fixture.text.size()) * state.iterations());
    // Inverted against a plain time ratio, so higher is better: a parse of 4 ms and a read of 10
    // ms give 0.4. The two counters below turn seconds into milliseconds.
    state.counters["speed_vs_parse"] = sideBySide.fastestTheirs() / sideBySide.fastestOurs();
    state.counters["fastest_read_ms"] = sideBySide.fastestOurs() * 1e3;
    state.counters["fastest_parse_ms"] = sideBySide.fastestTheirs() * 1e3;
}

// Writes the project from its objects in the same streamlined format that the reading benchmarks
// take as input. Making the project is outside the loop, while building and freeing each text is
// inside it.
void BM_JsonFormWrite(benchmark::State& state)
{
    const Project project = MakeProject();
    size_t bytes = 0;
    for (auto _ : state)
    {
        std::string text = JsonSerializer::SerializeObject(*project.root, JsonFormat::kStreamlined);
        // The sizes are added up over the iterations, so the sum goes to SetBytesProcessed without
        // being multiplied by the iteration count.
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * project.objects);
}
BENCHMARK(BM_JsonFormWrite)->Unit(benchmark::kMillisecond);

// Times the JSON-form reader alone, on the wall of the usual benchmark clock and with no parse
// beside it. Each read registers objects with the same ids as the last, so the tree and the
// registry are emptied between iterations, with the timer paused.
void BM_JsonFormRead(benchmark::State& state)
{
    // Fetching the text here builds the fixture, if it does not exist yet, before the timed loop
    // starts.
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

// The JSON form's reader against the bare parse (ReadAgainstParse).
void BM_JsonFormReadAgainstParse(benchmark::State& state)
{
    ReadAgainstParse(state, [](const std::string& text, const simdjson::padded_string&) {
        return JsonSerializer::DeserializeJsonObject(text);
    });
}
BENCHMARK(BM_JsonFormReadAgainstParse)->UseManualTime()->Unit(benchmark::kMillisecond);

// What constructing and registering the project's objects costs in itself: a reader written for this
// one shape only, which knows every key, checks nothing and goes through no class descriptions, builds
// the same objects into the same members through the same setters and registers them the same way.
// No reader of the JSON form runs faster than this on the same objects; its speed_vs_parse is the
// bound the JSON-form reader's is measured against.
namespace StoryShape {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;
using Registry = DataEditor::EditableDataObjectManager;

// These helpers take the value without looking at simdjson's error code, so the element must
// already have the type asked for. That holds only for text of the project's own shape. The view
// Text returns points into the parser's document, which is why callers copy it into a std::string.
std::string_view Text(element value) { return value.get_string().value_unsafe(); }
// get_double also takes integers, so a number written as 1 reads as 1.0.
float Real(element value) { return static_cast<float>(value.get_double().value_unsafe()); }
bool Flag(element value) { return value.get_bool().value_unsafe(); }
object Object(element value) { return value.get_object().value_unsafe(); }
array Array(element value) { return value.get_array().value_unsafe(); }

// The id is hashed at the moment of the call, so uniqueId must be set by then. That is why the
// readers below register an object after their loop over its fields and not when they create it.
// The object is only queued here; Read registers the queue at its end.
void Register(DataEditor::EditableDataObject& object) { Registry::RegisterObjectSoon(&object, Registry::HashId(object.uniqueId)); }

// Reads vectors and quaternions by component name, in whatever order the components come. Other
// keys are skipped, and a component that is absent keeps the value the record was constructed
// with.
template <class Record>
Record ReadRecord(object fields)
{
    Record record;
    for (auto field : fields)
    {
        if (field.key == "x")
            record.x = Real(field.value);
        else if (field.key == "y")
            record.y = Real(field.value);
        else if (field.key == "z")
            record.z = Real(field.value);
        else if constexpr (requires { record.w; })
        {
            // Compiled only for record types that have a w, such as Vector4; for Vector3 the
            // branch is discarded, so the missing member is no error.
            if (field.key == "w")
                record.w = Real(field.value);
        }
    }
    return record;
}

// Builds one keyed curve. It is queued for registration by its address before the caller takes
// ownership, which works because moving a unique_ptr leaves the object where it is.
std::unique_ptr<DataEditor::Keyframe::FloatKeys> ReadCurve(object fields)
{
    auto keys = std::make_unique<DataEditor::Keyframe::FloatKeys>();
    for (auto field : fields)
    {
        if (field.key == "uniqueId")
            keys->uniqueId = std::string(Text(field.value));
        else if (field.key == "property")
            keys->SetProperty(std::string(Text(field.value)));
        else if (field.key == "m_propIndex")
            keys->m_propIndex = static_cast<int32_t>(field.value.get_int64().value_unsafe());
        else if (field.key == "fVal")
        {
            // Created only when the key is present, so a curve without it keeps a null fVal.
            keys->fVal = std::make_unique<DataEditor::AnimCurveData>();
            for (auto curve : Object(field.value))
            {
                if (curve.key == "xScale")
                    keys->fVal->xScale = Real(curve.value);
                else if (curve.key == "yScale")
                    keys->fVal->SetYScale(Real(curve.value));
                else if (curve.key == "yAdd")
                    keys->fVal->yAdd = Real(curve.value);
                else if (curve.key == "fCoeff")
                {
                    // The parsed array knows its length, so one reservation covers the pushes
                    // below; the same is done for the other arrays. Each coefficient is an object
                    // with x, y, z and w, whereas the fx1 entries are plain numbers.
                    const array coefficients = Array(curve.value);
                    keys->fVal->fCoeff.reserve(coefficients.size());
                    for (element coefficient : coefficients)
                        keys->fVal->fCoeff.push_back(ReadRecord<QuorvEngine::Vector4>(Object(coefficient)));
                }
                else if (curve.key == "fx1")
                {
                    const array xs = Array(curve.value);
                    keys->fVal->fx1.reserve(xs.size());
                    for (element x : xs)
                        keys->fVal->fx1.push_back(Real(x));
                }
            }
        }
    }
    Register(*keys);
    return keys;
}

// Builds one keyable value, which is not itself registered; only a curve inside it is. The
// propertyType text is not looked at, since this shape has the one type. A propertyValue that is
// an object is read as a curve and handed over to the Value, and anything else is taken as a
// number, so 2.5 becomes a plain Value of 2.5.
std::unique_ptr<DataEditor::KeyablePropertyValue> ReadKeyable(object fields)
{
    auto value = std::make_unique<DataEditor::KeyablePropertyValue>();
    for (auto field : fields)
    {
        if (field.key == "className")
            value->SetClassName(std::string(Text(field.value)));
        else if (field.key == "propertyName")
            value->SetPropertyName(std::string(Text(field.value)));
        else if (field.key == "propertyType")
            value->propertyType = DataEditor::PropertyType::Single;
        else if (field.key == "propertyValue")
            value->propertyValue = field.value.is_object() ? QuorvEngine::Value::FromOwned(ReadCurve(Object(field.value)))
                                                           : QuorvEngine::Value(field.value.get_double().value_unsafe());
    }
    return value;
}

// Builds one scene object with its event tracks and keyable values. The parent is a plain pointer
// to the group that will own the result, so it must stay at the same address. Keys that match no
// branch are skipped.
std::unique_ptr<DataEditor::SceneObject> ReadScene(object fields, DataEditor::EditableDataObjectTreed* parent)
{
    auto scene = std::make_unique<DataEditor::SceneObject>();
    scene->parent = parent;
    for (auto field : fields)
    {
        const std::string_view key = field.key;
        if (key == "uniqueId")
            scene->uniqueId = std::string(Text(field.value));
        else if (key == "nodeName")
            scene->nodeName = std::string(Text(field.value));
        else if (key == "overridesDLC")
            scene->overridesDLC = Flag(field.value);
        else if (key == "stripAndRelink")
            scene->stripAndRelink = Flag(field.value);
        else if (key == "localPosition")
            scene->SetLocalPosition(ReadRecord<QuorvEngine::Vector3>(Object(field.value)));
        else if (key == "localRotation")
            scene->SetLocalRotation(ReadRecord<QuorvEngine::Quaternion>(Object(field.value)));
        else if (key == "localScale")
            scene->SetLocalScale(ReadRecord<QuorvEngine::Vector3>(Object(field.value)));
        else if (key == "active")
            scene->SetActive(Flag(field.value));
        else if (key == "m_gizmoVisible")
            scene->m_gizmoVisible = Flag(field.value);
        else if (key == "m_debugMode")
            scene->m_debugMode = Flag(field.value);
        else if (key == "eventTracks")
        {
            const array tracks = Array(field.value);
            scene->eventTracks.reserve(tracks.size());
            for (element item : tracks)
            {
                auto track = std::make_unique<DataEditor::SceneObjectEventTrack>();
                for (auto trackField : Object(item))
                {
                    if (trackField.key == "uniqueId")
                        track->uniqueId = std::string(Text(trackField.value));
                    else if (trackField.key == "overridesDLC")
                        track->overridesDLC = Flag(trackField.value);
                    else if (trackField.key == "index")
                        track->index = static_cast<int32_t>(trackField.value.get_int64().value_unsafe());
                }
                // Queued once its own fields are read, and so ahead of the scene object that owns
                // it.
                Register(*track);
                scene->eventTracks.push_back(std::move(track));
            }
        }
        else if (key == "keyablePropertiesValues")
        {
            // The entries of this object are keyed by property name, except for the $type marker.
            // It has to be left out because its value is not a keyable and Object would treat it
            // as one.
            for (auto entry : Object(field.value))
                if (entry.key != "$type")
                    scene->keyablePropertiesValues.emplace(std::string(entry.key), ReadKeyable(Object(entry.value)));
        }
    }
    Register(*scene);
    return scene;
}

// Reads the fields that the project and its groups have in common and leaves each child to the
// callback, which must build it and append it to m_children. The node is queued after its
// children, so a subtree is registered from the bottom up. FunctionRef only refers to the
// callable, which is enough because it is used during this call alone.
template <class Node>
void ReadNode(Node& node, object fields, QuorvEngine::FunctionRef<void(element)> child)
{
    for (auto field : fields)
    {
        if (field.key == "uniqueId")
            node.uniqueId = std::string(Text(field.value));
        else if (field.key == "nodeName")
            node.nodeName = std::string(Text(field.value));
        else if (field.key == "overridesDLC")
            node.overridesDLC = Flag(field.value);
        else if (field.key == "m_children")
        {
            // Reserved here for the push_back calls that the callback makes.
            const array children = Array(field.value);
            node.m_children.reserve(children.size());
            for (element item : children)
                child(item);
        }
    }
    Register(node);
}

// Walks the fixed three levels: the root is the project, its children are taken as groups and
// their children as scene objects, with no look at any type marker. The waiting objects must be
// registered before returning, because ReadAgainstParse counts the registered ones right after the
// read.
std::unique_ptr<DataEditor::ProjectObject> Read(element root)
{
    auto project = std::make_unique<DataEditor::ProjectObject>();
    ReadNode(*project, Object(root), [&project](element item) {
        auto group = std::make_unique<EngineData::ObjectGroup>();
        group->parent = project.get();
        // The inner lambda works through this reference. It refers to the group on the heap and
        // not to the unique_ptr, which is moved into the project once the group's subtree has been
        // read.
        EngineData::ObjectGroup& into = *group;
        ReadNode(into, Object(item), [&into](element scene) { into.m_children.push_back(ReadScene(Object(scene), &into)); });
        project->m_children.push_back(std::move(group));
    });
    // As the JSON-form reader does at the end of its read.
    Registry::RegisterWaitingObjects();
    return project;
}

}  // namespace StoryShape

// Runs the fixed-shape reader through the same comparison as the JSON-form reader. Its time
// includes a parse of its own, so the parse is counted on both sides and speed_vs_parse shows what
// building and registering the objects add to it.
void BM_StoryShapeReadAgainstParse(benchmark::State& state)
{
    // Kept across iterations like the parser on the other side, so neither side pays for new
    // buffers each time.
    simdjson::dom::parser parser;
    ReadAgainstParse(state, [&parser](const std::string&, const simdjson::padded_string& padded) {
        simdjson::dom::element root;
        std::unique_ptr<QuorvEngine::Reflected> project;
        // If the parse fails the project stays null and nothing is registered, which
        // ReadAgainstParse then reports through its count.
        if (parser.parse(padded).get(root) == simdjson::SUCCESS)
            project = StoryShape::Read(root);
        return project;
    });
}
BENCHMARK(BM_StoryShapeReadAgainstParse)->UseManualTime()->Unit(benchmark::kMillisecond);

// The parse on its own under the ordinary benchmark timer, giving an absolute rate beside the
// ratios above. The parser is reused here too, and nothing is registered, so no cleaning up is
// needed between iterations.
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
    // size() is the length of the text without the padding, so the rate compares directly with
    // those of the readers.
    state.SetBytesProcessed(static_cast<int64_t>(padded.size()) * state.iterations());
}
BENCHMARK(BM_SimdjsonBareParse)->Unit(benchmark::kMillisecond);

}  // namespace
