#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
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
// The caller pairs Begin/End and puts a Key before each value inside an object. The text gathers in a
// buffer of the writer's own and goes to the end of out once the outermost value is written; a value
// left open (a write given up) leaves out as it was.
class JsonTextWriter
{
public:
    JsonTextWriter(JsonFormat format, std::string& out);
    JsonTextWriter(const JsonTextWriter&) = delete;
    JsonTextWriter& operator=(const JsonTextWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    // A key written again and again (a member's name) is made once and then written as it stands.
    std::string MakeKey(std::string_view name) const;
    void MadeKey(std::string_view key);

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
    // At least bytes bytes to write at the end of the text; the answer holds until the next call.
    char* Room(size_t bytes)
    {
        if (m_capacity - m_used < bytes)
            return Grow(bytes);
        return m_buffer.get() + m_used;
    }
    char* Grow(size_t bytes);
    // The text now ends at end, within the last Room.
    void Wrote(const char* end);
    // Hands the text gathered over to out.
    void Complete();
    void EndOfValue();
    // The most a separator before a value or key takes: comma, line break and tabs.
    size_t SeparatorRoom() const;
    char* WriteBeforeValue(char* to);
    char* WriteKeySeparator(char* to);
    char* WriteKeyEnd(char* to) const;
    char* WriteLineBreak(char* to, size_t depth) const;
    void WritePlain(std::string_view text);

    struct Level
    {
        bool isObject = false;
        bool empty = true;
    };

    JsonFormat m_format;
    std::string& m_out;
    std::vector<Level> m_levels;
    // The text not yet in out, grown by realloc: a large buffer grows by remapping its pages, without
    // copying them, and new room is not touched before it is written (a string's would be zeroed).
    struct FreeBuffer
    {
        void operator()(char* buffer) const { std::free(buffer); }
    };
    std::unique_ptr<char, FreeBuffer> m_buffer;
    size_t m_capacity = 0;
    size_t m_used = 0;
    bool m_afterKey = false;
};

}  // namespace DataEditor
