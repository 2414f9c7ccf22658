#pragma once

#include "foundation/pbl/IHasUniqueId.h"
#include "foundation/pbl/PBLSchema.h"

#include "engine/reflect/Array2D.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Classes registered only for the PBL tests; their registration is in PBLSchema_test.cpp. Every stored
// member carries its property id as a ProtoMemberAttribute marking.
namespace PBLTest {

enum class eMood : uint32_t {
    kCalm = 0,
    kAngry = 2,
    kSleepy = 5,
};
QUORV_DECLARE_TYPE(eMood)

struct Span {
    float start = 0;
    int32_t count = 0;
    bool operator==(const Span&) const = default;
};
QUORV_DECLARE_TYPE(Span)

// A tree node with a unique id, standing in for the data objects.
class Node : public QuorvEngine::Reflected, public ProtoBufLike::IHasUniqueId {
    QUORV_TYPE(Node, QuorvEngine::Reflected)

public:
    Node() = default;
    explicit Node(std::string id) : m_id(std::move(id)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& uniqueId() const override { return m_id; }

    std::string m_id;
    std::string name;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Node>> others;
    Node* link = nullptr;  // a pointer, stored as the target's id
};

// One member of every kind the format stores.
class Everything : public QuorvEngine::Reflected {
    QUORV_TYPE(Everything, QuorvEngine::Reflected)

public:
    Everything() = default;
    Everything(const Everything&) = delete;
    Everything& operator=(const Everything&) = delete;

    bool flag = false;
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    int64_t i64 = 0;
    char16_t c = 0;
    float f = 0;
    double d = 0;
    std::string text = "unset";
    eMood mood = eMood::kCalm;
    Span span;
    std::unique_ptr<Node> child;
    std::vector<int32_t> numbers;
    std::vector<std::string> words;
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<std::vector<int32_t>> nested;
    std::vector<float> samples;  // declared as an array
    QuorvEngine::Array2D<int32_t> grid;
    std::map<std::string, float> weights;
    QuorvEngine::Value anything;
    Node* target = nullptr;
    std::vector<Node*> targets;
    std::map<Node*, int32_t> byNode;
    std::vector<Span> spans;
    int8_t tiny = 0;  // not storable
};

// The classes of the format's worked example: a base with a signed number, a derived class with a text.
class WorkedBase : public QuorvEngine::Reflected {
    QUORV_TYPE(WorkedBase, QuorvEngine::Reflected)

public:
    int32_t number = 0;
};

class WorkedChild : public WorkedBase {
    QUORV_TYPE(WorkedChild, WorkedBase)

public:
    std::string text;
};

// Binding by name, for schemas read from files: a field "m_count" found for the stored name "count",
// and a property "m_weight" that wins over the field "weight" (properties are tried first).
class Bindings : public QuorvEngine::Reflected {
    QUORV_TYPE(Bindings, QuorvEngine::Reflected)

public:
    int32_t m_count = 0;
    int32_t weight = 0;
    int32_t propertyWeight = 0;
    int32_t GetWeight() const { return propertyWeight; }
    void SetWeight(int32_t w) { propertyWeight = w; }
};

class Unrelated : public QuorvEngine::Reflected {
    QUORV_TYPE(Unrelated, QuorvEngine::Reflected)

public:
    std::string other;
};

// Bytes builder for hand-made PBL data.
inline std::vector<uint8_t> Pbl(std::initializer_list<int> body)
{
    std::vector<uint8_t> out = {0x50, 0x42, 0x4C, 0xAA};
    std::vector<uint8_t> object;
    for (int b : body)
        object.push_back(static_cast<uint8_t>(b));
    uint64_t size = object.size();
    while (size >= 0x80) {
        out.push_back(static_cast<uint8_t>(size | 0x80));
        size >>= 7;
    }
    out.push_back(static_cast<uint8_t>(size));
    out.insert(out.end(), object.begin(), object.end());
    return out;
}

// A schema built from the test classes, in a fixed order so that the ids are known: Everything 1,
// Span 2 and Node 3 (added for Everything's members), WorkedBase 4 (added before its derived class),
// WorkedChild 5, Unrelated 6.
inline std::unique_ptr<ProtoBufLike::PBLSchema> MakeTestSchema()
{
    auto schema = std::make_unique<ProtoBufLike::PBLSchema>();
    schema->AddClass(Everything::StaticType());
    schema->AddClass(WorkedChild::StaticType());
    schema->AddClass(Unrelated::StaticType());
    return schema;
}

constexpr uint32_t c_everythingId = 1;
constexpr uint32_t c_spanId = 2;
constexpr uint32_t c_nodeId = 3;
constexpr uint32_t c_workedBaseId = 4;
constexpr uint32_t c_workedChildId = 5;
constexpr uint32_t c_unrelatedId = 6;

} // namespace PBLTest
