/*
 * Converts between entries and the bytes of a binary sheet, in memory and from file to file.
 * Compiling runs source text through ParseSheetSource, WriteSheet and then the disk; dumping goes
 * through ReadSheet and FormatSheetSource. Each step stops the chain on failure, and the file
 * functions put the file's path before the reason.
 */
#include "app/content/SheetWriter.h"

#include <fmt/format.h>

#include "engine/platform/FileSystem.h"
#include "foundation/files/Encrypto.h"
#include "foundation/text/LocalizationSheetReader.h"

using QuorvEngine::FileSystem;

namespace BrimorContent {

namespace {

// These limits follow from the field widths: two bytes for the entry count, one for a key's
// length, two for a text's length.
constexpr size_t c_maxEntries = 0xFFFF;
constexpr size_t c_maxKeyBytes = 0xFF;
constexpr size_t c_maxTextBytes = 0xFFFF;

// Stores the low byte first, so 0x1234 becomes 34 12. The caller must have sized the vector to
// hold both bytes.
void PutUInt16(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

bool WriteSheet(const std::vector<SheetEntry>& entries, std::vector<uint8_t>& bytes, std::string& error)
{
    // All counts and lengths are checked before anything is laid out, because the narrowing casts
    // below would cut off larger values silently. When one of these checks fails, bytes is still
    // untouched.
    if (entries.size() > c_maxEntries)
    {
        error = fmt::format("{0} entries, a sheet holds at most {1}", entries.size(), c_maxEntries);
        return false;
    }
    size_t keyBytes = 0;
    for (const SheetEntry& entry : entries)
    {
        if (entry.key.size() > c_maxKeyBytes)
        {
            error = fmt::format("key {0}: {1} bytes, a key holds at most {2}", entry.key, entry.key.size(), c_maxKeyBytes);
            return false;
        }
        if (entry.text.size() > c_maxTextBytes)
        {
            error = fmt::format("text of {0}: {1} bytes, a text holds at most {2}", entry.key, entry.text.size(), c_maxTextBytes);
            return false;
        }
        keyBytes += entry.key.size();
    }
    const size_t count = entries.size();
    // Six header bytes, then one key length byte and two text length bytes for each entry. With
    // two entries the key lengths lie at 6 and 7, the text lengths at 8 and 10, and the keys start
    // at 12.
    const size_t keyBlock = 6 + 3 * count;
    bytes.assign(keyBlock, 0);
    PutUInt16(bytes, 0, static_cast<uint32_t>(count));
    // The key total takes two 16-bit halves, low half first, since 65535 keys of 255 bytes come to
    // far more than 16 bits hold.
    PutUInt16(bytes, 2, static_cast<uint32_t>(keyBytes & 0xFFFF));
    PutUInt16(bytes, 4, static_cast<uint32_t>(keyBytes >> 16));
    for (size_t i = 0; i < count; ++i)
    {
        bytes[6 + i] = static_cast<uint8_t>(entries[i].key.size());
        PutUInt16(bytes, 6 + count + 2 * i, static_cast<uint32_t>(entries[i].text.size()));
    }
    for (const SheetEntry& entry : entries)
        bytes.insert(bytes.end(), entry.key.begin(), entry.key.end());
    for (const SheetEntry& entry : entries)
        bytes.insert(bytes.end(), entry.text.begin(), entry.text.end());
    // Must come before the call below, which takes its range as signed 32-bit numbers.
    if (bytes.size() > 0x7FFFFFFF)
    {
        error = fmt::format("the sheet would be {0} bytes long", bytes.size());
        return false;
    }
    Encrypto::EncryptoIt(bytes, static_cast<int32_t>(keyBlock), static_cast<int32_t>(bytes.size()));
    return true;
}

bool ReadSheet(std::span<const uint8_t> bytes, std::vector<SheetEntry>& entries, std::string& error)
{
    // The callback only appends, so entries from an earlier call have to go first.
    entries.clear();
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    return LocalizationSheetReader::Read(
        copy, [&entries](std::string key, std::string text) { entries.push_back({std::move(key), std::move(text)}); }, error);
}

bool CompileSheetFile(const std::string& sourceFile, const std::string& sheetFile, std::string& error)
{
    std::string source;
    if (!FileSystem::ReadAllText(sourceFile, source))
    {
        error = "cannot read " + sourceFile;
        return false;
    }
    std::vector<SheetEntry> entries;
    std::vector<uint8_t> bytes;
    // WriteSheet runs only once parsing has succeeded, so error holds the reason of the step that
    // failed. The sheet file is not opened for writing until the whole sheet stands in memory.
    if (!ParseSheetSource(source, entries, error) || !WriteSheet(entries, bytes, error))
    {
        error = sourceFile + ": " + error;
        return false;
    }
    if (!FileSystem::WriteAllBytes(sheetFile, bytes))
    {
        error = "cannot write " + sheetFile;
        return false;
    }
    return true;
}

bool DumpSheetFile(const std::string& sheetFile, std::string& source, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!FileSystem::ReadAllBytes(sheetFile, bytes))
    {
        error = "cannot read " + sheetFile;
        return false;
    }
    std::vector<SheetEntry> entries;
    if (!ReadSheet(bytes, entries, error))
    {
        error = sheetFile + ": " + error;
        return false;
    }
    // Assigned only after a full read, so a failed dump leaves the caller's source as it was.
    source = FormatSheetSource(entries);
    return true;
}

}  // namespace BrimorContent
