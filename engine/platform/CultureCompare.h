#pragma once

#include <string_view>

namespace QuorvEngine {

// The order in which names are listed for the player, as a culture-aware comparison would list them
// rather than by code point: letters compare without regard to case first ("apple" < "Banana" <
// "cherry"); only names that are equal so are told apart by case, the lower-case letter first
// ("page" < "Page"); a name that is a prefix of another comes first. Bytes outside ASCII compare by
// value. Negative, zero or positive like strcmp.
int CultureCompare(std::string_view a, std::string_view b);

// For sorting: a before b.
inline bool CultureLess(std::string_view a, std::string_view b) { return CultureCompare(a, b) < 0; }

}  // namespace QuorvEngine
