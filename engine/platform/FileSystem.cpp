#include "engine/platform/FileSystem.h"

#include "engine/core/Utf8Append.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/platform/HeldFolder.h"

namespace QuorvEngine {

namespace fs = std::filesystem;

namespace {

void Fail(std::string_view operation, const std::string& path, std::string_view reason) {
    std::string message = "FileSystem.";
    message.append(operation).append(": ").append(path).append(" - ").append(reason);
    Debug::LogError(message);
}

void Fail(std::string_view operation, const std::string& path, const std::error_code& error) {
    Fail(operation, path, error.message());
}

std::string ErrnoText() { return FileSystem::ErrorText(errno); }

// The refusing-disk seam (tests only). The file-stream thread reads through it too, hence the lock;
// the flag keeps the lock out of every call while no fault is set.
struct InjectedFault {
    FileSystem::FaultPoint point;
    std::string path;
    int errorNumber;
};
std::atomic<bool> s_anyFault{false};
std::mutex s_faultMutex;
std::vector<InjectedFault> s_faults;

bool IsAtOrBelow(const std::string& path, const std::string& folder) {
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              (folder.back() == '/' || path[folder.size()] == '/'));
}

// The error number a fault injects for the operation on the path, or 0.
int InjectedError(FileSystem::FaultPoint point, const std::string& path) {
    if (!s_anyFault.load(std::memory_order_acquire)) return 0;
    std::lock_guard<std::mutex> lock(s_faultMutex);
    for (const InjectedFault& fault : s_faults) {
        if (fault.point != point) continue;
        if (point == FileSystem::FaultPoint::kCreateDirectory ? IsAtOrBelow(path, fault.path) : path == fault.path)
            return fault.errorNumber;
    }
    return 0;
}

// The same for a path not yet normalized, which is only made into a string while a fault is set: a
// download writes through here on many frames.
int InjectedError(FileSystem::FaultPoint point, std::string_view path) {
    if (!s_anyFault.load(std::memory_order_acquire)) return 0;
    return InjectedError(point, FileSystem::NormalizePath(path));
}

// The seam of a folder swapped for a link while a write is under way (tests only). A step the seam
// runs may itself write; that write is not stopped again.
std::function<void(FileSystem::WriteStep, const std::string&)> s_writeStepHook;
thread_local bool t_inWriteStep = false;

void RunWriteStep(FileSystem::WriteStep step, bool confined, const std::string& path) {
    if (!s_writeStepHook || !confined || t_inWriteStep) return;
    t_inWriteStep = true;
    s_writeStepHook(step, path);
    t_inWriteStep = false;
}

// Holds the folder of path for a step, and once the seam has run makes sure a fresh walk still
// reaches it: a folder swapped for a link in between refuses the step rather than let it land in a
// folder that has left its place.
bool Reach(HeldFolder& folder, const std::string& path, FileSystem::WriteStep step, int& errorNumber) {
    if (!folder.OpenParent(path, false, errorNumber)) return false;
    RunWriteStep(step, folder.confined(), path);
    return folder.StillReached(errorNumber);
}

// Makes a file anew in a held folder: whatever stands under the name goes first (a link as a link),
// and the file is created exclusively, never through a link.
int CreateIn(const HeldFolder& folder, const std::string& name, unsigned mode, int& errorNumber) {
    if (::unlinkat(folder.fd(), name.c_str(), 0) != 0 && errno != ENOENT) {
        errorNumber = errno;
        return -1;
    }
    const int fd = ::openat(folder.fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            static_cast<mode_t>(mode));
    if (fd < 0) errorNumber = errno;
    return fd;
}

// Removes a folder and everything below it relative to the folder that holds it, never following a
// link: one met on the way goes as a link.
bool RemoveTree(int parent, const std::string& name, int& errorNumber) {
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOTDIR && errno != ELOOP) {
            errorNumber = errno;
            return false;
        }
        if (::unlinkat(parent, name.c_str(), 0) == 0) return true;
        errorNumber = errno;
        return false;
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        errorNumber = errno;
        ::close(fd);
        return false;
    }
    // Read whole first: entries removed while the folder is read may hide others.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (entryName != "." && entryName != "..") names.emplace_back(entryName);
    }
    bool removed = true;
    for (const std::string& entryName : names) {
        struct stat status {};
        if (::fstatat(::dirfd(dir), entryName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(status.st_mode))
            removed = RemoveTree(::dirfd(dir), entryName, errorNumber) && removed;
        else if (::unlinkat(::dirfd(dir), entryName.c_str(), 0) != 0 && errno != ENOENT) {
            errorNumber = errno;
            removed = false;
        }
    }
    ::closedir(dir);
    if (removed && ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        errorNumber = errno;
        removed = false;
    }
    return removed;
}


