/*
 * Reads and writes line-based text files, either by path or through a stream the caller keeps
 * open. Opening goes through one helper that logs failures, writing through another that flushes
 * before it reports success, and reading through ReadLines, which splits the bytes. The path-based
 * calls open and close the file each time, so nothing is kept between them. Only FileCreateStream
 * hands out an open file.
 */
#include "online/client/IOUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "engine/platform/FileSystem.h"
#include "online/client/OSLogger.h"

namespace Kelvane {

namespace {

using Log = OSLogger::LogType;

// The result of fclose is not looked at; writes have been flushed and checked by WriteLines before
// a file gets here.
struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Knows "rb", "wb" and "ab"; any other mode is opened for reading and appending, as "a+b" needs.
// Gives null after logging the reason.
File Open(const std::string& path, const char* mode)
{
    // The buffers live in the persistent folder: a link planted under one's name, or in a folder's
    // place on the way, is never written through, or the metrics would land in (or truncate) the file
    // it names. The file layer opens them so.
    const std::string_view modeText(mode);
    File file;
    if (modeText == "rb")
        file.reset(std::fopen(path.c_str(), mode));
    else
    {
        // fdopen does not create or truncate, so the flags have to do what the mode text would do
        // in fopen.
        const int access = modeText == "wb" ? O_WRONLY | O_CREAT | O_TRUNC
                           : modeText == "ab" ? O_WRONLY | O_CREAT | O_APPEND
                                              : O_RDWR | O_CREAT | O_APPEND;
        int error = 0;
        const int fd = QuorvEngine::FileSystem::OpenForWriting(path, access, 0666, error);
        // Puts the file layer's error where the shared log line below reads it.
        errno = error;
        if (fd >= 0)
        {
            // The stream owns the descriptor only once fdopen succeeds; until then it has to be
            // closed by hand.
            file.reset(::fdopen(fd, mode));
            if (!file)
                ::close(fd);
        }
    }
    if (!file)
        OSLogger::Log(fmt::format("cannot open \"{0}\": {1}", path, std::strerror(errno)), Log::LOG_ERROR);
    return file;
}

// A full disk gets a fixed text, so callers can tell it from other failures by comparing with
// DISK_FULL.
std::string FailureText(int error) { return error == ENOSPC ? std::string(IOUtils::DISK_FULL) : std::strerror(error); }

// Writes each text and a line feed, then flushes; false with the failure text when any of it failed.
bool WriteLines(std::FILE* file, const std::string_view* texts, size_t count, std::string* failure)
{
    // Stops at the first short write; the texts before it may already be in the file, so a false
    // result does not mean that nothing was written.
    for (size_t i = 0; i < count; ++i)
        if (std::fwrite(texts[i].data(), 1, texts[i].size(), file) != texts[i].size() || std::fputc('\n', file) == EOF)
            break;
    // stdio buffers, so a write that seemed to succeed can still fail at the flush; both the flush
    // and the error mark are checked.
    if (std::fflush(file) == 0 && !std::ferror(file))
        return true;
    if (failure != nullptr)
        *failure = FailureText(errno);
    // The error mark stays until cleared, and on a stream kept open it would make each later
    // append fail too.
    std::clearerr(file);
    return false;
}

// Leaves the position at the end of the file.
int64_t LengthOf(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    return static_cast<int64_t>(std::ftell(file));
}

// Reads from the current position, so a stream used before has to be rewound first.
std::vector<std::string> ReadWholeFile(std::FILE* file)
{
    std::string bytes;
    char chunk[16384];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.append(chunk, read);
    return IOUtils::ReadLines(bytes);
}

// Gives the length of the whole file, not of the part added. With no texts the file is still
// created, and its present length is the answer.
int64_t AppendTo(std::string_view folder, std::string_view name, const std::string_view* texts, size_t count)
{
    const std::string path = IOUtils::PathOf(folder, name);
    File file = Open(path, "ab");
    if (!file)
        return -1;
    std::string failure;
    if (!WriteLines(file.get(), texts, count, &failure))
    {
        OSLogger::Log(fmt::format("cannot append to \"{0}\": {1}", path, failure), Log::LOG_ERROR);
        return -1;
    }
    return LengthOf(file.get());
}

// Opening already empties the file, so after a failed write the old content is gone. No texts
// leave an empty file.
bool WriteFile(const std::string& path, const std::string_view* texts, size_t count)
{
    File file = Open(path, "wb");
    std::string failure;
    if (file && WriteLines(file.get(), texts, count, &failure))
        return true;
    // When the open itself failed, Open has logged it.
    if (file)
        OSLogger::Log(fmt::format("cannot write \"{0}\": {1}", path, failure), Log::LOG_ERROR);
    return false;
}

// Covers from up to but not including to, cut at the end of the list. The views point into the
// given strings, which must stay alive and unchanged while they are used.
std::vector<std::string_view> Views(const std::vector<std::string>& texts, size_t from, size_t to)
{
    std::vector<std::string_view> views;
    for (size_t i = from; i < to && i < texts.size(); ++i)
        views.emplace_back(texts[i]);
    return views;
}

}  // namespace

std::string IOUtils::PathOf(std::string_view folder, std::string_view name) { return fmt::format("{0}/{1}", folder, name); }

std::FILE* IOUtils::FileCreateStream(std::string_view folder, std::string_view name)
{
    // Ownership passes to the caller, who has to fclose the stream.
    return Open(PathOf(folder, name), "a+b").release();
}

int64_t IOUtils::StreamAppend(std::FILE* stream, std::string_view text, std::string* failure)
{
    if (stream == nullptr)
    {
        if (failure != nullptr)
            *failure = "no stream";
        return -1;
    }
    if (!WriteLines(stream, &text, 1, failure))
        return -1;
    return LengthOf(stream);
}

std::vector<std::string> IOUtils::StreamReadAllLines(std::FILE* stream)
{
    if (stream == nullptr)
        return {};
    // C requires a flush or a seek between writing and reading on the same stream; the flush also
    // brings pending text into the file.
    std::fflush(stream);
    std::rewind(stream);
    std::vector<std::string> lines = ReadWholeFile(stream);
    // Reading to the end leaves the end-of-file mark set; it is cleared for the stream's next use.
    // Appends go to the end wherever the reading stopped.
    std::clearerr(stream);
    return lines;
}

// "a\r\nb\n\nc" gives "a", "b", an empty line and "c". A closing line feed adds no empty line
// after it: "a\n" is just "a".
std::vector<std::string> IOUtils::ReadLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    const size_t size = bytes.size();
    size_t at = 0;
    while (at < size && bytes[at] != '\0')
    {
        // The line feed first (memchr runs wide), then a carriage return before it.
        const char* feed = static_cast<const char*>(std::memchr(bytes.data() + at, '\n', size - at));
        size_t end = feed != nullptr ? static_cast<size_t>(feed - bytes.data()) : size;
        // Searched only up to the line feed, so the earlier of the two ends the line.
        if (const void* ret = std::memchr(bytes.data() + at, '\r', end - at))
            end = static_cast<size_t>(static_cast<const char*>(ret) - bytes.data());
        lines.emplace_back(bytes.substr(at, end - at));
        if (end == size)
            break;
        // Steps over a carriage return and line feed as one end, otherwise over a single
        // character; without this each such pair would add an empty line.
        at = end + (bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

int64_t IOUtils::FileTruncate(std::string_view folder, std::string_view name)
{
    File file = Open(PathOf(folder, name), "wb");
    return file ? LengthOf(file.get()) : -1;
}

bool IOUtils::FileExists(std::string_view folder, std::string_view name)
{
    // With an error code the call does not throw; a failed lookup counts as no file, and so does a
    // folder.
    std::error_code error;
    return std::filesystem::is_regular_file(PathOf(folder, name), error);
}

bool IOUtils::FileCreate(std::string_view folder, std::string_view name) { return FileTruncate(folder, name) == 0; }

int64_t IOUtils::FileAppend(std::string_view folder, std::string_view name, std::string_view text)
{
    return AppendTo(folder, name, &text, 1);
}

int64_t IOUtils::FileAppendLines(std::string_view folder, std::string_view name, const std::vector<std::string>& texts)
{
    // One open serves all the texts, and the flush comes after the last.
    const std::vector<std::string_view> views = Views(texts, 0, texts.size());
    return AppendTo(folder, name, views.data(), views.size());
}

int64_t IOUtils::FileSize(std::string_view folder, std::string_view name)
{
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(PathOf(folder, name), error);
    if (!error)
        return static_cast<int64_t>(size);
    OSLogger::Log(fmt::format("no size of \"{0}\": {1}", PathOf(folder, name), error.message()), Log::LOG_ERROR);
    return -1;
}

bool IOUtils::FileDelete(std::string_view folder, std::string_view name)
{
    int error = 0;
    if (QuorvEngine::FileSystem::DeleteFile(PathOf(folder, name), error))
        return true;
    OSLogger::Log(fmt::format("cannot delete \"{0}\": {1}", PathOf(folder, name), std::strerror(error)), Log::LOG_ERROR);
    return false;
}

bool IOUtils::FileMove(std::string_view sourceFolder, std::string_view sourceName, std::string_view targetFolder,
                       std::string_view targetName)
{
    int error = 0;
    if (QuorvEngine::FileSystem::Rename(PathOf(sourceFolder, sourceName), PathOf(targetFolder, targetName), true, error))
        return true;
    OSLogger::Log(fmt::format("cannot move \"{0}\": {1}", PathOf(sourceFolder, sourceName), std::strerror(error)), Log::LOG_ERROR);
    return false;
}

std::string IOUtils::FileReadLine(std::string_view folder, std::string_view name)
{
    // Reads and splits the whole file even though one line is wanted.
    std::vector<std::string> lines = FileReadLines(folder, name);
    return lines.empty() ? std::string() : std::move(lines.front());
}

std::vector<std::string> IOUtils::FileReadLines(std::string_view folder, std::string_view name)
{
    File file = Open(PathOf(folder, name), "rb");
    // A file that cannot be opened gives the same empty list as an empty one; only the log tells
    // them apart.
    return file ? ReadWholeFile(file.get()) : std::vector<std::string>();
}

bool IOUtils::FileWriteLines(std::string_view folder, std::string_view name, const std::vector<std::string>& texts)
{
    // The last element is not written, as this library has always done; callers pass one more.
    const std::vector<std::string_view> views = Views(texts, 0, texts.empty() ? 0 : texts.size() - 1);
    return WriteFile(PathOf(folder, name), views.data(), views.size());
}

std::vector<std::string> IOUtils::FileCopyExtractLines(std::string_view sourceFolder, std::string_view sourceName,
                                                       std::string_view targetFolder, std::string_view targetName,
                                                       int32_t count)
{
    // The source is read whole and closed before the target is opened.
    std::vector<std::string> lines = FileReadLines(sourceFolder, sourceName);
    // With five lines and a count of 2, the first two are returned and the other three written.
    // Zero or a negative count returns nothing and writes all; the test comes before the cast,
    // which would turn a negative count into a huge one.
    const size_t kept = count > 0 ? std::min(static_cast<size_t>(count), lines.size()) : 0;
    const std::vector<std::string_view> rest = Views(lines, kept, lines.size());
    WriteFile(PathOf(targetFolder, targetName), rest.data(), rest.size());
    // Must come after the write, because it destroys the strings that rest points into.
    lines.resize(kept);
    return lines;
}

}  // namespace Kelvane
