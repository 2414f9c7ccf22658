/*
 * Pins down the ordering of names: letters compare without regard to case, and case only breaks a
 * tie. The comparison is checked pair by pair, then through a sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/CultureCompare.h"

namespace {

TEST(CultureCompareTest, LettersCompareWithoutCaseAndEqualNamesPutLowerCaseFirst)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    for (const Case& c : {Case{"apple", "Banana", -1}, Case{"Banana", "apple", 1}, Case{"page", "Page", -1}, Case{"Page", "page", 1},
                          Case{"page", "page", 0}, Case{"e1_diary_quay", "E1_Diary_Steps", -1}, Case{"page", "pages", -1}, Case{"", "a", -1},
                          Case{"Zed", "apple", 1}}) {
        const int got = QuorvEngine::CultureCompare(c.a, c.b);
        // Only the sign counts, so any result is reduced to -1, 0 or 1; 7 would become 1 - 0 = 1.
        EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.a << " " << c.b;
    }
    // A plain code-point sort would put every capital first.
    std::vector<std::string> names = {"cherry", "Banana", "apple", "Apple"};
    // std::sort keeps no order among equals, so "apple" before "Apple" must come from the
    // tie-break.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return QuorvEngine::CultureLess(a, b); });
    EXPECT_EQ(names, (std::vector<std::string>{"apple", "Apple", "Banana", "cherry"}));
}

}  // namespace
