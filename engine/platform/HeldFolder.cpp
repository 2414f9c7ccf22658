#include "engine/platform/HeldFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

namespace QuorvEngine {

namespace {

// The persistent folder and its descriptor, opened once and shared by the main thread and the
// file-stream thread, hence the lock. The descriptor is opened again only once the folder it names
// is gone (a test's scratch folder removed and made anew under the same name).
std::mutex s_heldRootMutex;
bool s_heldRootKnown = false;
std::string s_heldRoot;
int s_heldRootFd = -1;

void ForgetHeldRoot() {
    if (s_heldRootFd >= 0) ::close(s_heldRootFd);
    s_heldRootFd = -1;
}

std::string HeldRootPath() {
    {
        std::lock_guard<std::mutex> lock(s_heldRootMutex);
        if (s_heldRootKnown) return s_heldRoot;
    }
    // The application tells the folder as it settles it; asking it settles the default.
    const std::string root = Application::persistentDataPath();
    std::lock_guard<std::mutex> lock(s_heldRootMutex);
    if (!s_heldRootKnown) {
        s_heldRoot = root;
        s_heldRootKnown = true;
    }
    return s_heldRoot;
}

bool IsBelowHeldRoot(std::string_view path, const std::string& root) {
    return !root.empty() && root != "/" && path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
           path[root.size()] == '/';
}

// A descriptor of its own for the persistent folder, or -1 with the error number. The folder itself
// is the anchor the game was given: it is opened as named, and made when asked and missing.
int HeldRootDescriptor(const std::string& root, bool makeFolders, int& errorNumber) {
    std::lock_guard<std::mutex> lock(s_heldRootMutex);
    if (s_heldRootFd >= 0) {
        struct stat held {};
        if (::fstat(s_heldRootFd, &held) != 0 || held.st_nlink == 0) ForgetHeldRoot();
    }
    if (s_heldRootFd < 0) {
        s_heldRootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (s_heldRootFd < 0 && errno == ENOENT && makeFolders) {
            std::error_code error;
            std::filesystem::create_directories(root, error);
            s_heldRootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
        if (s_heldRootFd < 0) {
            errorNumber = errno;
            return -1;
        }
    }
    const int fd = ::fcntl(s_heldRootFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) errorNumber = errno;
    return fd;
}

}  // namespace

HeldFolder::~HeldFolder() { Close(); }

void HeldFolder::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

void HeldFolder::SetPersistentFolder(std::string_view path) {
    std::lock_guard<std::mutex> lock(s_heldRootMutex);
    ForgetHeldRoot();
    s_heldRoot = FileSystem::NormalizePath(path);
    while (s_heldRoot.size() > 1 && s_heldRoot.back() == '/') s_heldRoot.pop_back();
    s_heldRootKnown = !s_heldRoot.empty();
}

bool HeldFolder::IsBelowPersistentFolder(std::string_view path) { return IsBelowHeldRoot(path, HeldRootPath()); }

bool HeldFolder::OpenParent(std::string_view path, bool makeFolders, int& errorNumber) {
    return Open(path, false, makeFolders, errorNumber);
}

bool HeldFolder::OpenFolder(std::string_view path, bool makeFolders, int& errorNumber) {
    return Open(path, true, makeFolders, errorNumber);
}

bool HeldFolder::Open(std::string_view path, bool wholePath, bool makeFolders, int& errorNumber) {
    Close();
    errorNumber = 0;
    m_link.clear();
    m_path = FileSystem::NormalizePath(path);
    m_wholePath = wholePath;
    const std::string root = HeldRootPath();
    m_confined = IsBelowHeldRoot(m_path, root);
    if (!m_confined) {
        std::string folder = wholePath ? m_path : FileSystem::GetDirectoryName(m_path);
        m_name = wholePath ? std::string(".") : FileSystem::GetFileName(m_path);
        if (folder.empty()) folder = ".";
        if (makeFolders) {
            std::error_code error;
            std::filesystem::create_directories(folder, error);
        }
        m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) errorNumber = errno;
        return m_fd >= 0;
    }
    std::vector<std::string_view> parts;
    for (size_t at = root.size(); at < m_path.size();) {
        const size_t next = std::min(m_path.find('/', at + 1), m_path.size());
        const std::string_view part = std::string_view(m_path).substr(at + 1, next - at - 1);
        at = next;
        if (part.empty() || part == ".") continue;
        // A climb back up could leave the folder without any link on the way.
        if (part == "..") {
            errorNumber = EINVAL;
            return false;
        }
        parts.push_back(part);
    }
    if (!wholePath) {
        if (parts.empty()) {
            errorNumber = EINVAL;
            return false;
        }
        m_name = std::string(parts.back());
        parts.pop_back();
    } else {
        m_name = ".";
    }
    int current = HeldRootDescriptor(root, makeFolders, errorNumber);
    if (current < 0) return false;
    std::string walked = root;
    std::string name;
    for (const std::string_view part : parts) {
        name.assign(part);
        walked.append("/").append(part);
        constexpr int c_folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = ::openat(current, name.c_str(), c_folderFlags);
        if (next < 0 && errno == ENOENT && makeFolders) {
            if (::mkdirat(current, name.c_str(), 0777) == 0 || errno == EEXIST)
                next = ::openat(current, name.c_str(), c_folderFlags);
        }
        if (next < 0) {
            errorNumber = errno;
            struct stat entry {};
            if ((errorNumber == ELOOP || errorNumber == ENOTDIR) &&
                ::fstatat(current, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode)) {
                errorNumber = ELOOP;
                m_link = walked;
            }
            ::close(current);
            return false;
        }
        ::close(current);
        current = next;
    }
    m_fd = current;
    return true;
}

bool HeldFolder::StillReached(int& errorNumber) {
    errorNumber = 0;
    if (!m_confined) return true;
    HeldFolder again;
    if (!again.Open(m_path, m_wholePath, false, errorNumber)) {
        m_link = again.m_link;
        return false;
    }
    struct stat held {};
    struct stat reached {};
    if (::fstat(m_fd, &held) != 0 || ::fstat(again.m_fd, &reached) != 0) {
        errorNumber = errno;
        return false;
    }
    if (held.st_dev != reached.st_dev || held.st_ino != reached.st_ino) {
        // Another folder now stands under the name: what was begun in the one held is not moved there.
        errorNumber = ESTALE;
        return false;
    }
    return true;
}

std::string HeldFolder::Why(int errorNumber) const {
    if (errorNumber == ELOOP && !m_link.empty()) return m_link + " is a link, not a folder";
    if (errorNumber == EINVAL && m_confined) return "the name climbs out of its folder";
    return FileSystem::ErrorText(errorNumber);
}

}  // namespace QuorvEngine
