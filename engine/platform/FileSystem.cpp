#include "engine/platform/FileSystem.h"

#include "engine/core/Utf8Append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/Debug.h"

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

// A full disk says so in the words the game looks for.
std::string ErrnoText() { return errno == ENOSPC ? "There is not enough space on the disk." : std::strerror(errno); }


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

bool IsAllowedOverwrite(const fs::path& to, bool overwrite, std::string& reason) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(to, error);
    if (!fs::exists(status)) return true;
    if (!overwrite) {
        reason = "target exists";
        return false;
    }
    if (fs::is_directory(status)) {
        reason = "target is a folder";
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
        std::error_code statusError;
        const bool isFolder = entry.is_directory(statusError);
        if (isFolder != wantFolders) return;
        if (!wantFolders && !entry.is_regular_file(statusError)) return;
        if (!FileSystem::MatchPattern(entry.path().filename().string(), normalizedPattern)) return;
        result.push_back(FileSystem::Combine(root, entry.path().lexically_relative(root).generic_string()));
    };
    if (recursive) {
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) consider(*it);
    } else {
        fs::directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) consider(*it);
    }
    if (error) Fail(operation, root, error);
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
    std::FILE* file = std::fopen(p.c_str(), "rb");
    if (file == nullptr) {
        reason = ErrnoText();
        Fail("ReadAllBytes", p, reason);
        return false;
    }
    std::vector<uint8_t> data;
    uint8_t buffer[65536];
    for (;;) {
        const size_t got = std::fread(buffer, 1, sizeof(buffer), file);
        // The bound holds while the file grows under the read, not only for the size it had.
        if (got > maxBytes - data.size()) {
            reason = "larger than " + std::to_string(maxBytes) + " bytes";
            break;
        }
        data.insert(data.end(), buffer, buffer + got);
        if (got < sizeof(buffer)) {
            if (std::ferror(file) != 0) reason = ErrnoText();
            break;
        }
    }
    std::fclose(file);
    if (!reason.empty()) {
        Fail("ReadAllBytes", p, reason);
        return false;
    }
    bytes = std::move(data);
    return true;
}

bool FileSystem::ReadAllText(std::string_view path, std::string& text) {
    text.clear();
    std::vector<uint8_t> bytes;
    if (!ReadAllBytes(path, bytes)) return false;
    const size_t size = bytes.size();
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        text.assign(reinterpret_cast<const char*>(bytes.data()) + 3, size - 3);
    } else if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        text = Utf16ToUtf8(bytes.data() + 2, size - 2, false);
    } else if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        text = Utf16ToUtf8(bytes.data() + 2, size - 2, true);
    } else {
        text.assign(reinterpret_cast<const char*>(bytes.data()), size);
    }
    return true;
}

bool FileSystem::WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes) {
    const std::string p = NormalizePath(path);
    std::FILE* file = std::fopen(p.c_str(), "wb");
    if (file == nullptr) {
        Fail("WriteAllBytes", p, ErrnoText());
        return false;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Fail("WriteAllBytes", p, "write error");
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
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        // The caller tells the player why; a full disk often fails here, before the first byte.
        reason = ErrnoText();
        Fail("WriteAllBytesAtomic", temporary, reason);
        return false;
    }
    // A temporary left by an earlier run keeps its own mode through O_CREAT; set ours before any byte.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0)
        reason = ErrnoText();
    size_t done = 0;
    while (reason.empty() && done < bytes.size()) {
        if (StepFails()) {
            reason = injected;
            break;
        }
        const ssize_t n = ::write(fd, bytes.data() + done, std::min(bytes.size() - done, c_writeChunk));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            reason = ErrnoText();
        else if (n == 0)
            reason = "the disk took no bytes";
        else
            done += static_cast<size_t>(n);
    }
    if (reason.empty() && StepFails())
        reason = injected;
    else if (reason.empty() && ::fsync(fd) != 0)
        reason = ErrnoText();
    if (::close(fd) != 0 && reason.empty())
        reason = ErrnoText();
    if (reason.empty() && StepFails())
        reason = injected;
    else if (reason.empty() && std::rename(temporary.c_str(), p.c_str()) != 0)
        reason = ErrnoText();
    if (!reason.empty()) {
        // A crash stops where it is and leaves the temporary behind; readers never look at it.
        if (!(s_failAsCrash && reason == injected))
            ::unlink(temporary.c_str());
        Fail("WriteAllBytesAtomic", p, reason);
        return false;
    }
    // Make the rename itself durable.
    const std::string folder = GetDirectoryName(p);
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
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

bool FileSystem::CreateDirectory(std::string_view path) {
    const std::string p = NormalizePath(path);
    if (p.empty()) {
        Fail("CreateDirectory", p, "empty path");
        return false;
    }
    std::error_code error;
    fs::create_directories(p, error);
    std::error_code statusError;
    if (fs::is_directory(p, statusError)) return true;
    Fail("CreateDirectory", p, error ? error.message() : std::string("a file is in the way"));
    return false;
}

bool FileSystem::DeleteFile(std::string_view path) {
    const std::string p = NormalizePath(path);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(p, error);
    if (!fs::exists(status)) return true;
    if (fs::is_directory(status)) {
        Fail("DeleteFile", p, "is a folder");
        return false;
    }
    if (!fs::remove(p, error)) {
        Fail("DeleteFile", p, error);
        return false;
    }
    return true;
}

bool FileSystem::DeleteDirectory(std::string_view path, bool recursive) {
    const std::string p = NormalizePath(path);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(p, error);
    if (!fs::exists(status)) return true;
    if (!fs::is_directory(status)) {
        Fail("DeleteDirectory", p, "not a folder");
        return false;
    }
    if (recursive) {
        fs::remove_all(p, error);
    } else {
        fs::remove(p, error);
    }
    if (error) {
        Fail("DeleteDirectory", p, error);
        return false;
    }
    return true;
}

bool FileSystem::Rename(std::string_view from, std::string_view to, bool overwrite) {
    const std::string source = NormalizePath(from);
    const std::string target = NormalizePath(to);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(source, error))) {
        Fail("Rename", source, "no such file or folder");
        return false;
    }
    std::string reason;
    if (!IsAllowedOverwrite(target, overwrite, reason)) {
        Fail("Rename", source + " -> " + target, reason);
        return false;
    }
    fs::rename(source, target, error);
    if (error) {
        Fail("Rename", source + " -> " + target, error);
        return false;
    }
    return true;
}

}  // namespace QuorvEngine
