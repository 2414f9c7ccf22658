#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace CommonTools::Utils {

// The game's one string hash, and the tags built from it. Tags name hashed files on disk ("__" plus
// the hash of the lower-cased name) and number the classes and properties of keyed values.
//
// The hash is 32-bit FNV-1 (multiply, then exclusive-or) over the text's ASCII bytes; the name
// HashFNV1a is historical and the stored tags depend on the FNV-1 order, so it must not be "fixed".
class StringHash {
public:
    static constexpr uint32_t c_offsetBasis = 0x811C9DC5u;
    static constexpr uint32_t c_prime = 16777619u;

    StringHash() = delete;

    // One step of the hash: multiply, then exclusive-or the byte.
    static constexpr uint32_t Mix(uint32_t hash, uint8_t byte) { return (hash * c_prime) ^ byte; }

    // Empty text hashes to 0. Every character above 127 counts as one '?'.
    static uint32_t HashFNV1a(uint32_t initialValue, std::string_view text);
    static uint32_t MakeTag(std::string_view text);
    // MakeTag of ASCII text, at compile time: the names that code switches on.
    static constexpr uint32_t MakeAsciiTag(std::string_view text)
    {
        if (text.empty())
            return 0;
        uint32_t hash = c_offsetBasis;
        for (char c : text)
            hash = Mix(hash, static_cast<uint8_t>(c));
        return hash;
    }

    // prefix + upper-case hex of MakeTag without leading zeros; prefix + "00000000" for empty text.
    static std::string MakeTagString(std::string_view text, std::string_view prefix);
    // Every part between "\" or "/" lower-cased and tagged with "__", joined by "/".
    static std::string MakeTagStringPath(std::string_view path, std::string_view prefix);
    // The directory as it stands, "/", the "__" tag of the lower-cased file name, the extension.
    static std::string TagFilenamePath(std::string_view path, std::string_view prefix);

    // Dotted class name with "_1" tags for the namespace parts and a "T_" tag for the type; parts
    // already tagged are kept, so a scrambled name scrambles to itself.
    static std::string ScrambleClassname(std::string_view className);
    static std::string ScrambleMethodName(std::string_view name);
    static std::string ScrambleGenericName(std::string_view name);
};

} // namespace CommonTools::Utils
