#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <simdjson.h>

namespace Kelvane {

// One telemetry record: named, typed attributes in the order they were added, sent as one flat JSON
// object. The name carries the value's type in its prefix ("s_" text, "i32_" integer...); attributes
// the client adds have a double underscore after it ("i32__GTime"). Metrics may be made on any thread:
// the sequence number is taken atomically.
class Metric
{
public:
    // A nested JSON object (or array), kept as its JSON text.
    struct JsonObject
    {
        std::string json;
        bool operator==(const JsonObject&) const = default;
    };
    using Value = std::variant<std::string, int32_t, uint32_t, int64_t, uint64_t, float, double, bool, JsonObject>;
    using Attribute = std::pair<std::string, Value>;

    static constexpr std::string_view NAME_KEY = "s__Name";
    static constexpr std::string_view UUID_KEY = "s__UUID";
    static constexpr std::string_view PRIORITY_KEY = "i32__Priority";
    static constexpr std::string_view SEQUENCE_NUMBER_KEY = "i32__SeqNum";
    // The name a metric read back without one gets.
    static constexpr std::string_view CACHED_NAME = "dummyFromCache";

    // No attributes (what Clone fills).
    Metric();
    // "s__Name", "i32__Priority", "i32__SeqNum" (the client's next number), "s__UUID" (a new GUID).
    explicit Metric(std::string_view name, int32_t priority = 0);
    // As above, then every pair with a name and a value is set, replacing a value of the same name.
    Metric(std::string_view name, const std::vector<std::pair<std::string, std::optional<Value>>>& pairs, int32_t priority);

    // Adds an attribute. Refused (false) when the name is empty, already present, or, for a text, when
    // the text is empty; a JSON object only when one is given.
    bool SetProperty(std::string_view name, std::string_view value);
    bool SetProperty(std::string_view name, const char* value) { return SetProperty(name, std::string_view(value)); }
    bool SetProperty(std::string_view name, int32_t value) { return Add(name, value); }
    bool SetProperty(std::string_view name, uint32_t value) { return Add(name, value); }
    bool SetProperty(std::string_view name, int64_t value) { return Add(name, value); }
    bool SetProperty(std::string_view name, uint64_t value) { return Add(name, value); }
    bool SetProperty(std::string_view name, float value) { return Add(name, value); }
    bool SetProperty(std::string_view name, double value) { return Add(name, value); }
    bool SetProperty(std::string_view name, bool value) { return Add(name, value); }
    bool SetProperty(std::string_view name, const std::optional<JsonObject>& value);

    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    const Value* Find(std::string_view name) const;
    // The "s__Name" value when it is a text.
    std::optional<std::string> GetName() const;
    // The "s__UUID" text, or empty.
    std::string GetUUID() const;
    const std::vector<Attribute>& Attributes() const { return _attributes; }

    Metric Clone() const { return *this; }
    std::string ToJSON() const;
    JsonObject ToJObject() const { return JsonObject{ToJSON()}; }
    // Every member becomes an attribute (null members are left out); then a missing name, priority,
    // UUID and sequence number get their defaults.
    static Metric FromJObject(simdjson::dom::object object);
    // Does nothing: whether a metric went to a file is the appender's "b__SavedToFile" default.
    void SetSavedToFile(bool) {}

private:
    bool Add(std::string_view name, Value value);
    void Put(std::string_view name, Value value);

    std::vector<Attribute> _attributes;
};

}  // namespace Kelvane
