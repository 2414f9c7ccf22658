#pragma once

#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvEngine {

// Small readers shared by the middleware's JSON manifests (cue sheets, configuration, movies). Each
// reads one member of an object; a member that is missing keeps the caller's default, and one that is
// present but unfit is reported in problems and keeps the default too.
namespace ZaltManifestJson {

using simdjson::dom::element;

inline bool Parse(simdjson::dom::parser& parser, std::string_view text, simdjson::dom::object& root,
                  std::vector<std::string>& problems)
{
    element parsed;
    if (parser.parse(text.data(), text.size()).get(parsed) != simdjson::SUCCESS)
    {
        problems.emplace_back("not valid JSON");
        return false;
    }
    if (parsed.get_object().get(root) != simdjson::SUCCESS)
    {
        problems.emplace_back("not a JSON object");
        return false;
    }
    return true;
}

inline bool Has(simdjson::dom::object object, std::string_view key, element& value)
{
    return object[key].get(value) == simdjson::SUCCESS;
}

// A whole number within [low, high].
inline void Int(simdjson::dom::object object, std::string_view key, int64_t low, int64_t high, int64_t& out,
                std::string_view where, std::vector<std::string>& problems)
{
    element value;
    if (!Has(object, key, value))
        return;
    int64_t number;
    if (value.get_int64().get(number) != simdjson::SUCCESS || number < low || number > high)
    {
        problems.push_back(std::string(where) + ": \"" + std::string(key) + "\" must be a whole number from " +
                           std::to_string(low) + " to " + std::to_string(high));
        return;
    }
    out = number;
}

// A finite number within [low, high].
inline void Float(simdjson::dom::object object, std::string_view key, float low, float high, float& out,
                  std::string_view where, std::vector<std::string>& problems)
{
    element value;
    if (!Has(object, key, value))
        return;
    double number;
    if (value.get_double().get(number) != simdjson::SUCCESS)
    {
        int64_t whole;
        if (value.get_int64().get(whole) != simdjson::SUCCESS)
            number = NAN;
        else
            number = static_cast<double>(whole);
    }
    if (!std::isfinite(number) || number < low || number > high)
    {
        problems.push_back(std::string(where) + ": \"" + std::string(key) + "\" must be a number from " +
                           std::to_string(low) + " to " + std::to_string(high));
        return;
    }
    out = static_cast<float>(number);
}

inline void Text(simdjson::dom::object object, std::string_view key, std::string& out, std::string_view where,
                 std::vector<std::string>& problems)
{
    element value;
    if (!Has(object, key, value))
        return;
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS)
    {
        problems.push_back(std::string(where) + ": \"" + std::string(key) + "\" must be a text");
        return;
    }
    out = std::string(text);
}

// The array under key, at most limit long; false (reported) when it is not an array or too long.
inline bool Array(simdjson::dom::object object, std::string_view key, size_t limit, simdjson::dom::array& out,
                  std::string_view where, std::vector<std::string>& problems)
{
    element value;
    if (!Has(object, key, value))
        return false;
    if (value.get_array().get(out) != simdjson::SUCCESS)
    {
        problems.push_back(std::string(where) + ": \"" + std::string(key) + "\" must be a list");
        return false;
    }
    if (out.size() > limit)
    {
        problems.push_back(std::string(where) + ": \"" + std::string(key) + "\" holds more than " +
                           std::to_string(limit) + " entries");
        return false;
    }
    return true;
}

}  // namespace ZaltManifestJson

}  // namespace QuorvEngine
