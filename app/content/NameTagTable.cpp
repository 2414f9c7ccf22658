/*
 * Packs the lines of a name-tag source into length-prefixed records, the tagged name before the
 * plain one, and scrambles the finished table in place.
 */
#include "app/content/NameTagTable.h"

#include "foundation/files/Encrypto.h"

namespace BrimorContent {

namespace {

bool AppendText(std::string_view text, std::vector<uint8_t>& table)
{
    if (text.empty() || text.size() > 0xffff)
        return false;
    // Low byte first: a text of 300 bytes starts with 2C 01.
    table.push_back(static_cast<uint8_t>(text.size() & 0xff));
    table.push_back(static_cast<uint8_t>(text.size() >> 8));
    table.insert(table.end(), text.begin(), text.end());
    return true;
}

}  // namespace

bool BuildNameTagTable(std::string_view source, std::vector<uint8_t>& table, std::string& error)
{
    table.clear();
    size_t start = 0;
    int32_t lineNumber = 0;
    while (start < source.size())
    {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(start, end - start);
        // For a last line without a newline this passes the end of source and so ends the loop.
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        size_t tab = line.find('\t');
        // The line splits at its first tab, so a further tab belongs to the plain name. The tagged
        // name is appended before the plain one is checked, so after a failure the table is
        // partial and unscrambled.
        if (tab == std::string_view::npos || !AppendText(line.substr(0, tab), table) || !AppendText(line.substr(tab + 1), table))
        {
            error = "name-tag line " + std::to_string(lineNumber) + " is not a tagged and a plain name separated by a tab";
            return false;
        }
    }
    Encrypto::EncryptoIt(table);
    return true;
}

}  // namespace BrimorContent
