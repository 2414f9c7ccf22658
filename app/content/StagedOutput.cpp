#include "app/content/StagedOutput.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace BrimorContent {

namespace {

constexpr const char* c_stagingEnding = ".incomplete";
constexpr const char* c_previousEnding = ".previous";

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

bool IsFolder(const fs::path& path)
{
    std::error_code ignored;
    return fs::is_directory(fs::symlink_status(path, ignored));
}

// The entries of a folder, listed before any of them is moved (a listing taken while entries leave
// the folder may skip some).
bool Entries(const fs::path& folder, std::vector<fs::path>& entries, std::string& error)
{
    std::error_code failed;
    for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed))
        entries.push_back(it->path());
    if (!failed)
        return true;
    error = "cannot list " + folder.string() + ": " + failed.message();
    return false;
}

bool Move(const fs::path& from, const fs::path& to, std::string& error)
{
    std::error_code failed;
    fs::rename(from, to, failed);
    if (!failed)
        return true;
    error = "cannot move " + from.string() + " to " + to.string() + ": " + failed.message();
    return false;
}

bool RemoveAll(const fs::path& path, std::string& error)
{
    std::error_code failed;
    fs::remove_all(path, failed);
    if (!failed)
        return true;
    error = "cannot remove " + path.string() + ": " + failed.message();
    return false;
}

// What the old folder holds that the new one lacks moves into the new one; then the old one goes.
bool CarryOverAndRemove(const fs::path& old, const fs::path& into, std::string& error)
{
    if (IsFolder(old) && IsFolder(into))
    {
        std::vector<fs::path> entries;
        if (!Entries(old, entries, error))
            return false;
        for (const fs::path& entry : entries)
            if (!Exists(into / entry.filename()) && !Move(entry, into / entry.filename(), error))
                return false;
    }
    return RemoveAll(old, error);
}

// A folder that replaces a folder (Commit has made sure it is one): the old one steps aside first, so
// that the output's place is never empty for longer than two renames, and never holds a mix of the two.
bool ReplaceFolder(const fs::path& staged, const fs::path& target, std::string& error)
{
    if (!Exists(target))
        return Move(staged, target, error);
    const fs::path previous = target.string() + c_previousEnding;
    if (!RemoveAll(previous, error) || !Move(target, previous, error))
        return false;
    if (!Move(staged, target, error))
    {
        std::string ignored;
        Move(previous, target, ignored);
        return false;
    }
    return CarryOverAndRemove(previous, target, error);
}

}  // namespace

bool PathHolds(const std::string& outer, const std::string& inner)
{
    std::error_code failed;
    if (fs::equivalent(outer, inner, failed))
        return true;
    const fs::path outerPath = fs::weakly_canonical(outer, failed);
    if (failed)
        return outer == inner;
    const fs::path innerPath = fs::weakly_canonical(inner, failed);
    if (failed)
        return outer == inner;
    auto [outerEnd, innerAt] = std::mismatch(outerPath.begin(), outerPath.end(), innerPath.begin(), innerPath.end());
    // A trailing separator leaves an empty last part.
    return outerEnd == outerPath.end() || (std::next(outerEnd) == outerPath.end() && outerEnd->empty());
}

bool OutputIsNoInput(const std::string& output, std::initializer_list<const std::string*> inputs, std::string& error)
{
    for (const std::string* input : inputs)
        if (PathHolds(output, *input))
        {
            error = "the output " + output + (PathHolds(*input, output) ? " is the input " : " holds the input ") + *input +
                    "; nothing is written";
            return false;
        }
    return true;
}

StagedOutput::StagedOutput(const std::string& output) : m_output(output)
{
    fs::path path(output);
    if (!path.has_filename())
        path = path.parent_path();
    if (path.filename() == "." || path.filename() == ".." || path.empty())
        path = fs::absolute(path).lexically_normal().parent_path();
    m_target = path.string();
    m_parent = path.has_parent_path() ? path.parent_path().string() : std::string(".");
    m_folder = m_target + c_stagingEnding;
    m_staged = m_folder + "/" + path.filename().string();
    m_previous = m_target + c_previousEnding;
}

StagedOutput::~StagedOutput()
{
    if (m_begun && !m_committed)
    {
        std::string ignored;
        RemoveAll(m_folder, ignored);
    }
}

bool StagedOutput::Begin(std::string& error)
{
    // A folder swap stopped between its renames: the old folder stands aside with no new one in its
    // place (it goes back), or the new one is in place and the carry-over was not finished.
    if (Exists(m_previous))
    {
        if (!Exists(m_target))
        {
            if (!Move(m_previous, m_target, error))
                return false;
        }
        else if (!CarryOverAndRemove(m_previous, m_target, error))
            return false;
    }
    if (!RemoveAll(m_folder, error))
        return false;
    std::error_code failed;
    fs::create_directories(m_folder, failed);
    if (failed)
    {
        error = "cannot create " + m_folder + ": " + failed.message();
        return false;
    }
    m_begun = true;
    return true;
}

bool StagedOutput::Commit(std::string& error)
{
    std::vector<fs::path> entries;
    if (!Entries(m_folder, entries, error))
        return false;
    // Every place is looked at before anything moves: a command that makes several files (a font's
    // manifest and its texture) puts all of them or none.
    for (const fs::path& entry : entries)
    {
        const fs::path target = fs::path(m_parent) / entry.filename();
        const bool folder = IsFolder(entry);
        if (folder != IsFolder(target) && (!folder || Exists(target)))
        {
            error = target.string() + (folder ? " is a file, and the output is a folder" : " is a folder, and the output is a file");
            return false;
        }
    }
    for (const fs::path& entry : entries)
    {
        const fs::path target = fs::path(m_parent) / entry.filename();
        if (IsFolder(entry) ? !ReplaceFolder(entry, target, error) : !Move(entry, target, error))
            return false;
    }
    // Everything is in place; a staging folder that will not go is cleared by the next command.
    m_committed = true;
    std::string ignored;
    RemoveAll(m_folder, ignored);
    return true;
}

}  // namespace BrimorContent
