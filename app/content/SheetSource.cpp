/*
 * Turns the readable text of a localisation sheet into entries and back. Reading checks the whole
 * source as UTF-8, then cuts it line by line at the first "=" and resolves escapes in key and text
 * separately, stopping at the first bad line with its number. Writing is the mirror image: it
 * escapes whatever the reader would trim, split on or take for an escape. A change to one side's
 * rules therefore needs the same change on the other. Nothing is shared between calls.
 */
#include "app/content/SheetSource.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <span>

#include "foundation/files/Utf8.h"

namespace BrimorContent {

namespace {

constexpr std::string_view c_escapeStart = "\\u{";

// Picks one to four bytes by size of the code point; U+00E9, for example, becomes 0xC3 0xA9. It
// checks nothing itself: Unescape has already refused surrogates and values above 0x10FFFF.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Turns every \u{HEX} into its character; nothing when one is malformed.
std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        // Only the full three characters open an escape, so the game's own \n passes through as a
        // backslash and an n. Near the end of the text compare shortens its range and simply does
        // not match.
        if (text.compare(i, c_escapeStart.size(), c_escapeStart) != 0)
        {
            out += text[i++];
            continue;
        }
        size_t close = text.find('}', i + c_escapeStart.size());
        std::string_view digits =
            close == std::string_view::npos ? std::string_view() : text.substr(i + c_escapeStart.size(), close - i - c_escapeStart.size());
        // A missing "}" arrives here as empty digits and fails with the rest. The limit of six
        // digits also keeps code at 0xFFFFFF or less, so it cannot overflow below.
        if (digits.empty() || digits.size() > 6)
            return std::nullopt;
        char32_t code = 0;
        for (char d : digits)
        {
            int value = d >= '0' && d <= '9' ? d - '0' : d >= 'a' && d <= 'f' ? d - 'a' + 10 : d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
            if (value < 0)
                return std::nullopt;
            code = code * 16 + static_cast<char32_t>(value);
        }
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        AppendUtf8(out, code);
        i = close + 1;
    }
    return out;
}

// Accepts text that decoding gives back byte for byte, so it relies on DecodeUtf8 changing
// malformed input.
bool IsValidUtf8(std::string_view text)
{
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return CommonTools::Utils::DecodeUtf8(bytes) == text;
}

std::string Trim(std::string_view text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string EscapeCharacter(unsigned char c) { return fmt::format("\\u{{{0:X}}}", static_cast<unsigned>(c)); }

// Escapes what a line cannot hold. In a key also blanks, "=" and a leading "#", which the reader
// would take apart; in a text the trailing blanks, which editors drop.
std::string Escape(std::string_view text, bool isKey)
{
    // Marks where a text's trailing blanks begin: for "ab" and two spaces it ends at 2, so both
    // spaces are escaped while inner ones stay readable. A text of blanks alone gets 0 and is
    // escaped whole.
    size_t keepBlanksUpTo = text.size();
    if (!isKey)
        while (keepBlanksUpTo > 0 && (text[keepBlanksUpTo - 1] == ' ' || text[keepBlanksUpTo - 1] == '\t'))
            --keepBlanksUpTo;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool blank = c == ' ' || c == '\t';
        // The byte is unsigned, so the parts of multi-byte characters (0x80 and up) are not taken
        // for control characters and are copied unchanged.
        if (c < 0x20 || c == 0x7F || (blank && (isKey || i >= keepBlanksUpTo)) || (isKey && (c == '=' || (c == '#' && i == 0))) ||
            text.compare(i, c_escapeStart.size(), c_escapeStart) == 0)
            out += EscapeCharacter(c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

bool ParseSheetSource(std::string_view source, std::vector<SheetEntry>& entries, std::string& error)
{
    entries.clear();
    // A byte order mark left in place would become part of the first key, or hide a leading "#".
    if (source.starts_with("\xEF\xBB\xBF"))
        source.remove_prefix(3);
    if (!IsValidUtf8(source))
    {
        error = "the sheet source is not valid UTF-8";
        return false;
    }
    size_t lineNumber = 0;
    while (!source.empty())
    {
        ++lineNumber;
        size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The blank test comes first, so front() never meets an empty line. The "#" is looked for
        // in the untrimmed line: an indented one starts a key.
        if (Trim(line).empty() || line.front() == '#')
            continue;
        size_t equals = line.find('=');
        if (equals == std::string_view::npos)
        {
            error = fmt::format("line {0}: expected KEY = text", lineNumber);
            return false;
        }
        std::string_view text = line.substr(equals + 1);
        // Just one space goes, the one FormatSheetSource writes after "="; further leading spaces
        // belong to the text.
        if (text.starts_with(' '))
            text.remove_prefix(1);
        std::optional<std::string> key = Unescape(Trim(line.substr(0, equals)));
        std::optional<std::string> value = Unescape(text);
        if (!key || !value)
        {
            error = fmt::format("line {0}: a \\u{{HEX}} escape is malformed", lineNumber);
            return false;
        }
        if (key->empty())
        {
            error = fmt::format("line {0}: the key is empty", lineNumber);
            return false;
        }
        // Repeated keys are all kept, in order. After a failure, entries still holds the lines
        // read before the bad one.
        entries.push_back({std::move(*key), std::move(*value)});
    }
    return true;
}

std::string FormatSheetSource(const std::vector<SheetEntry>& entries)
{
    std::string out;
    for (const SheetEntry& entry : entries)
        out += Escape(entry.key, true) + " = " + Escape(entry.text, false) + "\n";
    return out;
}

}  // namespace BrimorContent
