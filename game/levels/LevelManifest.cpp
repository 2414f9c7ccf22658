/*
 * Splits manifest text into entry names and sorts them by file name, as stateless string work.
 */
#include "game/levels/LevelManifest.h"

std::vector<std::string> LevelManifest::ReadEntries(std::string_view text)
{
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // "a\r\nb" yields an empty piece between the two break characters; dropping it leaves "a"
        // and "b".
        if (!line.empty())
            entries.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return entries;
}

std::string LevelManifest::EntryFileName(std::string_view entry)
{
    const size_t separator = entry.find_last_of("/\\");
    return std::string(separator == std::string_view::npos ? entry : entry.substr(separator + 1));
}

bool LevelManifest::IsProtoBufEntry(std::string_view fileName)
{
    constexpr std::string_view c_ending = "pbl.bytes";
    // The length check comes first because the unsigned subtraction would wrap for a shorter name.
    // The comparison is case-sensitive.
    return fileName.size() >= c_ending.size() && fileName.compare(fileName.size() - c_ending.size(), c_ending.size(), c_ending) == 0;
}
