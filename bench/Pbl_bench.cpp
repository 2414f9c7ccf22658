// Reading PBL: a generated file of a few megabytes of story-like nodes, read through the bare cursor
// (the way the generated per-class reader drives it) and through the schema-driven reader.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/QuietOutput.h"
#include "foundation/output/IOutput.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoAttributes.h"
#include "foundation/pbl/ProtoReader.h"
#include "foundation/pbl/ProtoReflectingReader.h"
#include "foundation/pbl/ProtoWriter.h"

#include "engine/reflect/TypeRegistry.h"

namespace PBLBench {

// A node much like authored story data: an id, a name, a few numbers, a short list, children.
class Node : public QuorvEngine::Reflected {
    QUORV_TYPE(Node, QuorvEngine::Reflected)

public:
    Node() = default;
    // A vector of unique_ptr still reports itself as copyable to type traits and fails only when a
    // copy is compiled. Deleting the copies here makes Node plainly non-copyable.
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string uniqueId;
    std::string nodeName;
    int32_t order = 0;
    float weight = 0;
    uint32_t flags = 0;
    std::vector<int32_t> values;
    std::vector<std::unique_ptr<Node>> m_children;
};

// The numbers 1 to 7 are the field ids written to the file. ReadPlain has the same numbers fixed
// in its switch, so a change here needs the same change there.
QUORV_REGISTER_TYPE(Node, "PBLBench.Node", QuorvEngine::Reflected)
{
    const char* tag = ProtoBufLike::ProtoMemberAttribute::c_name;
    type.Field("uniqueId", &Node::uniqueId).Mark(tag, 1);
    type.Field("nodeName", &Node::nodeName).Mark(tag, 2);
    type.Field("order", &Node::order).Mark(tag, 3);
    type.Field("weight", &Node::weight).Mark(tag, 4);
    type.Field("flags", &Node::flags).Mark(tag, 5);
    type.Field("values", &Node::values).Mark(tag, 6);
    type.Field("m_children", &Node::m_children).Mark(tag, 7);
}

// What a generated reader would fill: plain fields, no registry.
struct PlainNode {
    std::string uniqueId;
    std::string nodeName;
    int32_t order = 0;
    float weight = 0;
    uint32_t flags = 0;
    std::vector<int32_t> values;
    // A vector of the type still being defined is allowed since C++17, as long as no member of the
    // vector is used before PlainNode is complete.
    std::vector<PlainNode> children;
};

// The schema is kept beside the bytes because the reflecting reader needs it on each read; the
// cursor benchmark uses the bytes alone.
struct Fixture {
    std::unique_ptr<ProtoBufLike::PBLSchema> schema;
    std::vector<uint8_t> bytes;
};

// About 40,000 nodes in three levels: a few megabytes.
const Fixture& GetFixture()
{
    static const Fixture s_fixture = [] {
        CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
        Fixture fixture;
        fixture.schema = std::make_unique<ProtoBufLike::PBLSchema>();
        fixture.schema->AddClass(Node::StaticType());
        Node root;
        root.uniqueId = "root";
        int32_t counter = 0;
        // 40 scenes of 1,000 events under one root make 40,041 nodes. Scenes set only an id and
        // children, so nearly all the other field data comes from the events.
        for (int a = 0; a < 40; ++a) {
            auto scene = std::make_unique<Node>();
            for (int b = 0; b < 1000; ++b) {
                auto event = std::make_unique<Node>();
                // counter stays below 40,000, so the sum always has 12 digits and each event's id
                // is 36 characters long.
                event->uniqueId = "3f2a9c1e-77b0-4d2e-9a51-" + std::to_string(100000000000 + counter);
                event->nodeName = "Event " + std::to_string(counter) + " of scene " + std::to_string(a);
                // Alternates the sign, 2 staying 2 and 3 becoming -3, so the reader meets negative
                // numbers as well as positive ones.
                event->order = counter % 2 == 0 ? counter : -counter;
                event->weight = static_cast<float>(counter) * 0.25f;
                // The product is unsigned and wraps at 2^32: counter 1 gives 2654435761 and
                // counter 2 gives 1013904226. Neighbouring events thus get widely spread values
                // rather than small ones.
                event->flags = static_cast<uint32_t>(counter * 2654435761u);
                event->values = {counter, -counter, counter * 3};
                ++counter;
                scene->m_children.push_back(std::move(event));
            }
            scene->uniqueId = "scene-" + std::to_string(a);
            root.m_children.push_back(std::move(scene));
        }
        fixture.bytes = ProtoBufLike::ProtoWriter::SerializeToBytes(*fixture.schema, root, root.GetType()).value();
        return fixture;
    }();
    return s_fixture;
}

// The generated reader's way: the numbering is known in code, the cursor does the rest.
void ReadPlain(ProtoBufLike::ProtoReader& reader, PlainNode& node, bool withSize)
{
    using ProtoBufLike::WireType;
    // Held until the call returns, so nested calls hold one guard for each level of the tree.
    ProtoBufLike::ProtoReader::NestingGuard nesting(reader);
    // Only the root has a size of its own to read. Children in a list follow one another without
    // one, which is why the recursive call passes false.
    if (withSize)
        reader.ReadSize();
    uint64_t classId = reader.ReadVarUInt();
    // A node is a run of class blocks, each opened by a non-zero class id, with a zero after the
    // last. Within a block, a zero in place of a property header ends the properties. The class id
    // is used only to find the end; field ids are read the same way in each block.
    while (classId != 0) {
        int32_t id = 0;
        WireType wireType = WireType::kNone;
        for (reader.ReadHeaderOrZero(id, wireType); id != 0; reader.ReadHeaderOrZero(id, wireType)) {
            switch (id) {
            case 1: node.uniqueId = reader.ReadString(); break;
            case 2: node.nodeName = reader.ReadString(); break;
            case 3: node.order = reader.ReadInt32(wireType); break;
            case 4: node.weight = reader.ReadFloat(); break;
            case 5: node.flags = reader.ReadUInt32(wireType); break;
            case 6: {
                // The list's size is not needed here, but it has to be read to bring the cursor to
                // the count.
                reader.ReadSize();
                const int32_t count = reader.ReadCount(1);
                node.values.resize(static_cast<std::size_t>(count));
                for (int32_t& v : node.values)
                    v = static_cast<int32_t>(reader.ReadVarIntZ());
                break;
            }
            case 7: {
                reader.ReadSize();
                const int32_t count = reader.ReadCount(1);
                // The children are all made before any is read, so the vector does not reallocate
                // while the recursion fills them through references.
                node.children.resize(static_cast<std::size_t>(count));
                for (PlainNode& child : node.children)
                    ReadPlain(reader, child, false);
                break;
            }
            // Uses the wire type to step over a field this switch does not know, which keeps the
            // cursor on the next header.
            default: reader.SkipProperty(wireType); break;
            }
        }
        classId = reader.ReadVarUInt();
    }
}

void BM_PblCursor(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state) {
        // Reader and root are new in each iteration, and the tree is destroyed at the end of the
        // loop body, so the time covers freeing the nodes as well as reading them.
        ProtoBufLike::ProtoReader reader(fixture.bytes);
        PlainNode root;
        ReadPlain(reader, root, true);
        benchmark::DoNotOptimize(root.children.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(fixture.bytes.size());
}
BENCHMARK(BM_PblCursor)->Unit(benchmark::kMillisecond);

void BM_PblReflectingReader(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state) {
        std::unique_ptr<QuorvEngine::Reflected> root =
            ProtoBufLike::ProtoReflectingReader::DeserializeFromBytes(fixture.schema.get(), fixture.bytes);
        benchmark::DoNotOptimize(root.get());
    }
    // The same byte count as in BM_PblCursor, so the two throughputs can be compared directly.
    // Here too the time includes destroying the tree.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.bytes.size()));
}
BENCHMARK(BM_PblReflectingReader)->Unit(benchmark::kMillisecond);

} // namespace PBLBench
