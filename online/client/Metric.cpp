/*
 * Builds metrics as an ordered list of named values, either new or read back from JSON. Two
 * private writers carry the rules: Add keeps the value already present, Put replaces it where it
 * stands. Public setters use Add, so defaults stamped on later never override what the game set;
 * the pair constructor and FromJObject use Put for the values handed to them.
 */
#include "online/client/Metric.h"

#include "online/client/MetricConverter.h"
#include "online/client/OSUtils.h"
#include "online/client/ZereroRuror.h"

namespace Kelvane {

// Takes no sequence number and no GUID, so FromJObject can start here and keep the stored ones.
Metric::Metric() { _attributes.reserve(5); }

// The order of these calls is the order of the attributes in the list.
Metric::Metric(std::string_view name, int32_t priority) : Metric()
{
    Add(NAME_KEY, std::string(name));
    Add(PRIORITY_KEY, priority);
    Add(SEQUENCE_NUMBER_KEY, ZereroRuror::Instance().GetSequenceNumber());
    Add(UUID_KEY, OSUtils::NewGuid());
}

// The four standard attributes exist before the pairs are applied, so a pair "i32__Priority" with
// 3 overrides the priority argument and keeps its second position.
Metric::Metric(std::string_view name, const std::vector<std::pair<std::string, std::optional<Value>>>& pairs, int32_t priority)
    : Metric(name, priority)
{
    for (const auto& [key, value] : pairs)
        if (!key.empty() && value)
            Put(key, *value);
}

// A linear scan; names are unique because Add and Put both look for the name before appending.
const Metric::Value* Metric::Find(std::string_view name) const
{
    for (const Attribute& attribute : _attributes)
        if (attribute.first == name)
            return &attribute.second;
    return nullptr;
}

bool Metric::Add(std::string_view name, Value value)
{
    if (name.empty() || HasProperty(name))
        return false;
    _attributes.emplace_back(std::string(name), std::move(value));
    return true;
}

void Metric::Put(std::string_view name, Value value)
{
    for (Attribute& attribute : _attributes)
        if (attribute.first == name)
        {
            attribute.second = std::move(value);
            return;
        }
    _attributes.emplace_back(std::string(name), std::move(value));
}

bool Metric::SetProperty(std::string_view name, std::string_view value)
{
    return !value.empty() && Add(name, std::string(value));
}

bool Metric::SetProperty(std::string_view name, const std::optional<JsonObject>& value)
{
    return value.has_value() && Add(name, *value);
}

std::optional<std::string> Metric::GetName() const
{
    const Value* value = Find(NAME_KEY);
    // A name stored as another type, such as a number, counts as no name.
    const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

std::string Metric::GetUUID() const
{
    const Value* value = Find(UUID_KEY);
    const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string();
}

std::string Metric::ToJSON() const
{
    std::string text;
    MetricConverter::WriteJson(text, *this);
    return text;
}

Metric Metric::FromJObject(simdjson::dom::object object)
{
    Metric metric;
    for (const auto field : object)
    {
        const std::string_view name = field.key;
        const simdjson::dom::element value = field.value;
        // Each case has checked the type, which is what makes value_unsafe valid there. Integers
        // widen on the way back: an int32_t 3 written earlier returns as int64_t, and UINT64
        // appears just for values too large for int64_t. If a key occurs twice, Put keeps the
        // later value.
        switch (value.type())
        {
        case simdjson::dom::element_type::STRING: metric.Put(name, std::string(value.get_string().value_unsafe())); break;
        case simdjson::dom::element_type::INT64: metric.Put(name, value.get_int64().value_unsafe()); break;
        case simdjson::dom::element_type::UINT64: metric.Put(name, value.get_uint64().value_unsafe()); break;
        case simdjson::dom::element_type::DOUBLE: metric.Put(name, value.get_double().value_unsafe()); break;
        case simdjson::dom::element_type::BOOL: metric.Put(name, value.get_bool().value_unsafe()); break;
        case simdjson::dom::element_type::OBJECT:
        case simdjson::dom::element_type::ARRAY: metric.Put(name, JsonObject{simdjson::minify(value)}); break;
        case simdjson::dom::element_type::NULL_VALUE: break;
        }
    }
    // The test is for presence, not content: an empty or non-text name is kept. Defaults land
    // after the members that were read.
    if (!metric.HasProperty(NAME_KEY))
        metric.Add(NAME_KEY, std::string(CACHED_NAME));
    if (!metric.HasProperty(PRIORITY_KEY))
        metric.Add(PRIORITY_KEY, int32_t{0});
    if (!metric.HasProperty(UUID_KEY))
        metric.Add(UUID_KEY, OSUtils::NewGuid());
    // The shared counter advances only when the number is missing, so a stored metric keeps its
    // place in the sequence.
    if (!metric.HasProperty(SEQUENCE_NUMBER_KEY))
        metric.Add(SEQUENCE_NUMBER_KEY, ZereroRuror::Instance().GetSequenceNumber());
    return metric;
}

}  // namespace Kelvane