// What ReadBounded gives for a file that holds more than its bound.
constexpr int c_pastTheBound = -1;

// Reads what fd holds, to its end, onto data: 0, c_pastTheBound once data would pass maxBytes (the
// bound holds while the file grows under the read, not only for the size it had), or the error
// number of a failed read.
int ReadBounded(int fd, size_t maxBytes, std::vector<uint8_t>& data) {
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        if (static_cast<size_t>(got) > maxBytes - data.size()) return c_pastTheBound;
        data.insert(data.end(), buffer, buffer + got);
    }
}

// UTF-16 to UTF-8; unpaired surrogates and a dangling odd byte become U+FFFD.
std::string Utf16ToUtf8(const uint8_t* data, size_t size, bool bigEndian) {
    std::string out;
    out.reserve(size);
    auto unit = [&](size_t i) -> uint32_t {
        return bigEndian ? (uint32_t{data[i]} << 8) | data[i + 1] : (uint32_t{data[i + 1]} << 8) | data[i];
    };
    size_t i = 0;
    for (; i + 1 < size; i += 2) {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < size) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
        AppendUtf8(out, u);
    }
    if (i < size) AppendUtf8(out, 0xFFFD);
    return out;
}

bool IsAllowedOverwrite(const HeldFolder& to, bool overwrite, std::string& reason, int& errorNumber) {
    struct stat status {};
    if (::fstatat(to.fd(), to.name(), &status, AT_SYMLINK_NOFOLLOW) != 0) return true;
    if (!overwrite) {
        reason = "target exists";
        errorNumber = EEXIST;
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        reason = "target is a folder";
        errorNumber = EISDIR;
        return false;
    }
    return true;
}

std::vector<std::string> List(std::string_view operation, std::string_view folder, std::string_view pattern,
                              bool recursive, bool wantFolders) {
    std::vector<std::string> result;
    const std::string root = FileSystem::NormalizePath(folder);
    const std::string normalizedPattern = FileSystem::NormalizePath(pattern);
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        Fail(operation, root, "no such folder");
        return result;
    }
    auto consider = [&](const fs::directory_entry& entry) {
        if (!FileSystem::MatchPattern(entry.path().filename().string(), normalizedPattern)) return;
        const std::string path = FileSystem::Combine(root, entry.path().lexically_relative(root).generic_string());
        std::error_code statusError;
        const fs::file_status status = entry.status(statusError);
        if (fs::is_directory(status) || fs::is_regular_file(status)) {
            if (fs::is_directory(status) == wantFolders) result.push_back(path);
            return;
        }
        // What is neither a file nor a folder (a FIFO, a device, a link that leads nowhere) would be
        // passed over, and a listing short of it pass for the whole: it is reported by name, in either
        // listing, since it might have stood for a file or a folder. One gone since it was listed is
        // simply no longer there.
        std::error_code linkError;
        const bool link = entry.is_symlink(linkError);
        if (status.type() == fs::file_type::not_found && !link) return;
        const char* what = status.type() == fs::file_type::not_found ? "a link that leads nowhere"
                           : fs::is_fifo(status)                     ? "a FIFO"
                           : fs::is_socket(status)                   ? "a socket"
                           : fs::is_block_file(status) || fs::is_character_file(status) ? "a device"
                                                                                        : nullptr;
        Fail(operation, path,
             what != nullptr ? std::string(what) + ", neither a file nor a folder"
                             : "cannot be looked at: " + (statusError ? statusError.message() : std::string("unknown kind")));
    };
    // A folder that cannot be read (no permission) is reported by name, not passed over as empty: a
    // listing short of what is there would pass for the whole. The folders beside it are still listed.
    std::vector<fs::path> folders{fs::path(root)};
    while (!folders.empty()) {
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        error.clear();
        fs::directory_iterator it(folder, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            consider(*it);
            std::error_code statusError;
            // Links to folders are listed, not followed.
            if (recursive && it->is_directory(statusError) && !it->is_symlink(statusError)) folders.push_back(it->path());
        }
        if (error) Fail(operation, folder.generic_string(), error);
    }
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace

