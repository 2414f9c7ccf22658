#pragma once

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace QuorvEngine {

// A JSON number as a float; integers are accepted too.
inline bool JsonNumber(simdjson::dom::element e, float& out)
{
    double d;
    if (e.get_double().get(d) == simdjson::SUCCESS)
    {
        out = static_cast<float>(d);
        return true;
    }
    int64_t i;
    if (e.get_int64().get(i) == simdjson::SUCCESS)
    {
        out = static_cast<float>(i);
        return true;
    }
    return false;
}

// A JSON array of exactly count numbers.
inline bool JsonFloats(simdjson::dom::element e, float* out, size_t count)
{
    simdjson::dom::array array;
    if (e.get_array().get(array) != simdjson::SUCCESS || array.size() != count)
        return false;
    size_t i = 0;
    for (simdjson::dom::element v : array)
        if (!JsonNumber(v, out[i++]))
            return false;
    return true;
}

// A member of a JSON object as a float, or as exactly count numbers; false when it is absent or of
// another kind.
inline bool JsonNumberAt(simdjson::dom::element object, std::string_view key, float& out)
{
    simdjson::dom::element e;
    return object[key].get(e) == simdjson::SUCCESS && JsonNumber(e, out);
}
inline bool JsonFloatsAt(simdjson::dom::element object, std::string_view key, float* out, size_t count)
{
    simdjson::dom::element e;
    return object[key].get(e) == simdjson::SUCCESS && JsonFloats(e, out, count);
}

// A member of a JSON object as a whole number in the range of int32_t; false (out unchanged) otherwise.
inline bool JsonIntAt(simdjson::dom::element object, std::string_view key, int32_t& out)
{
    int64_t i;
    if (object[key].get_int64().get(i) != simdjson::SUCCESS || i < INT32_MIN || i > INT32_MAX)
        return false;
    out = static_cast<int32_t>(i);
    return true;
}

// A member of a JSON object as text; false (out unchanged) when it is absent or not a string.
inline bool JsonStringAt(simdjson::dom::element object, std::string_view key, std::string_view& out)
{
    return object[key].get_string().get(out) == simdjson::SUCCESS;
}

}  // namespace QuorvEngine
