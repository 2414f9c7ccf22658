/*
 * Checks names by their text alone, without looking at the disk. Each check returns a fixed text
 * for the first problem found, and both refuse an empty name.
 */
#include "foundation/files/PathGuard.h"

namespace CommonTools::Utils {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasParentPart(std::string_view path)
{
    std::size_t start = 0;
    // The text is split at both separators and whole parts are compared, so "a/../b" is refused
    // while "a..b" passes.
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) {
            ++end;
        }
        if (path.substr(start, end - start) == "..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

std::string_view FullPathProblem(std::string_view path)
{
    if (path.empty()) {
        return "empty name";
    }
    if (path.find('\0') != std::string_view::npos) {
        return "NUL character in name";
    }
    if (HasParentPart(path)) {
        return "\"..\" in name";
    }
    return {};
}

std::string_view RelativePathProblem(std::string_view name)
{
    const std::string_view problem = FullPathProblem(name);
    if (!problem.empty()) {
        return problem;
    }
    // FullPathProblem has already refused empty names, so front() has a character to read; "C:x"
    // is caught here even without a separator.
    const bool driveLetter = name.size() >= 2 && name[1] == ':' &&
                             ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    if (IsSeparator(name.front()) || driveLetter) {
        return "rooted name";
    }
    return {};
}

} // namespace CommonTools::Utils
