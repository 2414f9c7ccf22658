#pragma once

#include <string_view>

namespace CommonTools::Utils {

// Checks for names that come from data (save slots, downloaded lists, scripts) before they are
// joined to a base folder for writing or deleting: such a name must stay below that folder.

// Why the name cannot be used below a base folder, or empty text when it can: empty names, NUL
// characters, rooted names ("/x", "\x", "C:x") and ".." parts are refused. Both separators count.
std::string_view RelativePathProblem(std::string_view name);

// Like RelativePathProblem but for a name already taken as a full path: only NUL characters and
// ".." parts are refused.
std::string_view FullPathProblem(std::string_view path);

} // namespace CommonTools::Utils
