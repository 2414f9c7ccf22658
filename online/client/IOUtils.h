#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane {

// The client's file operations. A file is named by a folder and a name joined as "{0}/{1}"; text is
// UTF-8 without a byte-order mark, one line per text, each followed by a line feed. Failures are
// logged through the client's logger and answered with -1, false or nothing.
class IOUtils
{
public:
    // The failure text of a write that found the disk full.
    static constexpr std::string_view DISK_FULL = "disk full (0x80070070)";

    // Opens or creates the file for reading and appending; null (logged) when it cannot be had.
    static std::FILE* FileCreateStream(std::string_view folder, std::string_view name);
    // Writes the text and a line feed at the end, flushes, and gives the stream's length; -1 when the
    // write failed, with its failure text in `failure` (DISK_FULL for a full disk).
    static int64_t StreamAppend(std::FILE* stream, std::string_view text, std::string* failure = nullptr);
    // Every line from the start of the stream; see ReadLines.
    static std::vector<std::string> StreamReadAllLines(std::FILE* stream);
    // Lines end at a line feed, a carriage return or both; a NUL at the start of a line ends the reading
    // there (a file cut by a crash can hold a run of NULs). A last line without its end still counts.
    static std::vector<std::string> ReadLines(std::string_view bytes);
    // Empties the file (creating it); gives its length, 0, or -1 when it cannot be had.
    static int64_t FileTruncate(std::string_view folder, std::string_view name);
    static int32_t GetStringByteSize(std::string_view text) { return static_cast<int32_t>(text.size()); }

    static bool FileExists(std::string_view folder, std::string_view name);
    // Creates the file, or empties an existing one.
    static bool FileCreate(std::string_view folder, std::string_view name);
    // Appends the text (or each text) and a line feed; gives the file's length, or -1.
    static int64_t FileAppend(std::string_view folder, std::string_view name, std::string_view text);
    static int64_t FileAppendLines(std::string_view folder, std::string_view name, const std::vector<std::string>& texts);
    static int64_t FileSize(std::string_view folder, std::string_view name);
    static bool FileDelete(std::string_view folder, std::string_view name);
    static bool FileMove(std::string_view sourceFolder, std::string_view sourceName, std::string_view targetFolder,
                         std::string_view targetName);
    // The first line, or empty text.
    static std::string FileReadLine(std::string_view folder, std::string_view name);
    static std::vector<std::string> FileReadLines(std::string_view folder, std::string_view name);
    // Replaces the file by every given line but the last one.
    static bool FileWriteLines(std::string_view folder, std::string_view name, const std::vector<std::string>& texts);
    // Gives the source's first `count` lines and writes every further line to the target (created or
    // replaced); the source is not changed.
    static std::vector<std::string> FileCopyExtractLines(std::string_view sourceFolder, std::string_view sourceName,
                                                         std::string_view targetFolder, std::string_view targetName,
                                                         int32_t count);

    static std::string PathOf(std::string_view folder, std::string_view name);
};

}  // namespace Kelvane
