#pragma once

#include <initializer_list>
#include <string>

namespace BrimorContent {

// Where a command makes its output: a fresh folder beside it, "OUT.incomplete", whose entries take
// their places beside OUT only once the command has succeeded whole. A command that fails leaves what
// was there before byte for byte, and nothing half written.
//
// A folder output (the content build's) replaces the old folder whole: the old one is moved aside to
// "OUT.previous", the new one put in its place, and whatever the old one held that the build does not
// make (a build system's stamp file) is carried over before the old one goes. A command stopped on
// the way (killed, or the machine off) leaves those siblings behind; the next command for the same
// output puts the old folder back if the new one never arrived, and clears them.
class StagedOutput
{
public:
    explicit StagedOutput(const std::string& output);
    // Removes the staging folder, and with it everything written, unless committed.
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Tidies what an interrupted command for the same output left and makes the staging folder.
    // False with the reason.
    bool Begin(std::string& error);

    // The staging folder: the files of a command that writes several beside its output go here.
    const std::string& folder() const { return m_folder; }
    // Where the output itself is written: the staging folder's entry named as the output.
    const std::string& path() const { return m_staged; }
    // The output's own path, as it was given.
    const std::string& output() const { return m_output; }

    // Puts every entry of the staging folder in place beside the output, replacing its namesake, and
    // removes the staging folder. False with the reason.
    bool Commit(std::string& error);

private:
    std::string m_output;
    std::string m_target;    // the output's path, without a trailing separator
    std::string m_parent;    // the folder the output lives in
    std::string m_folder;    // OUT.incomplete
    std::string m_staged;    // OUT.incomplete/OUT
    std::string m_previous;  // OUT.previous
    bool m_begun = false;
    bool m_committed = false;
};

// Whether inner is outer (the same file or folder under any name) or lies below it.
bool PathHolds(const std::string& outer, const std::string& inner);

// A command writes only its output: one named like an input would destroy what it reads. False, with
// the reason, when the output is one of the inputs (the same file under any name) or a folder one of
// them lies in.
bool OutputIsNoInput(const std::string& output, std::initializer_list<const std::string*> inputs, std::string& error);

}  // namespace BrimorContent
