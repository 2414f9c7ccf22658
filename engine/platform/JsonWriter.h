#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvEngine {

// A small streaming JSON writer; members come out in the order they are written. Output is plain
// ASCII: control characters and everything outside ASCII are written as "\u" escapes (UTF-8 input;
// a malformed sequence becomes U+FFFD). JSON has no NaN or infinity, so those are written as 0.
class JsonWriter {
public:
    explicit JsonWriter(bool indented = false) : m_indented(indented) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void String(std::string_view value);
    void Int(int64_t value);
    // Written so that reading the text back as a double gives exactly this value.
    void Double(double value);
    void Bool(bool value);
    void Null();

    const std::string& text() const { return m_text; }

    static void AppendEscaped(std::string& out, std::string_view value);

private:
    void BeforeValue();
    void NewLine();

    struct Level {
        bool isObject = false;
        bool empty = true;
    };

    std::string m_text;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
    bool m_indented = false;
};

}  // namespace QuorvEngine
