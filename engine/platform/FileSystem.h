#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvEngine {

// Whole-file access to the local file system. Every entry point accepts "\" as well as "/" as the
// separator (the game's data uses both) and turns it into "/" before anything else. Failures are
// logged through Debug and answered with false, empty results or -1; nothing throws.
//
// Whatever is made, written, renamed or deleted below the persistent folder is done relative to a
// folder reached from the persistent folder's own descriptor, one name at a time, never through a
// link (see HeldFolder): a link in a folder's place refuses the step with ELOOP whenever it appeared,
// and what names it is never touched. Paths elsewhere are taken as they are.
class FileSystem {
public:
    static std::string NormalizePath(std::string_view path);
    // Joins with one "/" between; a rooted second part is returned alone.
    static std::string Combine(std::string_view first, std::string_view second);
    // Everything before the last separator ("" when there is none; "/" for a file in the root).
    static std::string GetDirectoryName(std::string_view path);
    static std::string GetFileName(std::string_view path);
    // Wildcards "*" (any run of characters) and "?" (one character), case-sensitive, on the whole name.
    static bool MatchPattern(std::string_view name, std::string_view pattern);

    static bool ReadAllBytes(std::string_view path, std::vector<uint8_t>& bytes);
    // The same, telling why it failed; a file of more than maxBytes is refused without holding more
    // than that in memory.
    static bool ReadAllBytes(std::string_view path, std::vector<uint8_t>& bytes, std::string& reason, size_t maxBytes);
    // UTF-8; a byte-order mark is dropped, and one for UTF-16 converts the text to UTF-8.
    static bool ReadAllText(std::string_view path, std::string& text);
    // The same, telling why it failed, within the bound of the bounded ReadAllBytes.
    static bool ReadAllText(std::string_view path, std::string& text, std::string& reason, size_t maxBytes);
    // A small file the user names (a script or a code the run is given): read whole only when it is a
    // regular file of at most maxBytes. It is opened without waiting, so that a pipe in its place
    // never holds the read up, and looked at through the open file. Otherwise false, logging nothing
    // (the caller refuses with it), and why says what is wrong: "is not a regular file", "holds N
    // bytes, more than the M <holder> may hold", "cannot be read (reason)".
    static bool ReadRegularFile(std::string_view path, std::vector<uint8_t>& bytes, std::string& why, size_t maxBytes,
                                std::string_view holder);
    static bool WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes);
    static bool WriteAllText(std::string_view path, std::string_view text);
    // Writes a temporary file beside the target, flushes it to disk and renames it over the target,
    // so a crash leaves either the old file or the new one, never a torn one. The temporary is always
    // made anew (whatever an older run left under its name is removed first, a link as a link) and is
    // never opened through a link; the file gets the mode given (0600 for a file only its owner may
    // read).
    static bool WriteAllBytesAtomic(std::string_view path, std::span<const uint8_t> bytes, unsigned mode = 0644);
    // The same, telling why it failed (a full disk says "not enough space").
    static bool WriteAllBytesAtomic(std::string_view path, std::span<const uint8_t> bytes, std::string& reason,
                                    unsigned mode = 0644);
    // A seam for tests of what survives a failing disk: the Nth step of the atomic writes from now
    // on (creating the temporary, each chunk written, the flush, the rename) fails with the reason;
    // with asCrash it stops there as a crash would, leaving the temporary behind. 0 turns it off;
    // inert otherwise.
    static void FailAtomicWriteStep(int32_t step, bool asCrash, std::string_view reason = "injected failure");
    // A seam for tests of a disk that refuses (full, or a file the user may not read; tests run as
    // root, whom mode bits do not stop): from now on the operation fails on that path with the error
    // number as the system would give it. Making a folder fails for the path and for any folder below
    // it that is not there yet; opening for reading, making a file anew and writing bytes into a file
    // fail for the path itself. The write and close points are the file the bytes go to: path + ".tmp"
    // for the atomic writes, the ".part" file for a web request's download. 0 removes the fault.
    enum class FaultPoint : uint8_t { kCreateDirectory, kOpenForReading, kCreateFile, kWrite, kClose, kDelete };
    static void InjectFault(FaultPoint point, std::string_view path, int errorNumber);
    // A seam for tests of a folder swapped for a link while a write below the persistent folder is
    // under way: runs once the folder has been walked and before the step acts there (making the file,
    // renaming a finished file into place or aside, deleting), with the path written.
    enum class WriteStep : uint8_t { kCreate, kRename, kDelete };
    static void SetWriteStepHook(std::function<void(WriteStep step, const std::string& path)> hook);
    // Removes every injected fault, the atomic writes' failing step and the write-step seam included.
    static void ClearFaults();

    static bool FileExists(std::string_view path);
    static bool DirectoryExists(std::string_view path);
    static int64_t FileSize(std::string_view path);

    // Paths (folder + "/" + relative name) of the files or folders below a folder whose names match
    // the pattern, sorted so results do not depend on the file system's order. A link counts as what
    // it leads to; an entry of the pattern that is neither a file nor a folder (a FIFO, a device, a
    // link that leads nowhere), and a folder that cannot be read, are left out and logged as errors.
    static std::vector<std::string> GetFiles(std::string_view folder, std::string_view pattern = "*",
                                             bool recursive = false);
    static std::vector<std::string> GetDirectories(std::string_view folder, std::string_view pattern = "*",
                                                   bool recursive = false);

    // Makes a file anew for writing and gives its descriptor, or -1 with the system's error number.
    // Whatever an earlier run left under the name goes first (a link as a link, never what it names),
    // and the file is created exclusively, never through a link: a link planted under the name of a
    // temporary would otherwise have the write land on the file it names.
    static int CreateNewFile(std::string_view path, unsigned mode, int& errorNumber);
    // Writes every byte to a file open for writing, going on after a short or interrupted write;
    // false with the system's error number when the disk refuses (EIO when it takes no bytes). path
    // names the file, for the messages and for the write point of the fault seam.
    static bool WriteToFile(int fd, std::string_view path, std::span<const uint8_t> bytes, int& errorNumber);
    // Opens a file for writing with the open flags given (O_APPEND, O_TRUNC, O_CREAT...), never through
    // a link in its name's place; -1 with the system's error number.
    static int OpenForWriting(std::string_view path, int flags, unsigned mode, int& errorNumber);
    // Closes a file written through WriteToFile; false with the system's error number when the disk
    // tells only now that it could not keep the bytes (path names the file for the close point).
    static bool CloseFile(int fd, std::string_view path, int& errorNumber);

    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool CreateDirectory(std::string_view path);
    // The same, with the system's error number when it fails (ErrorText says it in words).
    static bool CreateDirectory(std::string_view path, int& errorNumber);
    // An error number in the words the game shows; a full disk says "not enough space".
    static std::string ErrorText(int errorNumber);
    // The first entry on the way from root (excluded) down to path (included) that is a symbolic
    // link, or "" when there is none; entries that do not exist end the walk. It names a link in the
    // way in a message; what keeps writes from going through one is the walk every write takes.
    static std::string FindLinkBelow(std::string_view root, std::string_view path);
    // Moves a damaged file out of the way, to path + "." + label or, when that is taken, the first
    // free one of path.label.2, path.label.3 and on, so that no earlier copy is ever replaced. The
    // name it now has, or "" when it could not be moved (it is then left where it is).
    static std::string SetAside(std::string_view path, std::string_view label);
    // Keeps the file as it is now under the first free name of those, while it stays where it is: the
    // name now also held by the file, or "" with the system's error number when none could be made
    // (ENOENT: there is no file; EEXIST: every name is taken). A later write that replaces the file
    // leaves the copy as it was.
    static std::string KeepCopy(std::string_view path, std::string_view label, int& errorNumber);
    // What stands where a store is kept, looked at before it is read: nothing yet, a file to read, or
    // something that cannot be read as the store (a folder, a device, a link that leads to no file, a
    // failed look-up such as a name too long). A store found unreadable is not damaged: it is left as
    // it is, and `why` says what stands there.
    enum class StoreFile : uint8_t { kMissing, kFile, kUnreadable };
    static StoreFile InspectStoreFile(std::string_view path, std::string& why);
    // A store the game writes (preferences, pending notifications, the device's id) holds far less.
    static constexpr size_t c_maxStoreBytes = 1024 * 1024;
    // A store's file looked at as above and read whole: nothing yet, its bytes, something that cannot
    // be read as the store (`why` says what stands there or why the read failed), or a file larger
    // than c_maxStoreBytes, which is not read, so it costs no memory, and counts as damaged (`why`
    // gives its size).
    enum class StoreRead : uint8_t { kMissing, kRead, kUnreadable, kTooLarge };
    static StoreRead ReadStoreFile(std::string_view path, std::vector<uint8_t>& bytes, std::string& why);
    // The text of a file's bytes as ReadAllText gives it.
    static std::string TextOf(std::span<const uint8_t> bytes);
    // Deleting something that is not there counts as done.
    static bool DeleteFile(std::string_view path);
    // The same, with the system's error number when it fails (EISDIR for a folder in the file's place, ELOOP for a link in the way).
    static bool DeleteFile(std::string_view path, int& errorNumber);
    static bool DeleteDirectory(std::string_view path, bool recursive);
    static bool DeleteDirectory(std::string_view path, bool recursive, int& errorNumber);
    // Renames a file or folder; an existing target is only replaced when asked (and only a file).
    static bool Rename(std::string_view from, std::string_view to, bool overwrite = false);
    // The same, with the system's error number when it fails (EEXIST for a target not to be replaced,
    // EISDIR for a folder in the target's place, ENOENT when there is nothing to move).
    static bool Rename(std::string_view from, std::string_view to, bool overwrite, int& errorNumber);
};

}  // namespace QuorvEngine