std::string FileSystem::NormalizePath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string FileSystem::Combine(std::string_view first, std::string_view second) {
    std::string a = NormalizePath(first);
    std::string b = NormalizePath(second);
    if (a.empty() || (!b.empty() && b.front() == '/')) return b;
    if (b.empty()) return a;
    if (a.back() != '/') a.push_back('/');
    return a + b;
}

std::string FileSystem::GetDirectoryName(std::string_view path) {
    const std::string p = NormalizePath(path);
    const size_t slash = p.rfind('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

std::string FileSystem::GetFileName(std::string_view path) {
    const std::string p = NormalizePath(path);
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

bool FileSystem::MatchPattern(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with one backtrack point: linear in practice, never exponential.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool FileSystem::ReadAllBytes(std::string_view path, std::vector<uint8_t>& bytes) {
    std::string reason;
    return ReadAllBytes(path, bytes, reason, SIZE_MAX);
}

bool FileSystem::ReadAllBytes(std::string_view path, std::vector<uint8_t>& bytes, std::string& reason, size_t maxBytes) {
    bytes.clear();
    reason.clear();
    const std::string p = NormalizePath(path);
    if (const int injected = InjectedError(FaultPoint::kOpenForReading, p); injected != 0) {
        reason = ErrorText(injected);
        Fail("ReadAllBytes", p, reason);
        return false;
    }
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = ErrnoText();
        Fail("ReadAllBytes", p, reason);
        return false;
    }
    std::vector<uint8_t> data;
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    // A file already past the bound is refused before a byte of it is read.
    struct stat facts {};
    if (::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode)) {
        if (static_cast<uintmax_t>(facts.st_size) > maxBytes) {
            ::close(fd);
            reason = tooLarge;
            Fail("ReadAllBytes", p, reason);
            return false;
        }
        // Within a bound the whole file fits, so it is taken in one allocation.
        if (maxBytes != SIZE_MAX) data.reserve(static_cast<size_t>(facts.st_size));
    }
    const int read = ReadBounded(fd, maxBytes, data);
    ::close(fd);
    if (read != 0) {
        reason = read == c_pastTheBound ? tooLarge : ErrorText(read);
        Fail("ReadAllBytes", p, reason);
        return false;
    }
    bytes = std::move(data);
    return true;
}

bool FileSystem::ReadRegularFile(std::string_view path, std::vector<uint8_t>& bytes, std::string& why, size_t maxBytes,
                                 std::string_view holder) {
    bytes.clear();
    why.clear();
    const std::string p = NormalizePath(path);
    if (const int injected = InjectedError(FaultPoint::kOpenForReading, p); injected != 0) {
        why = "cannot be read (" + ErrorText(injected) + ")";
        return false;
    }
    // Without waiting: a pipe in the file's place would hold the open up until a writer came.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = "cannot be read (" + ErrnoText() + ")";
        return false;
    }
    // What is read is the file looked at: the look goes through the open file, not the name again.
    struct stat facts {};
    const std::string tooLarge = " more than the " + std::to_string(maxBytes) + " " + std::string(holder) + " may hold";
    std::vector<uint8_t> data;
    if (::fstat(fd, &facts) != 0) {
        why = "cannot be read (" + ErrnoText() + ")";
    } else if (!S_ISREG(facts.st_mode)) {
        why = "is not a regular file";
    } else if (static_cast<uintmax_t>(facts.st_size) > maxBytes) {
        why = "holds " + std::to_string(facts.st_size) + " bytes," + tooLarge;
    } else {
        data.reserve(static_cast<size_t>(facts.st_size));
        if (const int read = ReadBounded(fd, maxBytes, data); read != 0)
            why = read == c_pastTheBound ? "holds" + tooLarge : "cannot be read (" + ErrorText(read) + ")";
    }
    ::close(fd);
    if (!why.empty()) return false;
    bytes = std::move(data);
    return true;
}

bool FileSystem::ReadAllText(std::string_view path, std::string& text) {
    std::string reason;
    return ReadAllText(path, text, reason, SIZE_MAX);
}

bool FileSystem::ReadAllText(std::string_view path, std::string& text, std::string& reason, size_t maxBytes) {
    text.clear();
    std::vector<uint8_t> bytes;
    if (!ReadAllBytes(path, bytes, reason, maxBytes)) return false;
    text = TextOf(bytes);
    return true;
}

std::string FileSystem::TextOf(std::span<const uint8_t> bytes) {
    const size_t size = bytes.size();
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return std::string(reinterpret_cast<const char*>(bytes.data()) + 3, size - 3);
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return Utf16ToUtf8(bytes.data() + 2, size - 2, false);
    if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return Utf16ToUtf8(bytes.data() + 2, size - 2, true);
    return std::string(reinterpret_cast<const char*>(bytes.data()), size);
}

bool FileSystem::WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes) {
    const std::string p = NormalizePath(path);
    HeldFolder folder;
    int errorNumber = 0;
    int fd = -1;
    if (Reach(folder, p, WriteStep::kCreate, errorNumber)) {
        // Below the persistent folder a link under the name is refused, not written through.
        const int noFollow = folder.confined() ? O_NOFOLLOW : 0;
        fd = ::openat(folder.fd(), folder.name(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | noFollow, 0666);
        if (fd < 0) errorNumber = errno;
    }
    if (fd < 0) {
        Fail("WriteAllBytes", p, folder.Why(errorNumber));
        return false;
    }
    const bool written = WriteToFile(fd, p, bytes, errorNumber);
    int closeError = 0;
    const bool closed = CloseFile(fd, p, closeError);
    if (!written || !closed) {
        Fail("WriteAllBytes", p, ErrorText(written ? closeError : errorNumber));
        return false;
    }
    return true;
}

bool FileSystem::WriteAllText(std::string_view path, std::string_view text) {
    return WriteAllBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

namespace {

// The atomic writes' failure seam (tests only): steps left until the failing one, and how it fails.
int32_t s_failAtStep = 0;
bool s_failAsCrash = false;
std::string s_failReason;

bool StepFails() { return s_failAtStep > 0 && --s_failAtStep == 0; }

// Chunks keep a large save from being one write, so a disk that fills up part way is seen as such.
constexpr size_t c_writeChunk = 64 * 1024;

}  // namespace

void FileSystem::FailAtomicWriteStep(int32_t step, bool asCrash, std::string_view reason) {
    s_failAtStep = step;
    s_failAsCrash = asCrash;
    s_failReason = reason;
}

void FileSystem::InjectFault(FaultPoint point, std::string_view path, int errorNumber) {
    const std::string p = NormalizePath(path);
    std::lock_guard<std::mutex> lock(s_faultMutex);
    std::erase_if(s_faults, [&](const InjectedFault& fault) { return fault.point == point && fault.path == p; });
    if (errorNumber != 0) s_faults.push_back({point, p, errorNumber});
    s_anyFault.store(!s_faults.empty(), std::memory_order_release);
}

void FileSystem::SetWriteStepHook(std::function<void(WriteStep step, const std::string& path)> hook) {
    s_writeStepHook = std::move(hook);
}

void FileSystem::ClearFaults() {
    FailAtomicWriteStep(0, false);
    s_writeStepHook = nullptr;
    std::lock_guard<std::mutex> lock(s_faultMutex);
    s_faults.clear();
    s_anyFault.store(false, std::memory_order_release);
}

bool FileSystem::WriteAllBytesAtomic(std::string_view path, std::span<const uint8_t> bytes, unsigned mode) {
    std::string reason;
    return WriteAllBytesAtomic(path, bytes, reason, mode);
}

bool FileSystem::WriteAllBytesAtomic(std::string_view path, std::span<const uint8_t> bytes, std::string& reason,
                                     unsigned mode) {
    const std::string p = NormalizePath(path);
    const std::string temporary = p + ".tmp";
    const std::string injected = s_failReason;
    reason.clear();
    if (StepFails()) {
        reason = injected;
        Fail("WriteAllBytesAtomic", temporary, injected);
        return false;
    }
    // Made anew: a link planted under the temporary's name would have this write land on the file it
    // names, outside the folder, and the rename then put the link in the target's place. Everything
    // from here on is done in the folder held, so a link put in a folder's place meanwhile is no way out.
    HeldFolder folder;
    const std::string temporaryName = GetFileName(temporary);
    int createError = InjectedError(FaultPoint::kCreateFile, temporary);
    int fd = -1;
    if (createError == 0 && Reach(folder, p, WriteStep::kCreate, createError))
        fd = CreateIn(folder, temporaryName, mode, createError);
    if (fd < 0) {
        // The caller tells the player why; a full disk often fails here, before the first byte.
        reason = folder.Why(createError);
        Fail("WriteAllBytesAtomic", temporary, reason);
        return false;
    }
    // The umask may have narrowed the mode asked for; set it exactly before any byte.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0)
        reason = ErrnoText();
    size_t done = 0;
    while (reason.empty() && done < bytes.size()) {
        if (StepFails()) {
            reason = injected;
            break;
        }
        const size_t chunk = std::min(bytes.size() - done, c_writeChunk);
        // The disk's own words for the refusal: a full one is told to the player as such.
        if (int writeError = 0; !WriteToFile(fd, temporary, bytes.subspan(done, chunk), writeError))
            reason = ErrorText(writeError);
        else
            done += chunk;
    }
    if (reason.empty() && StepFails())
        reason = injected;
    else if (reason.empty() && ::fsync(fd) != 0)
        reason = ErrnoText();
    if (int closeError = 0; !CloseFile(fd, temporary, closeError) && reason.empty())
        reason = ErrorText(closeError);
    if (reason.empty() && StepFails()) {
        reason = injected;
    } else if (reason.empty()) {
        RunWriteStep(WriteStep::kRename, folder.confined(), p);
        if (int renameError = 0; !folder.StillReached(renameError))
            reason = folder.Why(renameError);
        else if (::renameat(folder.fd(), temporaryName.c_str(), folder.fd(), folder.name()) != 0)
            reason = ErrnoText();
    }
    if (!reason.empty()) {
        // A crash stops where it is and leaves the temporary behind; readers never look at it.
        if (!(s_failAsCrash && reason == injected))
            ::unlinkat(folder.fd(), temporaryName.c_str(), 0);
        Fail("WriteAllBytesAtomic", p, reason);
        return false;
    }
    // Make the rename itself durable.
    ::fsync(folder.fd());
    return true;
}

bool FileSystem::FileExists(std::string_view path) {
    if (path.empty()) return false;
    std::error_code error;
    return fs::is_regular_file(NormalizePath(path), error);
}

bool FileSystem::DirectoryExists(std::string_view path) {
    if (path.empty()) return false;
    std::error_code error;
    return fs::is_directory(NormalizePath(path), error);
}

int64_t FileSystem::FileSize(std::string_view path) {
    const std::string p = NormalizePath(path);
    std::error_code error;
    const uintmax_t size = fs::file_size(p, error);
    if (error) {
        Fail("FileSize", p, error);
        return -1;
    }
    return static_cast<int64_t>(size);
}

std::vector<std::string> FileSystem::GetFiles(std::string_view folder, std::string_view pattern, bool recursive) {
    return List("GetFiles", folder, pattern, recursive, false);
}

std::vector<std::string> FileSystem::GetDirectories(std::string_view folder, std::string_view pattern,
                                                    bool recursive) {
    return List("GetDirectories", folder, pattern, recursive, true);
}

int FileSystem::CreateNewFile(std::string_view path, unsigned mode, int& errorNumber) {
    const std::string p = NormalizePath(path);
    errorNumber = InjectedError(FaultPoint::kCreateFile, p);
    if (errorNumber != 0) return -1;
    HeldFolder folder;
    if (!Reach(folder, p, WriteStep::kCreate, errorNumber)) {
        if (!folder.linkInTheWay().empty()) Fail("CreateNewFile", p, folder.Why(errorNumber));
        return -1;
    }
    return CreateIn(folder, folder.name(), mode, errorNumber);
}

int FileSystem::OpenForWriting(std::string_view path, int flags, unsigned mode, int& errorNumber) {
    const std::string p = NormalizePath(path);
    errorNumber = 0;
    HeldFolder folder;
    if (!Reach(folder, p, WriteStep::kCreate, errorNumber)) {
        if (!folder.linkInTheWay().empty()) Fail("OpenForWriting", p, folder.Why(errorNumber));
        return -1;
    }
    const int fd = ::openat(folder.fd(), folder.name(), flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) errorNumber = errno;
    return fd;
}

bool FileSystem::CloseFile(int fd, std::string_view path, int& errorNumber) {
    errorNumber = InjectedError(FaultPoint::kClose, path);
    // An interrupted close has still closed the file on this system.
    if (::close(fd) != 0 && errno != EINTR && errorNumber == 0) errorNumber = errno;
    return errorNumber == 0;
}

bool FileSystem::WriteToFile(int fd, std::string_view path, std::span<const uint8_t> bytes, int& errorNumber) {
    errorNumber = bytes.empty() ? 0 : InjectedError(FaultPoint::kWrite, path);
    if (errorNumber != 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            errorNumber = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool FileSystem::CreateDirectory(std::string_view path) {
    int errorNumber = 0;
    return CreateDirectory(path, errorNumber);
}

bool FileSystem::CreateDirectory(std::string_view path, int& errorNumber) {
    errorNumber = 0;
    const std::string p = NormalizePath(path);
    if (p.empty()) {
        errorNumber = EINVAL;
        Fail("CreateDirectory", p, "empty path");
        return false;
    }
    if (HeldFolder::IsBelowPersistentFolder(p)) {
        // Walked from the persistent folder and made one folder at a time: a link in the way is refused
        // whenever it appeared, never taken for the folder it names.
        HeldFolder folder;
        if (folder.OpenFolder(p, false, errorNumber)) return true;
        if (errorNumber == ENOENT) {
            if (const int injected = InjectedError(FaultPoint::kCreateDirectory, p); injected != 0)
                errorNumber = injected;
            else if (folder.OpenFolder(p, true, errorNumber))
                return true;
        }
        Fail("CreateDirectory", p, errorNumber == ENOTDIR ? std::string("a file is in the way") : folder.Why(errorNumber));
        return false;
    }
    std::error_code statusError;
    if (fs::is_directory(p, statusError)) return true;
    if (const int injected = InjectedError(FaultPoint::kCreateDirectory, p); injected != 0) {
        errorNumber = injected;
        Fail("CreateDirectory", p, ErrorText(errorNumber));
        return false;
    }
    std::error_code error;
    fs::create_directories(p, error);
    if (fs::is_directory(p, statusError)) return true;
    // No error with no folder: a file stands where a folder should be.
    errorNumber = error ? error.value() : ENOTDIR;
    Fail("CreateDirectory", p, error ? ErrorText(errorNumber) : std::string("a file is in the way"));
    return false;
}

std::string FileSystem::ErrorText(int errorNumber) {
    // A full disk says so in the words the game looks for.
    return errorNumber == ENOSPC ? "There is not enough space on the disk." : std::strerror(errorNumber);
}

std::string FileSystem::FindLinkBelow(std::string_view root, std::string_view path) {
    std::string base = NormalizePath(root);
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    const std::string p = NormalizePath(path);
    if (base.empty() || !IsAtOrBelow(p, base)) return std::string();
    std::string walked = base;
    size_t at = base.size();
    while (at < p.size()) {
        const size_t next = std::min(p.find('/', at + 1), p.size());
        const std::string_view part = std::string_view(p).substr(at, next - at);
        at = next;
        if (part == "/" || part == "/.") continue;
        walked.append(part);
        std::error_code error;
        const fs::file_status status = fs::symlink_status(walked, error);
        if (fs::is_symlink(status)) return walked;
        if (!fs::exists(status)) break;
    }
    return std::string();
}

FileSystem::StoreFile FileSystem::InspectStoreFile(std::string_view path, std::string& why) {
    const std::string p = NormalizePath(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(p, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        // A link that leads nowhere (into a folder not mounted for the run, say) is not a store that is
        // not there yet: what it names may hold the player's store on a later run.
        std::error_code linkError;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, linkError))) return StoreFile::kMissing;
        why = "is a link that leads to no file";
        return StoreFile::kUnreadable;
    }
    if (std::filesystem::is_directory(status)) {
        why = "is a folder, not the store";
        return StoreFile::kUnreadable;
    }
    if (error || !std::filesystem::is_regular_file(status)) {
        why = "cannot be read (" + (error ? error.message() : std::string("it is not a file")) + ")";
        return StoreFile::kUnreadable;
    }
    return StoreFile::kFile;
}

FileSystem::StoreRead FileSystem::ReadStoreFile(std::string_view path, std::vector<uint8_t>& bytes, std::string& why) {
    bytes.clear();
    switch (InspectStoreFile(path, why)) {
        case StoreFile::kMissing: return StoreRead::kMissing;
        case StoreFile::kUnreadable: return StoreRead::kUnreadable;
        case StoreFile::kFile: break;
    }
    std::error_code error;
    const uintmax_t size = fs::file_size(NormalizePath(path), error);
    if (!error && size > c_maxStoreBytes) {
        why = "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(c_maxStoreBytes) + " a store may";
        return StoreRead::kTooLarge;
    }
    // A file that is there and cannot be read is not damaged: what it holds is still the player's.
    if (std::string reason; !ReadAllBytes(path, bytes, reason, c_maxStoreBytes)) {
        why = "cannot be read (" + reason + ")";
        return StoreRead::kUnreadable;
    }
    return StoreRead::kRead;
}

namespace {

// Enough for every set-aside copy a player could gather; past it nothing more is set aside.
constexpr int c_maxSetAsideCopies = 100;

std::string SetAsideName(const std::string& path, std::string_view label, int copy) {
    std::string name = path + "." + std::string(label);
    if (copy > 1) name += "." + std::to_string(copy);
    return name;
}

}  // namespace

std::string FileSystem::SetAside(std::string_view path, std::string_view label) {
    const std::string p = NormalizePath(path);
    HeldFolder folder;
    if (int errorNumber = 0; !Reach(folder, p, WriteStep::kRename, errorNumber)) {
        Fail("SetAside", p, folder.Why(errorNumber));
        return std::string();
    }
    for (int copy = 1; copy <= c_maxSetAsideCopies; ++copy) {
        const std::string name = SetAsideName(folder.name(), label, copy);
        // Renamed only to a name nothing holds, in one step.
        if (::renameat2(folder.fd(), folder.name(), folder.fd(), name.c_str(), RENAME_NOREPLACE) == 0)
            return SetAsideName(p, label, copy);
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without that form: look, then rename.
            struct stat status {};
            if (::fstatat(folder.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) continue;
            if (::renameat(folder.fd(), folder.name(), folder.fd(), name.c_str()) == 0) return SetAsideName(p, label, copy);
        }
        Fail("SetAside", p, ErrnoText());
        return std::string();
    }
    Fail("SetAside", p, "every name for a set-aside copy is taken");
    return std::string();
}

std::string FileSystem::KeepCopy(std::string_view path, std::string_view label, int& errorNumber) {
    const std::string p = NormalizePath(path);
    errorNumber = 0;
    HeldFolder folder;
    if (!Reach(folder, p, WriteStep::kCreate, errorNumber)) {
        Fail("KeepCopy", p, folder.Why(errorNumber));
        return std::string();
    }
    for (int copy = 1; copy <= c_maxSetAsideCopies; ++copy) {
        const std::string name = SetAsideName(folder.name(), label, copy);
        // A second name for the same file, made only where nothing is: no byte is written, and the
        // write that later replaces the file by renaming leaves this name on the old one.
        if (::linkat(folder.fd(), folder.name(), folder.fd(), name.c_str(), 0) == 0)
            return SetAsideName(p, label, copy);
        if (errno == EEXIST) continue;
        errorNumber = errno;
        Fail("KeepCopy", p, ErrorText(errorNumber));
        return std::string();
    }
    errorNumber = EEXIST;
    Fail("KeepCopy", p, "every name for a kept copy is taken");
    return std::string();
}

bool FileSystem::DeleteFile(std::string_view path) {
    int errorNumber = 0;
    return DeleteFile(path, errorNumber);
}

bool FileSystem::DeleteFile(std::string_view path, int& errorNumber) {
    const std::string p = NormalizePath(path);
    HeldFolder folder;
    errorNumber = 0;
    if (!Reach(folder, p, WriteStep::kDelete, errorNumber)) {
        // No folder on the way: nothing to delete. A link on the way is not taken for one.
        if (errorNumber == ENOENT || errorNumber == ENOTDIR) return true;
        Fail("DeleteFile", p, folder.Why(errorNumber));
        return false;
    }
    struct stat status {};
    if (::fstatat(folder.fd(), folder.name(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;
        errorNumber = errno;
        Fail("DeleteFile", p, ErrnoText());
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        errorNumber = EISDIR;
        Fail("DeleteFile", p, "is a folder");
        return false;
    }
    if (const int injected = InjectedError(FaultPoint::kDelete, p); injected != 0) {
        errorNumber = injected;
        Fail("DeleteFile", p, ErrorText(errorNumber));
        return false;
    }
    if (::unlinkat(folder.fd(), folder.name(), 0) != 0 && errno != ENOENT) {
        errorNumber = errno;
        Fail("DeleteFile", p, ErrnoText());
        return false;
    }
    return true;
}

bool FileSystem::DeleteDirectory(std::string_view path, bool recursive) {
    int errorNumber = 0;
    return DeleteDirectory(path, recursive, errorNumber);
}

bool FileSystem::DeleteDirectory(std::string_view path, bool recursive, int& errorNumber) {
    const std::string p = NormalizePath(path);
    errorNumber = 0;
    if (HeldFolder::IsBelowPersistentFolder(p)) {
        HeldFolder folder;
        if (!Reach(folder, p, WriteStep::kDelete, errorNumber)) {
            if (errorNumber == ENOENT || errorNumber == ENOTDIR) return true;
            Fail("DeleteDirectory", p, folder.Why(errorNumber));
            return false;
        }
        struct stat status {};
        if (::fstatat(folder.fd(), folder.name(), &status, AT_SYMLINK_NOFOLLOW) != 0) return true;
        if (!S_ISDIR(status.st_mode)) {
            errorNumber = ENOTDIR;
            Fail("DeleteDirectory", p, "not a folder");
            return false;
        }
        const bool removed = recursive ? RemoveTree(folder.fd(), folder.name(), errorNumber)
                                       : ::unlinkat(folder.fd(), folder.name(), AT_REMOVEDIR) == 0 || (errorNumber = errno, false);
        if (!removed) Fail("DeleteDirectory", p, ErrorText(errorNumber));
        return removed;
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(p, error);
    if (!fs::exists(status)) return true;
    if (!fs::is_directory(status)) {
        errorNumber = ENOTDIR;
        Fail("DeleteDirectory", p, "not a folder");
        return false;
    }
    if (recursive) {
        fs::remove_all(p, error);
    } else {
        fs::remove(p, error);
    }
    if (error) {
        errorNumber = error.value();
        Fail("DeleteDirectory", p, error);
        return false;
    }
    return true;
}

bool FileSystem::Rename(std::string_view from, std::string_view to, bool overwrite) {
    int errorNumber = 0;
    return Rename(from, to, overwrite, errorNumber);
}

bool FileSystem::Rename(std::string_view from, std::string_view to, bool overwrite, int& errorNumber) {
    errorNumber = 0;
    const std::string source = NormalizePath(from);
    const std::string target = NormalizePath(to);
    HeldFolder sourceFolder;
    HeldFolder targetFolder;
    struct stat status {};
    if (!sourceFolder.OpenParent(source, false, errorNumber) || ::fstatat(sourceFolder.fd(), sourceFolder.name(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errorNumber == 0) errorNumber = errno;
        if (errorNumber == ENOENT || errorNumber == ENOTDIR) {
            errorNumber = ENOENT;
            Fail("Rename", source, "no such file or folder");
        } else {
            Fail("Rename", source, sourceFolder.Why(errorNumber));
        }
        return false;
    }
    if (!targetFolder.OpenParent(target, false, errorNumber)) {
        Fail("Rename", source + " -> " + target, targetFolder.Why(errorNumber));
        return false;
    }
    std::string reason;
    if (!IsAllowedOverwrite(targetFolder, overwrite, reason, errorNumber)) {
        Fail("Rename", source + " -> " + target, reason);
        return false;
    }
    RunWriteStep(WriteStep::kRename, sourceFolder.confined() || targetFolder.confined(), target);
    const HeldFolder* moved = nullptr;
    if (!sourceFolder.StillReached(errorNumber))
        moved = &sourceFolder;
    else if (!targetFolder.StillReached(errorNumber))
        moved = &targetFolder;
    if (moved != nullptr) {
        Fail("Rename", source + " -> " + target, moved->Why(errorNumber));
        return false;
    }
    if (::renameat(sourceFolder.fd(), sourceFolder.name(), targetFolder.fd(), targetFolder.name()) != 0) {
        errorNumber = errno;
        Fail("Rename", source + " -> " + target, ErrnoText());
        return false;
    }
    return true;
}

}  // namespace QuorvEngine
