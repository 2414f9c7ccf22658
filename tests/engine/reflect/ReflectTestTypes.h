/*
 * Supplies the enums, the record and the reflected classes that the registry tests run against,
 * together with a log capture and a printer for failed assertions. Sample offers scalar, text,
 * enum, record, list, array, grid and map members, DerivedSample adds inheritance and name hiding,
 * and Node mixes owned and plain pointers. The types only declare their reflection hooks here, so
 * a member added to one stays unknown to the registry until its registration block lists it too.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/reflect/Array2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"

namespace QuorvEngine {
// Readable values in assertion messages.
inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << ValueKindName(value.kind()) << " " << value.ToText();
}
}  // namespace QuorvEngine

// Classes registered only for the registry's tests (their registration is in TypeRegistry_test.cpp).
namespace ReflectTest {

// Collects engine log errors for as long as it lives.
class LogCapture
{
public:
    LogCapture()
    {
        QuorvEngine::Debug::Reset();
        // The message is copied into a string, because the view need not outlive the call.
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType type, std::string_view message) {
            if (type == QuorvEngine::LogType::Error)
                errors.emplace_back(message);
        });
    }
    ~LogCapture() { QuorvEngine::Debug::Reset(); }
    // The installed sink holds this object's address; a copy would receive nothing itself, yet its
    // destructor would reset the log under the original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(std::string_view fragment) const
    {
        for (const std::string& e : errors)
            if (e.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> errors;
};

// The values leave gaps, so index and value differ: entry 1 has the value 2, and 3 names no entry.
enum class eMood : int32_t
{
    kCalm = 0,
    kAngry = 2,
    kSleepy = 5,
};
QUORV_DECLARE_TYPE(eMood)

enum class eParts : uint8_t
{
    // One bit per part, so values combine: kHead with kLegs is 1 + 4 = 5.
    kNone = 0,
    kHead = 1,
    kArms = 2,
    kLegs = 4,
};
QUORV_DECLARE_TYPE(eParts)

struct Span
{
    float start = 0.0f;
    int32_t count = 0;
    eMood mood = eMood::kCalm;
};
QUORV_DECLARE_TYPE(Span)

class Sample : public QuorvEngine::Reflected
{
    QUORV_TYPE(Sample, QuorvEngine::Reflected)

public:
    // Nested class, registered as "ReflectTest.Sample+Inner".
    class Inner : public QuorvEngine::Reflected
    {
        QUORV_TYPE(Inner, QuorvEngine::Reflected)

    public:
        int32_t depth = 0;
    };

    bool flag = false;
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0.0f;
    double d = 0.0;
    char16_t c = 0;
    std::string text;
    eMood mood = eMood::kCalm;
    eParts parts = eParts::kNone;
    QuorvEngine::Vector3 position;
    Span span;
    std::vector<int32_t> numbers;
    std::vector<float> samples;  // registered as an array
    QuorvEngine::Array2D<float> grid;
    std::map<std::string, int32_t> counts;

    float weight() const { return m_weight; }
    // A negative weight is stored as 0; NaN fails the comparison and is stored unchanged.
    void SetWeight(float weight) { m_weight = weight < 0.0f ? 0.0f : weight; }
    int32_t version() const { return 7; }

    static int32_t s_made;

private:
    float m_weight = 1.0f;
    // Private, yet registered by name, so the registration block needs access to private members.
    int32_t m_secret = 0;
};

class DerivedSample : public Sample
{
    QUORV_TYPE(DerivedSample, Sample)

public:
    std::string extra;
    std::string i32;  // hides the base member of that name
};

// A data tree: children are owned, buddy and any are references.
class Node : public QuorvEngine::Reflected
{
    QUORV_TYPE(Node, QuorvEngine::Reflected)

public:
    std::string label;
    std::vector<std::unique_ptr<Node>> m_children;
    std::unique_ptr<Node> m_spare;
    Node* m_buddy = nullptr;
    std::vector<Node*> m_favourites;
    std::unordered_map<std::string, Node*> m_byName;

    Node* AddChild(const std::string& childLabel)
    {
        // Each child has its own heap allocation, so the returned pointer survives growth of the
        // vector and lasts until that child is destroyed.
        m_children.push_back(std::make_unique<Node>());
        m_children.back()->label = childLabel;
        return m_children.back().get();
    }
};

// Registered under "DataEditor." to exercise the short-name lookup order.
class Gadget : public QuorvEngine::Reflected
{
    QUORV_TYPE(Gadget, QuorvEngine::Reflected)
};

}  // namespace ReflectTest
