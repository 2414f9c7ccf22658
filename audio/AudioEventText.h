#pragma once

#include <string_view>
#include <vector>

// The words of a story event's parameter text, split at single blanks: two blanks in a row give an
// empty word, which story commands keep.
inline std::vector<std::string_view> SplitAtBlanks(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t start = 0;
    while (true)
    {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
        {
            words.push_back(text.substr(start));
            return words;
        }
        words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}
