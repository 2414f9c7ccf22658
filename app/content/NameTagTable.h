#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BrimorContent {

// A name-tag table (".eb") from its text source: one "tagged name<TAB>plain name" pair a line, blank
// lines and lines starting with "#" skipped. The table is the pairs as records of a 2-byte
// little-endian length and UTF-8 text each, scrambled as the game reads it. False, with the line
// in the error, for a line without a tab, an empty name or a name longer than a record can hold.
bool BuildNameTagTable(std::string_view source, std::vector<uint8_t>& table, std::string& error);

}  // namespace BrimorContent
