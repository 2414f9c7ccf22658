#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/InvariantText.h"

namespace QuorvEngine {

// Orders texts as their lower-case forms would be ordered; transparent, so a map keyed by it finds a
// string_view without building a string.
struct LessIgnoreCase
{
    using is_transparent = void;
    constexpr bool operator()(std::string_view a, std::string_view b) const
    {
        const size_t size = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < size; ++i)
        {
            const char x = ToLowerAscii(a[i]);
            const char y = ToLowerAscii(b[i]);
            if (x != y)
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
        return a.size() < b.size();
    }
};

// Hash and equality of an unordered map whose keys ignore case, looked up by string_view.
struct HashIgnoreCase
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const
    {
        // FNV-1a over the lower-case bytes.
        uint64_t hash = 14695981039346656037ull;
        for (char c : text)
            hash = (hash ^ static_cast<unsigned char>(ToLowerAscii(c))) * 1099511628211ull;
        return static_cast<size_t>(hash);
    }
};

struct EqualIgnoreCase
{
    using is_transparent = void;
    constexpr bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

}  // namespace QuorvEngine
