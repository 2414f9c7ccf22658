#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CommonTools::Utils {

// A small table of named base folders that turns absolute file names into portable ones with
// tokens ("{Data}/x.txt") and back. The folders are whatever its owner registers (the game's
// packaged, persistent and project folders, say); the table itself knows no folder.
class FileReplaceStrings {
public:
    // Token and folder ("/" separators, no trailing "/"), in registration order: the walks replace
    // in that order, so it is observable.
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    void RegisterReplaceString(std::string_view id, std::string_view path);
    void UnregisterReplaceString(std::string_view id);
    bool HasReplaceString(std::string_view id) const;
    // The folder of a token, or empty text when it is unknown.
    std::string GetReplaceString(std::string_view id) const;
    const Pairs& GetPairs() const { return m_replaceStrings; }

    // Folders to tokens (after turning "\" into "/"); exact, case-sensitive matches.
    std::string MakeRelativeFilename(std::string_view fileName) const;
    // Tokens to folders; backslashes are left as they are.
    std::string MakeAbsoluteFilename(std::string_view fileName) const;

    // The key wrapped in braces, adding only the ones it lacks.
    static std::string EnforceKeyFormat(std::string_view key);

private:
    Pairs::const_iterator Find(const std::string& token) const;

    Pairs m_replaceStrings;
};

} // namespace CommonTools::Utils
