#pragma once

#include <atomic>
#include <thread>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Array2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "foundation/json/JsonSerializer.h"

// Data classes registered only for the JSON-form and serializer tests (registration in
// JsonSerializer_test.cpp).
namespace JsonTest {

enum class eMood : int32_t
{
    kCalm = 0,
    kAngry = 1,
    kSad = 2,
};
QUORV_DECLARE_TYPE(eMood)

struct Span
{
    float start = 0.0f;
    float end = 0.0f;
    eMood mood = eMood::kCalm;
};
QUORV_DECLARE_TYPE(Span)

class Leaf : public DataEditor::EditableDataObject
{
    QUORV_TYPE(Leaf, DataEditor::EditableDataObject)

public:
    std::string text;
};

// A node with a member of every kind the JSON form knows.
class Node : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(Node, DataEditor::EditableDataObjectTreed)

public:
    int32_t count = 0;
    int64_t big = 0;
    float weight = 0.0f;
    double precise = 0.0;
    bool flag = false;
    std::string label;
    std::string file;                // EditFilename
    std::vector<std::string> files;  // an array, EditFilename
    eMood mood = eMood::kCalm;
    QuorvEngine::Vector3 position;
    QuorvEngine::Color tint;
    Span span;
    DataEditor::EditableDataObject* target = nullptr;         // EditPointer
    std::vector<DataEditor::EditableDataObject*> targets;     // EditPointer
    std::vector<std::string> tags;
    std::vector<float> samples;  // an array
    QuorvEngine::Array2D<int32_t> grid;
    std::map<DataEditor::EditableDataObject*, int32_t> scores;
    std::map<std::string, float> named;
    std::map<eMood, std::string> moods;
    std::unique_ptr<Leaf> detail;
    std::vector<std::unique_ptr<Leaf>> leaves;  // an array of data objects
    std::vector<std::vector<int32_t>> rows;
    QuorvEngine::Value anything;
    Span window{1.0f, 2.0f, eMood::kSad};  // a record member whose class default is not the record's
    std::vector<int32_t> counts;
    std::vector<Span> spans;
};

// Hangs a chain of nodes below the root, one deeper than the writer goes, so that no write of the root
// can be completed.
inline void NestDeeperThanTheWriterGoes(Node& root)
{
    DataEditor::EditableDataObjectTreed* deepest = &root;
    for (int32_t depth = 0; depth < DataEditor::JsonSerializer::c_maxDepth; ++depth)
    {
        auto child = std::make_unique<Node>();
        child->uniqueId = "nested-" + std::to_string(depth);
        child->parent = deepest;
        DataEditor::EditableDataObjectTreed* next = child.get();
        deepest->AddChild(std::move(child));
        deepest = next;
    }
}

// Members the writer leaves out, and names the reader finds in other ways.
class Marked : public DataEditor::EditableDataObject
{
    QUORV_TYPE(Marked, DataEditor::EditableDataObject)

public:
    std::string ignored;
    std::string deprecated;
    std::string grouped;  // group "Debug"
    std::string hidden;   // on the class's ignore list
    std::string m_speed;
    std::string objectName;
    std::string readOnly() const { return "fixed"; }
};

// A plain registered object, no data object.
class Bag : public QuorvEngine::Reflected
{
    QUORV_TYPE(Bag, QuorvEngine::Reflected)

public:
    Bag() = default;
    Bag(const Bag&) = delete;
    Bag& operator=(const Bag&) = delete;
    std::vector<std::unique_ptr<Leaf>> items;
    std::map<std::string, std::unique_ptr<Leaf>> shelf;
};

// A data object whose writing waits at a gate the test opens, so a test can hold the background
// worker inside a write.
class Gated : public DataEditor::EditableDataObject
{
    QUORV_TYPE(Gated, DataEditor::EditableDataObject)

public:
    static std::atomic<bool> s_entered;
    static std::atomic<bool> s_open;
    int32_t value() const
    {
        s_entered = true;
        while (!s_open)
            std::this_thread::yield();
        return m_value;
    }
    void SetValue(int32_t v) { m_value = v; }

private:
    int32_t m_value = 0;
};

// A record reached only through a getter and a setter, which counts its calls.
class Placed : public DataEditor::EditableDataObject
{
    QUORV_TYPE(Placed, DataEditor::EditableDataObject)

public:
    QuorvEngine::Vector3 place() const { return m_place; }
    void SetPlace(const QuorvEngine::Vector3& place)
    {
        m_place = place;
        ++setCalls;
    }
    int32_t setCalls = 0;
    const std::string& label() const { return m_label; }
    void SetLabel(std::string label)
    {
        m_label = std::move(label);
        ++labelCalls;
    }
    int32_t labelCalls = 0;

private:
    QuorvEngine::Vector3 m_place{0.0f, 0.0f, 5.0f};
    std::string m_label = "unset";
};

}  // namespace JsonTest
