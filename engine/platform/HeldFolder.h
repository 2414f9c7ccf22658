#pragma once

#include <string>
#include <string_view>

namespace QuorvEngine {

// The folder a path's last name lives in, held open so that what is made, written, renamed or
// deleted there is done relative to it. Below the persistent folder it is reached from the persistent
// folder's own descriptor, opened once, one name at a time, and no link is ever followed on the way:
// one in a folder's place refuses the walk (ELOOP, and the link is named), whenever it was put there.
// Elsewhere (the content tool's output, a test's scratch folder) the folder is opened by its path.
class HeldFolder {
public:
    HeldFolder() = default;
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // The folder whose writes no link may take outside it; the held descriptor is let go and the
    // new one opened on first use. "" forgets it (the next write asks the application again).
    static void SetPersistentFolder(std::string_view path);
    // Whether a path (normalized) lies below the persistent folder, and so is only reached by the walk.
    static bool IsBelowPersistentFolder(std::string_view path);

    // Holds the folder of path's last name; with makeFolders, folders missing on the way are made.
    // False with the system's error number: ENOENT for a missing folder, ENOTDIR for a file in the
    // way, ELOOP for a link in the way (linkInTheWay() then names it), EINVAL for a ".." that would
    // climb out.
    bool OpenParent(std::string_view path, bool makeFolders, int& errorNumber);
    // The same for path itself as a folder (name() is then ".").
    bool OpenFolder(std::string_view path, bool makeFolders, int& errorNumber);
    // Whether a fresh walk still reaches the folder held: a folder swapped for a link since the walk
    // is not, and what was about to be done there is refused. Always true away from the persistent
    // folder.
    bool StillReached(int& errorNumber);

    int fd() const { return m_fd; }
    const char* name() const { return m_name.c_str(); }
    bool confined() const { return m_confined; }
    // The path of the link that refused the walk, or "".
    const std::string& linkInTheWay() const { return m_link; }
    // The refusal in words: a link names itself ("P is a link, not a folder"), anything else is the
    // system's text.
    std::string Why(int errorNumber) const;

private:
    bool Open(std::string_view path, bool wholePath, bool makeFolders, int& errorNumber);
    void Close();

    int m_fd = -1;
    bool m_confined = false;
    bool m_wholePath = false;
    std::string m_path;
    std::string m_name;
    std::string m_link;
};

}  // namespace QuorvEngine
