#include "engine/platform/CultureCompare.h"

#include <algorithm>

namespace QuorvEngine {

namespace {

unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

}  // namespace

int CultureCompare(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char fa = Fold(static_cast<unsigned char>(a[i]));
        const unsigned char fb = Fold(static_cast<unsigned char>(b[i]));
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Equal without case: the first letter that differs by case decides, lower case first.
    for (size_t i = 0; i < common; ++i) {
        const unsigned char ca = static_cast<unsigned char>(a[i]);
        const unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca > cb ? -1 : 1;  // 'a' (97) sorts before 'A' (65)
    }
    return 0;
}

}  // namespace QuorvEngine
