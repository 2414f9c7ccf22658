// The generated PBL reader against protobuf on the same story project: the project of StoryProject.h
// written with the game's schema, and its mirror in StoryProject.proto filled from the same objects.
// Each iteration parses the mirror's bytes into fresh messages, then reads the PBL bytes into objects
// that are built, registered and fixed up; what either built is let go outside the timing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "bench/StoryProject.h"
#include "bench/StoryProject.pb.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/PBLDeserializer.h"

namespace PblAgainstProtobufBench {

namespace Mirror = brimor_bench;
using Registry = DataEditor::EditableDataObjectManager;

// The mirror of the project, member for member; messages counts every message made, the position and
// rotation records and the map's entries included.
class MirrorBuilder
{
public:
    int64_t messages = 0;

    // The casts to references here and in Group throw std::bad_cast on a child of another type, so
    // the source must have exactly the shape project, groups, scenes.
    void Project(const DataEditor::ProjectObject& from, Mirror::ProjectObject& to)
    {
        Node(from, to);
        for (const auto& child : from.m_children)
            Group(dynamic_cast<const EngineData::ObjectGroup&>(*child), *to.add_children());
    }

private:
    // A template because the generated message classes share these setters by name only. Each
    // mirrored object passes through here once, which is where it is counted; records without an
    // id are counted elsewhere.
    template <class Message>
    void Node(const DataEditor::EditableDataObject& from, Message& to)
    {
        ++messages;
        to.set_unique_id(from.uniqueId);
        to.set_node_name(from.nodeName);
        to.set_overrides_dlc(from.overridesDLC);
    }

    void Group(const EngineData::ObjectGroup& from, Mirror::ObjectGroup& to)
    {
        Node(from, to);
        for (const auto& child : from.m_children)
            Scene(dynamic_cast<const DataEditor::SceneObject&>(*child), *to.add_children());
    }

    template <class Message, class Record>
    void Triple(const Record& from, Message& to)
    {
        ++messages;
        to.set_x(from.x);
        to.set_y(from.y);
        to.set_z(from.z);
    }

    // Triple already counts the message, so a record of four numbers adds one to messages, not
    // two.
    template <class Message, class Record>
    void Quadruple(const Record& from, Message& to)
    {
        Triple(from, to);
        to.set_w(from.w);
    }

    void Scene(const DataEditor::SceneObject& from, Mirror::SceneObject& to)
    {
        Node(from, to);
        to.set_strip_and_relink(from.stripAndRelink);
        // Calling a mutable_ accessor makes the submessage present even if its numbers are all
        // zero, so every scene object carries three such records in the mirror's bytes.
        Triple(from.localPosition(), *to.mutable_local_position());
        Quadruple(from.localRotation(), *to.mutable_local_rotation());
        Triple(from.localScale(), *to.mutable_local_scale());
        to.set_active(from.active());
        to.set_gizmo_visible(from.m_gizmoVisible);
        to.set_debug_mode(from.m_debugMode);
        for (const auto& track : from.eventTracks)
        {
            Mirror::SceneObjectEventTrack& into = *to.add_event_tracks();
            Node(*track, into);
            into.set_index(track->index);
        }
        for (const auto& [key, value] : from.keyablePropertiesValues)
        {
            // Keyable does not count its own message, unlike the methods that go through Node. A
            // property holding a plain number thus adds 2 in all; one holding a curve adds what
            // Curve counts on top.
            messages += 2;  // the entry and its value
            Keyable(*value, (*to.mutable_keyable_properties_values())[key]);
        }
    }

    // Writes either a curve or a number. A value that is neither leaves both fields unset, and
    // only the names and the type are mirrored.
    void Keyable(const DataEditor::KeyablePropertyValue& from, Mirror::KeyablePropertyValue& to)
    {
        to.set_class_name(from.className());
        to.set_property_name(from.propertyName());
        to.set_property_type(static_cast<int32_t>(from.propertyType));
        double number = 0;
        // The pointer form of dynamic_cast gives null for an object of another type, or for no
        // object, and the value is then tried as a number.
        if (const auto* keys = dynamic_cast<const DataEditor::Keyframe::FloatKeys*>(from.propertyValue.AsObject()))
            Curve(*keys, *to.mutable_float_keys());
        else if (from.propertyValue.GetDouble(number))
            to.set_number(static_cast<float>(number));
    }

