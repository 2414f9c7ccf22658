#pragma once

#include <initializer_list>
#include <string>

namespace BrimorContent {

// Where a command makes its output: a fresh folder of its own beside it, "OUT.incomplete.XXXXXX" (a
// name no one else holds, marked inside as this tool's for OUT), whose entries take their places
// beside OUT only once the command has succeeded whole. A command that fails leaves what was there
// before byte for byte, and nothing half written. An output whose folder does not exist is refused:
// no folder is made on the way to it.
//
// A folder output (the content build's) replaces the old folder whole: the old one is moved aside into
// the staging folder, the new one put in its place, and whatever the old one held that the build does
// not make (a build system's stamp file) is carried over before the old one goes. A command stopped on
// the way (killed, or the machine off) leaves its staging folder behind; the next command for the same
// output puts the old folder back if the new one never arrived, finishes the carry-over otherwise, and
// clears it. Only a staging folder carrying this tool's mark for OUT is ever touched: a user's
// "OUT.incomplete" or "OUT.previous" is left as it is, and named in the log.
class StagedOutput
{
public:
    explicit StagedOutput(const std::string& output);
    // Removes the staging folder, and with it everything written, unless committed; an old folder
    // already set aside in it stays there for the next command to bring back.
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Tidies what an interrupted command for the same output left and makes the staging folder.
    // False with the reason.
    bool Begin(std::string& error);

    // The folder the command's files go to: those of a command that writes several beside its output.
    const std::string& folder() const { return m_made; }
    // Where the output itself is written: the entry of folder() named as the output.
    const std::string& path() const { return m_staged; }
    // The output's own path, as it was given.
    const std::string& output() const { return m_output; }
    // The folder of the tool's own that holds folder(); nothing outside the command belongs in it.
    const std::string& stagingFolder() const { return m_folder; }

    // Puts every entry of folder() in place beside the output, replacing its namesake, and removes the
    // staging folder. False with the reason.
    bool Commit(std::string& error);

    // A seam for tests of a command stopped on the way: Commit stops after the given step of a folder's
    // swap (1: the old folder set aside, 2: the new one in its place) and returns false, leaving
    // everything as a killed command would. 0 turns it off.
    static void StopCommitAfterStep(int step);

private:
    std::string m_output;
    std::string m_name;      // the output's own name, without a trailing separator
    std::string m_parent;    // the folder the output lives in
    std::string m_folder;    // OUT.incomplete.XXXXXX, made by Begin
    std::string m_made;      // OUT.incomplete.XXXXXX/made
    std::string m_staged;    // OUT.incomplete.XXXXXX/made/OUT
    bool m_begun = false;
    bool m_committed = false;
    bool m_stopped = false;
};

// Whether inner is outer (the same file or folder under any name) or lies below it.
bool PathHolds(const std::string& outer, const std::string& inner);

// A command writes only its output: one named like an input would destroy what it reads. False, with
// the reason, when the output is one of the inputs (the same file under any name) or a folder one of
// them lies in.
bool OutputIsNoInput(const std::string& output, std::initializer_list<const std::string*> inputs, std::string& error);

}  // namespace BrimorContent
