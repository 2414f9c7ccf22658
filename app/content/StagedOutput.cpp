#include "app/content/StagedOutput.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "foundation/output/Output.h"

namespace fs = std::filesystem;

namespace BrimorContent {

namespace {

constexpr const char* c_stagingEnding = ".incomplete";
constexpr const char* c_previousEnding = ".previous";
// Inside the staging folder: the mark that makes it this tool's, what the command makes, and the old
// folder while it stands aside.
constexpr const char* c_markName = "brimor-content.staging";
constexpr const char* c_madeName = "made";
constexpr const char* c_asideName = "previous";

int s_stopAfterStep = 0;

std::string MarkText(const std::string& name) { return "brimor-content staging folder of " + name + "\n"; }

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

// A staging folder this tool made for the output of that name: a folder (no link) holding the mark, a
// file (no link) of the mark's text. Nothing else beside an output is ever removed or moved.
bool IsOwnStagingFolder(const fs::path& folder, const std::string& name)
{
    const fs::path mark = folder / c_markName;
    std::error_code failed;
    const fs::file_status status = fs::symlink_status(mark, failed);
    if (!IsFolder(folder) || !fs::is_regular_file(status) || fs::file_size(mark, failed) > 4096 || failed)
        return false;
    std::ifstream in(mark, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text == MarkText(name);
}

// An interrupted command's staging folder: an old folder set aside in it goes back where it was when
// nothing took its place, and is carried over into what did otherwise; then the folder goes.
bool Recover(const fs::path& staging, const fs::path& parent, std::string& error)
{
    const fs::path aside = staging / c_asideName;
    std::vector<fs::path> entries;
    if (IsFolder(aside) && !Entries(aside, entries, error))
        return false;
    for (const fs::path& entry : entries)
    {
        const fs::path target = parent / entry.filename();
        if (!Exists(target) ? !Move(entry, target, error) : !CarryOverAndRemove(entry, target, error))
            return false;
    }
    return RemoveAll(staging, error);
}

// A folder that replaces a folder (Commit has made sure it is one): the old one steps aside into the
// staging folder first, so that the output's place is never empty for longer than two renames, and
// never holds a mix of the two.
bool ReplaceFolder(const fs::path& staged, const fs::path& target, const fs::path& aside, bool& stopped, std::string& error)
{
    if (!Exists(target))
        return Move(staged, target, error);
    std::error_code failed;
    fs::create_directory(aside, failed);
    if (failed)
    {
        error = "cannot create " + aside.string() + ": " + failed.message();
        return false;
    }
    const fs::path previous = aside / target.filename();
    if (!Move(target, previous, error))
        return false;
    if ((stopped = s_stopAfterStep == 1))
        return false;
    if (!Move(staged, target, error))
    {
        std::string ignored;
        Move(previous, target, ignored);
        return false;
    }
    if ((stopped = s_stopAfterStep == 2))
        return false;
    return CarryOverAndRemove(previous, target, error);
}

}  // namespace

void StagedOutput::StopCommitAfterStep(int step) { s_stopAfterStep = step; }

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
    m_name = path.filename().string();
    m_parent = path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

StagedOutput::~StagedOutput()
{
    if (!m_begun || m_committed || m_stopped)
        return;
    // What the command made goes; an old folder set aside whose way back failed stays with the mark,
    // for the next command to put back.
    std::string ignored;
    RemoveAll(m_made, ignored);
    const fs::path aside = fs::path(m_folder) / c_asideName;
    std::error_code failed;
    if (!Exists(aside) || fs::is_empty(aside, failed))
        RemoveAll(m_folder, ignored);
}

bool StagedOutput::Begin(std::string& error)
{
    // As common tools do, the folder the output goes in must be there: a mistyped path is not made.
    std::error_code failed;
    if (!fs::is_directory(m_parent, failed))
    {
        error = "cannot write " + m_output + ": the folder " + m_parent +
                (fs::exists(m_parent, failed) ? " is not a folder" : " does not exist");
        return false;
    }
    // A command stopped on the way left its staging folder; siblings of the same names that are not
    // this tool's are a user's and stay as they are.
    std::vector<fs::path> siblings;
    if (!Entries(m_parent, siblings, error))
        return false;
    std::sort(siblings.begin(), siblings.end());
    const std::string ownPrefix = m_name + c_stagingEnding + ".";
    const std::string ownShape = ownPrefix + "XXXXXX";
    for (const fs::path& sibling : siblings)
    {
        const std::string name = sibling.filename().string();
        const bool staging = name.rfind(m_name + c_stagingEnding, 0) == 0;
        if (!staging && name.rfind(m_name + c_previousEnding, 0) != 0)
            continue;
        if (staging && name.size() == ownShape.size() && name.rfind(ownPrefix, 0) == 0 && IsOwnStagingFolder(sibling, m_name))
        {
            if (!Recover(sibling, m_parent, error))
                return false;
        }
        else
            CommonTools::Output::WarningMsg(sibling.string() + " is not this tool's staging folder; it is left as it is");
    }
    std::string folder = (fs::path(m_parent) / ownShape).string();
    if (::mkdtemp(folder.data()) == nullptr)
    {
        error = "cannot create " + folder + ": " + std::strerror(errno);
        return false;
    }
    m_folder = folder;
    m_made = (fs::path(m_folder) / c_madeName).string();
    m_staged = (fs::path(m_made) / m_name).string();
    m_begun = true;
    {
        std::ofstream mark(fs::path(m_folder) / c_markName, std::ios::binary);
        mark << MarkText(m_name);
        mark.close();
        if (!mark)
        {
            error = "cannot write " + (fs::path(m_folder) / c_markName).string();
            return false;
        }
    }
    fs::create_directory(m_made, failed);
    if (failed)
    {
        error = "cannot create " + m_made + ": " + failed.message();
        return false;
    }
    return true;
}

bool StagedOutput::Commit(std::string& error)
{
    std::vector<fs::path> entries;
    if (!Entries(m_made, entries, error))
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
    const fs::path aside = fs::path(m_folder) / c_asideName;
    for (const fs::path& entry : entries)
    {
        const fs::path target = fs::path(m_parent) / entry.filename();
        if (IsFolder(entry) ? !ReplaceFolder(entry, target, aside, m_stopped, error) : !Move(entry, target, error))
        {
            if (m_stopped)
                error = "stopped on the way, as asked";
            return false;
        }
    }
    // Everything is in place; a staging folder that will not go is cleared by the next command.
    m_committed = true;
    std::string ignored;
    RemoveAll(m_folder, ignored);
    return true;
}

}  // namespace BrimorContent
