/*
 * Keeps an ordered table of token and folder pairs and rewrites file names by plain text
 * substitution in either direction. Ids pass through EnforceKeyFormat before a lookup, so "Data"
 * and "{Data}" reach the same entry. Registration turns the folder's backslashes into "/", which
 * lets MakeRelativeFilename match it after doing the same to the file name.
 */
#include "foundation/files/FileReplaceStrings.h"

#include "foundation/output/DebugSupport.h"
#include "foundation/output/Output.h"

#include <algorithm>

namespace CommonTools::Utils {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // An empty folder would match everywhere; it stands for nothing to replace.
    if (from.empty()) {
        return;
    }
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continues after the inserted text, so a replacement that contains the searched text is
        // not matched again and the loop ends.
        pos += to.size();
    }
}

std::string ForwardSlashes(std::string_view path)
{
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

} // namespace

FileReplaceStrings::Pairs::const_iterator FileReplaceStrings::Find(const std::string& token) const
{
    return std::find_if(m_replaceStrings.begin(), m_replaceStrings.end(),
                        [&](const auto& pair) { return pair.first == token; });
}

void FileReplaceStrings::RegisterReplaceString(std::string_view id, std::string_view path)
{
    std::string folder = ForwardSlashes(path);
    // Without its closing slash the folder leaves the separator in the file name: "C:\Game\" is
    // stored as "C:/Game", and "C:/Game/a.txt" becomes "{Data}/a.txt".
    if (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    std::string token = EnforceKeyFormat(id);

    const auto existing = Find(token);
    if (existing == m_replaceStrings.end()) {
        m_replaceStrings.emplace_back(std::move(token), std::move(folder));
        return;
    }
    // Registering the same folder again under its token is accepted silently.
    if (existing->second == folder) {
        return;
    }
    // The first registration stays.
    DebugSupport::Assert(false, "Registering multiple values for the same root folder");
    Output::WarningMsg("Registering multiple values for the same root folder");
    Output::WarningMsg(token);
    Output::WarningMsg(existing->second);
    Output::WarningMsg(folder);
}

void FileReplaceStrings::UnregisterReplaceString(std::string_view id)
{
    const auto existing = Find(EnforceKeyFormat(id));
    if (existing != m_replaceStrings.end()) {
        m_replaceStrings.erase(existing);
    }
}

bool FileReplaceStrings::HasReplaceString(std::string_view id) const
{
    return Find(EnforceKeyFormat(id)) != m_replaceStrings.end();
}

std::string FileReplaceStrings::GetReplaceString(std::string_view id) const
{
    const auto existing = Find(EnforceKeyFormat(id));
    return existing == m_replaceStrings.end() ? std::string() : existing->second;
}

std::string FileReplaceStrings::MakeRelativeFilename(std::string_view fileName) const
{
    if (fileName.empty()) {
        return {};
    }
    std::string result = ForwardSlashes(fileName);
    // Each pair works on the result of the one before. With "/g" registered as "{A}" ahead of
    // "/g/save", "/g/save/x" turns into "{A}/save/x" and the second folder no longer matches.
    for (const auto& [token, folder] : m_replaceStrings) {
        ReplaceAll(result, folder, token);
    }
    return result;
}

std::string FileReplaceStrings::MakeAbsoluteFilename(std::string_view fileName) const
{
    if (fileName.empty()) {
        return {};
    }
    std::string result(fileName);
    for (const auto& [token, folder] : m_replaceStrings) {
        ReplaceAll(result, token, folder);
    }
    return result;
}

// An empty key gives "{}", and so does "{", because the brace at the front does not count as a
// closing one.
std::string FileReplaceStrings::EnforceKeyFormat(std::string_view key)
{
    std::string result;
    if (key.empty() || key.front() != '{') {
        result += '{';
    }
    result += key;
    if (key.empty() || key.back() != '}') {
        result += '}';
    }
    return result;
}

} // namespace CommonTools::Utils
