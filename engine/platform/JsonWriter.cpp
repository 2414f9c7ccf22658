/*
 * Builds JSON in one string as the calls arrive, with a stack of open levels deciding commas and
 * indentation. Keys, values and opening brackets first pass through BeforeValue, which writes the
 * separator, and a key sets a flag so that its value gets none. Closing calls pop their level
 * before breaking the line, so the bracket lines up with the line that opened it. Nesting is not
 * checked: the caller pairs each Begin with its End and writes a Key before each object member.
 */
#include "engine/platform/JsonWriter.h"

#include <fmt/format.h>

#include <cmath>

namespace QuorvEngine {

namespace {

void AppendUnit(std::string& out, uint32_t unit) { fmt::format_to(std::back_inserter(out), "\\u{:04x}", unit); }

void AppendCodePoint(std::string& out, uint32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        AppendUnit(out, 0xD800 + (cp >> 10));
        AppendUnit(out, 0xDC00 + (cp & 0x3FF));
    } else {
        AppendUnit(out, cp);
    }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when it is malformed.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    size_t length;
    uint32_t minimum;
    // 0xC0 and 0xC1 could only start overlong forms, so two-byte leads begin at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the following bytes without a bounds check.
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const uint8_t next = byte(i + k);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past Unicode's end. E0 9F BF decodes to 0x7FF,
    // below the three-byte minimum 0x800, so it is malformed.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return 0;
    return length;
}

}  // namespace

void JsonWriter::AppendEscaped(std::string& out, std::string_view value) {
    out.push_back('"');
    for (size_t i = 0; i < value.size();) {
        const char c = value[i];
        const auto u = static_cast<uint8_t>(c);
        if (u >= 0x80) {
            uint32_t cp = 0;
            const size_t length = DecodeUtf8(value, i, cp);
            AppendCodePoint(out, length == 0 ? 0xFFFD : cp);
            i += length == 0 ? 1 : length;
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20 || u == 0x7F) {
                    AppendUnit(out, u);
                } else {
                    out.push_back(c);
                }
        }
        ++i;
    }
    out.push_back('"');
}

void JsonWriter::NewLine() {
    if (!m_indented) return;
    m_text.push_back('\n');
    m_text.append(m_levels.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
    // The key has already written the comma and line break for this member.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty()) return;
    Level& level = m_levels.back();
    if (!level.empty) m_text.push_back(',');
    level.empty = false;
    NewLine();
}

void JsonWriter::BeginObject() {
    BeforeValue();
    m_text.push_back('{');
    m_levels.push_back({true, true});
}

void JsonWriter::EndObject() {
    // Read before the pop removes the level. An empty object gets no line break and stays "{}"
    // even when indented.
    const bool empty = m_levels.empty() || m_levels.back().empty;
    if (!m_levels.empty()) m_levels.pop_back();
    if (!empty) NewLine();
    m_text.push_back('}');
}

void JsonWriter::BeginArray() {
    BeforeValue();
    m_text.push_back('[');
    m_levels.push_back({false, true});
}

void JsonWriter::EndArray() {
    const bool empty = m_levels.empty() || m_levels.back().empty;
    if (!m_levels.empty()) m_levels.pop_back();
    if (!empty) NewLine();
    m_text.push_back(']');
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    AppendEscaped(m_text, name);
    m_text += m_indented ? ": " : ":";
    m_afterKey = true;
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendEscaped(m_text, value);
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    fmt::format_to(std::back_inserter(m_text), "{}", value);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        m_text.push_back('0');
        return;
    }
    // Shortest text that reads back as the same double.
    fmt::format_to(std::back_inserter(m_text), "{}", value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    m_text += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    m_text += "null";
}

}  // namespace QuorvEngine
