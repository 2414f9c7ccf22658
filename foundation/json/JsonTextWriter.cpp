#include "foundation/json/JsonTextWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/reflect/Conversion.h"

namespace DataEditor {

namespace {

constexpr char c_hexDigits[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, uint32_t unit)
{
    char escape[6] = {'\\', 'u', c_hexDigits[(unit >> 12) & 0xF], c_hexDigits[(unit >> 8) & 0xF],
                      c_hexDigits[(unit >> 4) & 0xF], c_hexDigits[unit & 0xF]};
    out.append(escape, sizeof(escape));
}

bool IsPlain(unsigned char c)
{
    return c >= 32 && c <= 126 && c != '"' && c != '\\';
}

// Whether any of the eight bytes of word needs escaping: below 32, 127 and up, quotation mark or
// backslash. Each test (a zero byte, a byte below 32) is exact for the word as a whole, though not for
// which byte it was; the caller looks byte by byte then.
bool NeedsEscape(uint64_t word)
{
    constexpr uint64_t c_ones = 0x0101010101010101ull;
    constexpr uint64_t c_highs = 0x8080808080808080ull;
    auto hasZero = [](uint64_t w) { return (w - c_ones) & ~w & c_highs; };
    const uint64_t below32 = (word - c_ones * 32) & ~word & c_highs;
    return (below32 | (word & c_highs) | hasZero(word ^ (c_ones * 127)) | hasZero(word ^ (c_ones * '"')) |
            hasZero(word ^ (c_ones * '\\'))) != 0;
}

// How many bytes from the start of text need no escaping: eight at a time while they are all plain.
size_t PlainRun(std::string_view text)
{
    const char* s = text.data();
    const size_t size = text.size();
    size_t i = 0;
    for (; i + 8 <= size; i += 8)
    {
        uint64_t word;
        std::memcpy(&word, s + i, sizeof(word));
        if (NeedsEscape(word))
            break;
    }
    while (i < size && IsPlain(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// One code point from the UTF-8 sequence at text[i]; sets length to the bytes taken. A malformed or
// overlong sequence, or an encoded surrogate, gives U+FFFD for its first byte only.
uint32_t DecodeUtf8(std::string_view text, size_t i, size_t& length)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t left = text.size() - i;
    const unsigned char lead = s[i];
    auto continuation = [&](size_t k) { return k < left && (s[i + k] & 0xC0) == 0x80; };
    length = 1;
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1))
    {
        length = 2;
        return (uint32_t(lead & 0x1F) << 6) | (s[i + 1] & 0x3F);
    }
    if (lead >= 0xE0 && lead <= 0xEF && continuation(1) && continuation(2))
    {
        uint32_t cp = (uint32_t(lead & 0x0F) << 12) | (uint32_t(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF))
        {
            length = 3;
            return cp;
        }
    }
    else if (lead >= 0xF0 && lead <= 0xF4 && continuation(1) && continuation(2) && continuation(3))
    {
        uint32_t cp = (uint32_t(lead & 0x07) << 18) | (uint32_t(s[i + 1] & 0x3F) << 12) |
                      (uint32_t(s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
        if (cp >= 0x10000 && cp <= 0x10FFFF)
        {
            length = 4;
            return cp;
        }
    }
    return 0xFFFD;
}

}  // namespace

JsonTextWriter::JsonTextWriter(JsonFormat format, std::string& out) : m_format(format), m_out(out)
{
    m_levels.reserve(32);
}

void JsonTextWriter::LineBreak(size_t depth)
{
    m_out += '\n';
    if (m_format == JsonFormat::kPretty)
        m_out.append(depth, '\t');
}

void JsonTextWriter::BeforeValue()
{
    if (m_afterKey)
    {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    if (!level.empty)
        m_out += ',';
    level.empty = false;
    if (m_format == JsonFormat::kPretty)
        LineBreak(m_levels.size());
}

void JsonTextWriter::BeginObject()
{
    BeforeValue();
    m_out += '{';
    m_levels.push_back(Level{true, true});
}

void JsonTextWriter::EndObject()
{
    const bool wasEmpty = m_levels.empty() || m_levels.back().empty;
    if (!m_levels.empty())
        m_levels.pop_back();
    if (!wasEmpty && m_format != JsonFormat::kMinimal)
        LineBreak(m_levels.size());
    m_out += '}';
}

void JsonTextWriter::BeginArray()
{
    BeforeValue();
    m_out += '[';
    m_levels.push_back(Level{false, true});
}

void JsonTextWriter::EndArray()
{
    const bool wasEmpty = m_levels.empty() || m_levels.back().empty;
    if (!m_levels.empty())
        m_levels.pop_back();
    if (!wasEmpty && m_format == JsonFormat::kPretty)
        LineBreak(m_levels.size());
    m_out += ']';
}

void JsonTextWriter::Key(std::string_view name)
{
    if (!m_levels.empty())
    {
        Level& level = m_levels.back();
        if (!level.empty)
            m_out += ',';
        level.empty = false;
        if (m_format != JsonFormat::kMinimal)
            LineBreak(m_levels.size());
    }
    m_out += '"';
    AppendEscaped(m_out, name);
    m_out += m_format == JsonFormat::kPretty ? "\": " : "\":";
    m_afterKey = true;
}

void JsonTextWriter::String(std::string_view value)
{
    BeforeValue();
    m_out += '"';
    AppendEscaped(m_out, value);
    m_out += '"';
}

void JsonTextWriter::Real(double value)
{
    BeforeValue();
    AppendReal(m_out, value);
}

void JsonTextWriter::Integer(int64_t value)
{
    BeforeValue();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    m_out.append(buffer, result.ptr);
}

void JsonTextWriter::Unsigned(uint64_t value)
{
    BeforeValue();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    m_out.append(buffer, result.ptr);
}

void JsonTextWriter::Bool(bool value)
{
    BeforeValue();
    m_out += value ? "true" : "false";
}

void JsonTextWriter::Null()
{
    BeforeValue();
    m_out += "null";
}

void JsonTextWriter::AppendEscaped(std::string& out, std::string_view text)
{
    size_t i = 0;
    while (i < text.size())
    {
        // Runs of printable characters go over in one piece.
        const size_t run = i + PlainRun(text.substr(i));
        if (run > i)
        {
            out.append(text.data() + i, run - i);
            i = run;
            if (i == text.size())
                break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c)
        {
        case '"': out += "\\\""; ++i; continue;
        case '\\': out += "\\\\"; ++i; continue;
        case '\b': out += "\\b"; ++i; continue;
        case '\t': out += "\\t"; ++i; continue;
        case '\n': out += "\\n"; ++i; continue;
        case '\f': out += "\\f"; ++i; continue;
        case '\r': out += "\\r"; ++i; continue;
        default: break;
        }
        if (c < 0x80)
        {
            AppendUnicodeEscape(out, c);
            ++i;
            continue;
        }
        size_t length = 1;
        uint32_t cp = DecodeUtf8(text, i, length);
        i += length;
        if (cp < 0x10000)
            AppendUnicodeEscape(out, cp);
        else
        {
            cp -= 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (cp >> 10));
            AppendUnicodeEscape(out, 0xDC00 + (cp & 0x3FF));
        }
    }
}

double JsonTextWriter::RoundForText(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    const double scaled = value * 10000.0;
    // From 2^52 on every double is a whole number, so scaling could only lose digits.
    if (!(std::fabs(scaled) < 4503599627370496.0))
        return value;
    const double rounded = QuorvEngine::RoundHalfToEven(scaled) / 10000.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

void JsonTextWriter::AppendReal(std::string& out, double value)
{
    const double rounded = RoundForText(value);
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), rounded);
    out.append(buffer, result.ptr);
}

}  // namespace DataEditor
