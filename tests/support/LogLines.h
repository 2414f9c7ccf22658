#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace BrimorTest {

// The lines of a run's output that start with one of the prefixes, each with its line break, in order:
// what a scripted-run test compares between runs.
inline std::string LinesStartingWith(std::string_view output, std::initializer_list<std::string_view> prefixes)
{
    std::string kept;
    size_t start = 0;
    while (start < output.size())
    {
        size_t end = output.find('\n', start);
        if (end == std::string_view::npos)
            end = output.size();
        const std::string_view line = output.substr(start, end - start);
        for (std::string_view prefix : prefixes)
        {
            if (line.starts_with(prefix))
            {
                kept.append(line);
                kept += '\n';
                break;
            }
        }
        start = end + 1;
    }
    return kept;
}

// The lines from the first one that starts with the marker to the end; empty when none does.
inline std::string LinesFrom(std::string_view lines, std::string_view marker)
{
    const size_t from = lines.find(marker);
    return from == std::string_view::npos ? std::string() : std::string(lines.substr(from));
}

}  // namespace BrimorTest
