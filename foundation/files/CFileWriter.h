#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Small files in the persistent data folder: single texts, lists of integers, raw bytes, key-value
// text files and a scrambled text form, plus AES helpers for callers that bring their own key.
// Short names are taken relative to the persistent data folder. Messages go to the engine's log.
//
// A name used to write or delete must stay inside its folder: names with "..", NUL characters or
// a root of their own are refused with a warning and nothing is touched.
class CFileWriter {
public:
    // The key stream of the scrambled text form; only its first 20 entries are used, so the
    // stream repeats every 20 bytes. The values come from the build (BRIMOR_TEXT_SCRAMBLE_TABLE).
    static const std::array<uint8_t, 21> m_xor;

    explicit CFileWriter(std::string filename);

    // Paths.
    static std::string MakeFilename(std::string_view filename);
    // Names that contain one of these fragments are taken as full paths already.
    static void AddIgnorePath(std::string_view path);
    static bool FileExists(std::string_view filename);
    static bool FileExistsEncrypted(std::string_view filename);
    // Every failure is ignored.
    static void FileDelete(std::string_view filename);
    static void RemoveFile(std::string_view baseFilename);
    void RemoveFile();
    // Files directly in the persistent data folder whose names begin with startsWith.
    static std::vector<std::string> FindFiles(std::string_view startsWith);
    // Deletes every file FindFiles finds whose path ends with none of goodNames.
    static void RemoveStragglers(std::string_view startsWith, const std::vector<std::string>& goodNames);

    // Texts, integers and bytes. The saves answer whether the file was written.
    static bool SaveText(std::string_view filename, std::string_view text);
    bool SaveText(std::string_view text);
    // The text as saved (every line of it); none when the file does not exist.
    static std::optional<std::string> LoadText(std::string_view filename);
    std::optional<std::string> LoadText() const;
    static bool SaveInts(std::string_view filename, const std::vector<int32_t>& ints);
    bool SaveInts(const std::vector<int32_t>& ints);
    // None when the file does not exist or a line is not a decimal integer.
    static std::optional<std::vector<int32_t>> ReadInts(std::string_view filename);
    std::optional<std::vector<int32_t>> ReadInts() const;
    bool SaveBinary(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> ReadBinary(std::string_view baseFileName);
    std::optional<std::vector<uint8_t>> ReadBinary() const;

    // The scrambled form lives in a file whose name ends in ".gz" (it holds no compressed stream).
    static bool SaveTextEncrypted(std::string_view filename, std::string_view text);
    // Reads the scrambled form; a plain file of that name without one is migrated into it first.
    static std::string LoadTextEncrypted(std::string_view filename);

    // Key-value file: two lines per entry, key then value, in insertion order. Keys may repeat.
    // A key or value holding a line break would shift every later entry, so it is refused.
    bool Add(std::string_view key, std::string_view val);
    void Remove(std::string_view key);
    std::optional<std::string> GetData(std::string_view key) const;
    void Clear();
    bool Save() const;
    void Read();

    const std::string& filename() const { return m_filename; }
    const std::vector<std::string>& keys() const { return m_keys; }
    const std::vector<std::optional<std::string>>& values() const { return m_values; }

    // AES in CBC mode with PKCS#7 padding; the key holds 16, 24 or 32 bytes, the IV 16. The text is
    // UTF-8. Missing arguments and failures are logged as errors and give none.
    static std::optional<std::vector<uint8_t>> EncryptStringToByteArray(std::string_view plainText,
                                                                        std::span<const uint8_t> Key,
                                                                        std::span<const uint8_t> IV);
    static std::optional<std::string> DecryptString(std::span<const uint8_t> cipherText, std::span<const uint8_t> Key,
                                                    std::span<const uint8_t> IV);

    // Forgets the ignore paths; tests run in one process.
    static void Reset();

private:
    // MakeFilename of the name when it may be written or deleted; otherwise warns and gives none.
    static std::optional<std::string> WritablePath(std::string_view filename, std::string_view operation);
    // Says so when a link on the way is why a write or a delete of path was refused.
    static bool RefusedThroughLink(const std::string& path, std::string_view operation);
    // Replaces the file whole, so a failed write leaves the old file as it was.
    static bool WriteFile(const std::string& path, std::span<const uint8_t> bytes, std::string_view operation);

    std::string m_filename;
    std::vector<std::string> m_keys;
    std::vector<std::optional<std::string>> m_values;

    static inline std::vector<std::string> m_ignorePaths;
};
