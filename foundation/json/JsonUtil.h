#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Value.h"

namespace DataEditor {

// Decoded JSON as Values, and typed lookups in a decoded table. Every lookup answers its default when
// the table is absent or lacks the key.
class JsonUtil
{
public:
    JsonUtil() = delete;

    // Any JSON text: objects become tables (a repeated key keeps its last value), arrays lists, numbers
    // doubles, strings text, true/false flags and null none. None, reported, when the text is not JSON.
    static QuorvEngine::Value Decode(std::string_view json);

    // The value when it is a list; else null.
    static const QuorvEngine::ValueList* JsonArray(const QuorvEngine::ValueTable* table, std::string_view key);
    // The element at index when it is a table; null past the end or for another value.
    static const QuorvEngine::ValueTable* JsonEntry(const QuorvEngine::ValueList* list, int32_t index);
    // The value's text parsed as a real / 32-bit / 64-bit integer; the default when it does not parse.
    static float JsonFloat(const QuorvEngine::ValueTable* table, std::string_view key, float defaultValue);
    static int32_t JsonInt(const QuorvEngine::ValueTable* table, std::string_view key, int32_t defaultValue);
    static int64_t JsonInt64(const QuorvEngine::ValueTable* table, std::string_view key, int64_t defaultValue);
    // A flag as it is; text "true" is true; otherwise the text as a real compared with zero; else the default.
    static bool JsonBool(const QuorvEngine::ValueTable* table, std::string_view key, bool defaultValue);
    // The value as text.
    static std::string JsonString(const QuorvEngine::ValueTable* table, std::string_view key,
                                  std::string_view defaultValue);
    // The value's text decoded from Base64; none when absent or not Base64 (reported).
    static std::optional<std::vector<uint8_t>> JsonByteArray(const QuorvEngine::ValueTable* table, std::string_view key);
    // Whether the text is a JSON object holding every one of the keys as an array: the lists a
    // record cannot be used without, which reading alone leaves empty when they are missing.
    static bool HoldsArrays(std::string_view json, std::initializer_list<std::string_view> keys);
};

}  // namespace DataEditor
