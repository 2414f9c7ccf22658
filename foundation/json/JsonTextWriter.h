#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/JsonFormat.h"

namespace DataEditor {

// Writes JSON text by the fixed rules of the JSON form, streaming into a string:
// - every character outside 32..126 is escaped: quotation mark, backslash, backspace, tab, line feed,
//   form feed and carriage return by their two-character escapes, everything else as "\u" with four
//   lower-case hex digits (UTF-16 surrogate pairs above the basic plane; a malformed UTF-8 sequence
//   becomes U+FFFD), so the text is plain ASCII;
// - reals are rounded to four decimal places, ties to even, and written in the shortest invariant form
//   that reads back the same; NaN and the infinities are written as 0;
// - integers are written exactly.
// The caller pairs Begin/End and puts a Key before each value inside an object.
class JsonTextWriter
{
public:
    JsonTextWriter(JsonFormat format, std::string& out);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void String(std::string_view value);
    void Real(double value);
    void Integer(int64_t value);
    void Unsigned(uint64_t value);
    void Bool(bool value);
    void Null();

    // The rules on their own, for callers that assemble text themselves.
    static void AppendEscaped(std::string& out, std::string_view text);
    static void AppendReal(std::string& out, double value);
    // value rounded to four decimal places, ties to even; NaN and the infinities give 0.
    static double RoundForText(double value);

private:
    void BeforeValue();
    void LineBreak(size_t depth);

    struct Level
    {
        bool isObject = false;
        bool empty = true;
    };

    JsonFormat m_format;
    std::string& m_out;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

}  // namespace DataEditor