    // Needs fVal to be set. Counts the keys through Node, the curve data by hand and each
    // coefficient through Quadruple: a curve with 4 coefficients adds 1 + 1 + 4 = 6 messages.
    void Curve(const DataEditor::Keyframe::FloatKeys& from, Mirror::FloatKeys& to)
    {
        Node(from, to);
        to.set_property(from.property());
        to.set_prop_index(from.m_propIndex);
        ++messages;
        Mirror::AnimCurveData& curve = *to.mutable_f_val();
        curve.set_x_scale(from.fVal->xScale);
        curve.set_y_scale(from.fVal->yScale());
        curve.set_y_add(from.fVal->yAdd);
        for (const QuorvEngine::Vector4& coefficient : from.fVal->fCoeff)
            Quadruple(coefficient, *curve.add_f_coeff());
        for (float x : from.fVal->fx1)
            curve.add_fx1(x);
    }
};

// Both encodings of the one project, with the counts the rates are worked out from. registered is
// the registry's size after one trial read, which each timed read must reach again.
struct Fixture
{
    std::vector<uint8_t> pbl;
    std::string protobuf;
    int64_t objects = 0;
    int64_t messages = 0;
    size_t registered = 0;
};

const Fixture& GetFixture()
{
    // Built on the first call and shared by later ones, so the project is made and encoded only
    // once per process. The quiet output installed here stays in place afterwards.
    static const Fixture s_fixture = [] {
        CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
        Fixture fixture;
        const std::unique_ptr<DataEditor::ProjectObject> project = BrimorBench::MakeStoryProject(fixture.objects);
        fixture.pbl = BrimorBench::StoryProjectPbl(*project);
        Mirror::ProjectObject mirror;
        MirrorBuilder builder;
        builder.Project(*project, mirror);
        fixture.messages = builder.messages;
        mirror.SerializeToString(&fixture.protobuf);
        // Cleared before the trial read, so that the count taken after it does not include entries
        // left from building and writing the source project.
        Registry::Clear();
        std::unique_ptr<QuorvEngine::Reflected> read = ProtoBufLike::PBLDeserializer::DeserializeFromBytes(fixture.pbl);
        fixture.registered = Registry::RegisteredObjectCount();
        // The objects go before the registry is cleared, the same order as at the end of each
        // timed iteration.
        read.reset();
        Registry::Clear();
        return fixture;
    }();
    return s_fixture;
}

// pbl_vs_protobuf is our objects per second over protobuf's, from the fastest of each: the two build the
// same tree, so it is protobuf's time over ours. The time shown is the PBL read's.
void BM_PblAgainstProtobuf(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        // The root message and the result variables live outside the lambdas, so making the root
        // and destroying both trees stay out of the measured times.
        auto mirror = std::make_unique<Mirror::ProjectObject>();
        bool parsed = false;
        std::unique_ptr<QuorvEngine::Reflected> project;
        bool fixed = false;
        sideBySide.Run(
            state,
            [&] { parsed = mirror->ParseFromArray(fixture.protobuf.data(), static_cast<int>(fixture.protobuf.size())); },
            [&] {
                project = ProtoBufLike::PBLDeserializer::DeserializeFromBytes(fixture.pbl);
                // Pointer fixup belongs to the timed work: the PBL side is charged for a linked
                // tree, not just for decoded fields.
                fixed = Registry::FixupPointers();
            });
        benchmark::DoNotOptimize(mirror.get());
        benchmark::DoNotOptimize(project.get());
        // Must be worked out before the resets and Clear below, which take away what it looks at.
        // Comparing the registry's count with the trial read catches a PBL read that stopped early
        // but still returned a project.
        const bool whole = parsed && fixed && project != nullptr && mirror->children_size() == 100 &&
                           Registry::RegisteredObjectCount() == fixture.registered;
        mirror.reset();
        project.reset();
        Registry::Clear();
        // Checked after the cleanup, so a failed run leaves no objects or registry entries behind.
        // Returning also skips the counters, which would otherwise describe a partial read.
        if (!whole)
        {
            state.SkipWithError("a side did not read the whole project");
            return;
        }
    }
    const double objects = static_cast<double>(fixture.objects);
    state.SetItemsProcessed(state.iterations() * fixture.objects);
    // Theirs over ours, so higher is better for PBL: 20 ms for protobuf against 10 ms for PBL
    // gives 2.
    state.counters["pbl_vs_protobuf"] = sideBySide.fastestTheirs() / sideBySide.fastestOurs();
    state.counters["pbl_objects_per_s"] = objects / sideBySide.fastestOurs();
    state.counters["protobuf_objects_per_s"] = objects / sideBySide.fastestTheirs();
    // Based on the mirror's message count, not the object count, so it does not compare directly
    // with pbl_objects_per_s.
    state.counters["protobuf_messages_per_s"] = static_cast<double>(fixture.messages) / sideBySide.fastestTheirs();
    state.counters["pbl_MB"] = static_cast<double>(fixture.pbl.size()) / 1e6;
    state.counters["protobuf_MB"] = static_cast<double>(fixture.protobuf.size()) / 1e6;
    state.counters["fastest_pbl_ms"] = sideBySide.fastestOurs() * 1e3;
    state.counters["fastest_protobuf_ms"] = sideBySide.fastestTheirs() * 1e3;
}
BENCHMARK(BM_PblAgainstProtobuf)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace PblAgainstProtobufBench
