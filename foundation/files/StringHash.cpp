#include "foundation/files/StringHash.h"
#include "engine/core/InvariantText.h"

#include "foundation/files/Utf8.h"

#include <fmt/format.h>

namespace CommonTools::Utils {

namespace {

std::string LowerAscii(std::string_view text) { return QuorvEngine::ToLowerInvariant(text); }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

} // namespace

uint32_t StringHash::HashFNV1a(uint32_t initialValue, std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    uint32_t hash = initialValue;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Names are nearly always ASCII: those bytes hash as they stand, without decoding.
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            hash = Mix(hash, lead);
            ++pos;
            continue;
        }
        const char32_t cp = NextCodePoint(text, pos);
        hash = Mix(hash, cp < 0x80 ? static_cast<uint8_t>(cp) : static_cast<uint8_t>('?'));
    }
    return hash;
}

uint32_t StringHash::MakeTag(std::string_view text) { return HashFNV1a(c_offsetBasis, text); }

std::string StringHash::MakeTagString(std::string_view text, std::string_view prefix)
{
    if (text.empty()) {
        return fmt::format("{}00000000", prefix);
    }
    return fmt::format("{}{:X}", prefix, MakeTag(text));
}

std::string StringHash::MakeTagStringPath(std::string_view path, std::string_view prefix)
{
    if (path.empty()) {
        return MakeTagString({}, prefix);
    }
    // Parts always take "__", whatever prefix was passed; the prefix only names the empty path.
    std::string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find_first_of("\\/", start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        result += MakeTagString(LowerAscii(part), "__");
        if (end == std::string_view::npos) {
            break;
        }
        result += '/';
        start = end + 1;
    }
    return result;
}

std::string StringHash::TagFilenamePath(std::string_view path, std::string_view prefix)
{
    if (path.empty()) {
        return MakeTagString({}, prefix);
    }
    const std::size_t slash = path.rfind('/');
    std::string_view directory;
    std::string_view fileName = path;
    if (slash != std::string_view::npos) {
        directory = path.substr(0, slash);
        fileName = path.substr(slash + 1);
        // Redundant separators before the file name belong to no folder; the root stays "/".
        while (directory.size() > 1 && directory.back() == '/') {
            directory.remove_suffix(1);
        }
        if (directory.empty()) {
            directory = "/";
        }
    }
    // The extension starts at the last dot; a dot at the very end gives none.
    std::string_view stem = fileName;
    std::string_view extension;
    const std::size_t dot = fileName.rfind('.');
    if (dot != std::string_view::npos) {
        stem = fileName.substr(0, dot);
        if (dot + 1 < fileName.size()) {
            extension = fileName.substr(dot);
        }
    }
    std::string result(directory);
    result += '/';
    result += MakeTagString(LowerAscii(stem), "__");
    result += extension;
    return result;
}

std::string StringHash::ScrambleClassname(std::string_view className)
{
    // A local builder rather than a shared one: the result is the same and it is safe on any thread.
    std::string result;
    result.reserve(512);
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = className.find('.', start);
        if (dot == std::string_view::npos) {
            const std::string_view last = className.substr(start);
            result += StartsWith(last, "T_") ? std::string(last) : MakeTagString(last, "T_");
            break;
        }
        const std::string_view part = className.substr(start, dot - start);
        result += StartsWith(part, "_1") ? std::string(part) : MakeTagString(part, "_1");
        result += '.';
        start = dot + 1;
    }
    return result;
}

std::string StringHash::ScrambleMethodName(std::string_view name) { return MakeTagString(name, "_1"); }

std::string StringHash::ScrambleGenericName(std::string_view name) { return MakeTagString(name, "_1"); }

} // namespace CommonTools::Utils
