#include "foundation/json/JsonTextWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/reflect/Conversion.h"

namespace DataEditor {

namespace {

constexpr char c_hexDigits[] = "0123456789abcdef";

// Room for the longest escape of one byte of text: a byte below 32 gives six characters; a UTF-8
// sequence of four bytes gives twelve.
constexpr size_t c_escapedRoom = 6;
// Room for the longest text of a real: "-2.2250738585072014e-308" and a little.
constexpr size_t c_realRoom = 32;

char* WriteUnicodeEscape(char* to, uint32_t unit)
{
    const char escape[6] = {'\\', 'u', c_hexDigits[(unit >> 12) & 0xF], c_hexDigits[(unit >> 8) & 0xF],
                            c_hexDigits[(unit >> 4) & 0xF], c_hexDigits[unit & 0xF]};
    std::memcpy(to, escape, sizeof(escape));
    return to + sizeof(escape);
}

// Bytes that go over as they stand: printable ASCII but quotation mark and backslash.
constexpr std::array<bool, 256> c_plainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 32; c <= 126; ++c)
        plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

bool IsPlain(unsigned char c)
{
    return c_plainBytes[c];
}

// Whether any of the eight bytes of word needs escaping: below 32, 127 and up, quotation mark or
// backslash. Each test (a zero byte, a byte below 32) is exact for the word as a whole, though not for
// which byte it was; the caller looks byte by byte then.
[[gnu::always_inline]] inline bool NeedsEscape(uint64_t word)
{
    constexpr uint64_t c_ones = 0x0101010101010101ull;
    constexpr uint64_t c_highs = 0x8080808080808080ull;
    auto hasZero = [](uint64_t w) { return (w - c_ones) & ~w & c_highs; };
    const uint64_t below32 = (word - c_ones * 32) & ~word & c_highs;
    return (below32 | (word & c_highs) | hasZero(word ^ (c_ones * 127)) | hasZero(word ^ (c_ones * '"')) |
            hasZero(word ^ (c_ones * '\\'))) != 0;
}

uint64_t Load8(const char* from)
{
    uint64_t word;
    std::memcpy(&word, from, sizeof(word));
    return word;
}

void Store8(char* to, uint64_t word)
{
    std::memcpy(to, &word, sizeof(word));
}

// Copies a short piece of text (a key, a word) in at most two overlapping moves of a fixed size, which
// compile to plain loads and stores; longer ones go to memcpy.
char* CopyText(char* to, std::string_view text)
{
    const char* from = text.data();
    const size_t size = text.size();
    if (size >= 8 && size <= 16)
    {
        const uint64_t head = Load8(from);
        const uint64_t tail = Load8(from + size - 8);
        Store8(to, head);
        Store8(to + size - 8, tail);
    }
    else if (size >= 4 && size < 8)
    {
        uint32_t head;
        uint32_t tail;
        std::memcpy(&head, from, sizeof(head));
        std::memcpy(&tail, from + size - 4, sizeof(tail));
        std::memcpy(to, &head, sizeof(head));
        std::memcpy(to + size - 4, &tail, sizeof(tail));
    }
    else if (size < 4)
    {
        for (size_t i = 0; i < size; ++i)
            to[i] = from[i];
    }
    else
        std::memcpy(to, from, size);
    return to + size;
}

// Copies the bytes from the start of text that need no escaping to to, eight at a time while they are
// all plain, and answers how many; nothing is written past them.
size_t CopyPlainRun(char* to, std::string_view text)
{
    const char* s = text.data();
    const size_t size = text.size();
    size_t i = 0;
    for (; i + 8 <= size; i += 8)
    {
        const uint64_t word = Load8(s + i);
        if (NeedsEscape(word))
            break;
        Store8(to + i, word);
    }
    // The end of a longer text in one more test: its last eight bytes, overlapping those gone over.
    if (size >= 8 && i + 8 > size)
    {
        const uint64_t word = Load8(s + size - 8);
        if (!NeedsEscape(word))
        {
            Store8(to + size - 8, word);
            return size;
        }
    }
    for (; i < size && IsPlain(static_cast<unsigned char>(s[i])); ++i)
        to[i] = s[i];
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

// Writes text escaped at to, which has room for c_escapedRoom bytes per byte of text; returns the end.
char* WriteEscaped(char* to, std::string_view text)
{
    size_t i = 0;
    while (i < text.size())
    {
        // Runs of printable characters go over in one piece.
        const size_t run = CopyPlainRun(to, text.substr(i));
        to += run;
        i += run;
        if (i == text.size())
            break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char shortEscape = 0;
        switch (c)
        {
        case '"': shortEscape = '"'; break;
        case '\\': shortEscape = '\\'; break;
        case '\b': shortEscape = 'b'; break;
        case '\t': shortEscape = 't'; break;
        case '\n': shortEscape = 'n'; break;
        case '\f': shortEscape = 'f'; break;
        case '\r': shortEscape = 'r'; break;
        default: break;
        }
        if (shortEscape != 0)
        {
            *to++ = '\\';
            *to++ = shortEscape;
            ++i;
            continue;
        }
        if (c < 0x80)
        {
            to = WriteUnicodeEscape(to, c);
            ++i;
            continue;
        }
        size_t length = 1;
        uint32_t cp = DecodeUtf8(text, i, length);
        i += length;
        if (cp < 0x10000)
            to = WriteUnicodeEscape(to, cp);
        else
        {
            cp -= 0x10000;
            to = WriteUnicodeEscape(to, 0xD800 + (cp >> 10));
            to = WriteUnicodeEscape(to, 0xDC00 + (cp & 0x3FF));
        }
    }
    return to;
}

// Writes the text of a real at to, which has room for c_realRoom bytes; returns the end. The text is
// the shortest that reads back as the value rounded to four places. Below 10^5 that is the rounded
// value's own decimal digits, made here without the general conversion: no shorter digits read back the
// same at that size, and the exponent form is the shorter one only for 0.0001 to 0.0009 ("1e-04").
char* WriteReal(char* to, double value)
{
    if (std::isfinite(value))
    {
        const double places = QuorvEngine::RoundHalfToEven(value * 10000.0);
        if (std::fabs(places) < 1e9)
        {
            int64_t count = static_cast<int64_t>(places);
            if (count == 0)
            {
                *to++ = '0';  // no "-0"
                return to;
            }
            if (count < 0)
            {
                *to++ = '-';
                count = -count;
            }
            if (count < 10)
            {
                *to++ = static_cast<char>('0' + count);
                std::memcpy(to, "e-04", 4);
                return to + 4;
            }
            to = std::to_chars(to, to + 8, count / 10000).ptr;
            int64_t fraction = count % 10000;
            if (fraction != 0)
            {
                char digits[4] = {static_cast<char>('0' + fraction / 1000), static_cast<char>('0' + fraction / 100 % 10),
                                  static_cast<char>('0' + fraction / 10 % 10), static_cast<char>('0' + fraction % 10)};
                size_t length = 4;
                while (digits[length - 1] == '0')
                    --length;
                *to++ = '.';
                std::memcpy(to, digits, length);
                to += length;
            }
            return to;
        }
    }
    return std::to_chars(to, to + c_realRoom, JsonTextWriter::RoundForText(value)).ptr;
}

}  // namespace

JsonTextWriter::JsonTextWriter(JsonFormat format, std::string& out) : m_format(format), m_out(out)
{
    m_levels.reserve(32);
}

char* JsonTextWriter::Grow(size_t bytes)
{
    const size_t capacity = std::max(m_capacity * 2, m_used + bytes + 4096);
    char* grown = static_cast<char*>(std::realloc(m_buffer.get(), capacity));
    if (grown == nullptr)
        throw std::bad_alloc();  // as a string that could not grow
    m_buffer.release();
    m_buffer.reset(grown);
    m_capacity = capacity;
    return grown + m_used;
}

void JsonTextWriter::Wrote(const char* end)
{
    m_used = static_cast<size_t>(end - m_buffer.get());
}

void JsonTextWriter::Complete()
{
    if (m_used != 0)
        m_out.append(m_buffer.get(), m_used);
    m_used = 0;
}

void JsonTextWriter::EndOfValue()
{
    if (m_levels.empty())
        Complete();
}

char* JsonTextWriter::WriteLineBreak(char* to, size_t depth) const
{
    *to++ = '\n';
    if (m_format == JsonFormat::kPretty)
    {
        std::memset(to, '\t', depth);
        to += depth;
    }
    return to;
}

size_t JsonTextWriter::SeparatorRoom() const
{
    return 2 + m_levels.size();
}

char* JsonTextWriter::WriteBeforeValue(char* to)
{
    if (m_afterKey)
    {
        m_afterKey = false;
        return to;
    }
    if (m_levels.empty())
        return to;
    Level& level = m_levels.back();
    if (!level.empty)
        *to++ = ',';
    level.empty = false;
    if (m_format == JsonFormat::kPretty)
        to = WriteLineBreak(to, m_levels.size());
    return to;
}

void JsonTextWriter::WritePlain(std::string_view text)
{
    Wrote(CopyText(WriteBeforeValue(Room(SeparatorRoom() + text.size())), text));
    EndOfValue();
}

void JsonTextWriter::BeginObject()
{
    char* to = WriteBeforeValue(Room(SeparatorRoom() + 1));
    *to++ = '{';
    Wrote(to);
    m_levels.push_back(Level{true, true});
}

void JsonTextWriter::EndObject()
{
    const bool wasEmpty = m_levels.empty() || m_levels.back().empty;
    if (!m_levels.empty())
        m_levels.pop_back();
    char* to = Room(SeparatorRoom() + 1);
    if (!wasEmpty && m_format != JsonFormat::kMinimal)
        to = WriteLineBreak(to, m_levels.size());
    *to++ = '}';
    Wrote(to);
    EndOfValue();
}

void JsonTextWriter::BeginArray()
{
    char* to = WriteBeforeValue(Room(SeparatorRoom() + 1));
    *to++ = '[';
    Wrote(to);
    m_levels.push_back(Level{false, true});
}

void JsonTextWriter::EndArray()
{
    const bool wasEmpty = m_levels.empty() || m_levels.back().empty;
    if (!m_levels.empty())
        m_levels.pop_back();
    char* to = Room(SeparatorRoom() + 1);
    if (!wasEmpty && m_format == JsonFormat::kPretty)
        to = WriteLineBreak(to, m_levels.size());
    *to++ = ']';
    Wrote(to);
    EndOfValue();
}

char* JsonTextWriter::WriteKeySeparator(char* to)
{
    if (!m_levels.empty())
    {
        Level& level = m_levels.back();
        if (!level.empty)
            *to++ = ',';
        level.empty = false;
        if (m_format != JsonFormat::kMinimal)
            to = WriteLineBreak(to, m_levels.size());
    }
    m_afterKey = true;
    return to;
}

char* JsonTextWriter::WriteKeyEnd(char* to) const
{
    *to++ = '"';
    *to++ = ':';
    if (m_format == JsonFormat::kPretty)
        *to++ = ' ';
    return to;
}

void JsonTextWriter::Key(std::string_view name)
{
    char* to = WriteKeySeparator(Room(SeparatorRoom() + 4 + name.size() * c_escapedRoom));
    *to++ = '"';
    Wrote(WriteKeyEnd(WriteEscaped(to, name)));
}

std::string JsonTextWriter::MakeKey(std::string_view name) const
{
    std::string key(2 + name.size() * c_escapedRoom + 3, '\0');
    key[0] = '"';
    key.resize(static_cast<size_t>(WriteKeyEnd(WriteEscaped(key.data() + 1, name)) - key.data()));
    return key;
}

void JsonTextWriter::MadeKey(std::string_view key)
{
    Wrote(CopyText(WriteKeySeparator(Room(SeparatorRoom() + key.size())), key));
}

void JsonTextWriter::String(std::string_view value)
{
    char* to = WriteBeforeValue(Room(SeparatorRoom() + 2 + value.size() * c_escapedRoom));
    *to++ = '"';
    to = WriteEscaped(to, value);
    *to++ = '"';
    Wrote(to);
    EndOfValue();
}

void JsonTextWriter::Real(double value)
{
    char* to = WriteBeforeValue(Room(SeparatorRoom() + c_realRoom));
    Wrote(WriteReal(to, value));
    EndOfValue();
}

void JsonTextWriter::Integer(int64_t value)
{
    char* to = WriteBeforeValue(Room(SeparatorRoom() + 24));
    Wrote(std::to_chars(to, to + 24, value).ptr);
    EndOfValue();
}

void JsonTextWriter::Unsigned(uint64_t value)
{
    char* to = WriteBeforeValue(Room(SeparatorRoom() + 24));
    Wrote(std::to_chars(to, to + 24, value).ptr);
    EndOfValue();
}

void JsonTextWriter::Bool(bool value)
{
    WritePlain(value ? "true" : "false");
}

void JsonTextWriter::Null()
{
    WritePlain("null");
}

void JsonTextWriter::AppendEscaped(std::string& out, std::string_view text)
{
    const size_t at = out.size();
    out.resize(at + text.size() * c_escapedRoom);
    out.resize(static_cast<size_t>(WriteEscaped(out.data() + at, text) - out.data()));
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
    const size_t at = out.size();
    out.resize(at + c_realRoom);
    out.resize(static_cast<size_t>(WriteReal(out.data() + at, value) - out.data()));
}

}  // namespace DataEditor
