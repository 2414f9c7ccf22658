/*
 * Saves and loads small files, each object holding one file name and the key-value entries kept
 * for it. Reads resolve the name through MakeFilename alone, while writes and deletes go through
 * WritablePath, which also refuses names that would leave their folder. The saves end in
 * WriteFile, which replaces the file and warns on failure. The static overloads of the saves and
 * loads build a temporary object and call its member. The ignore paths are shared by the whole
 * process and change how names resolve, so they must be added before the names that rely on them
 * are used.
 */
#include "foundation/files/CFileWriter.h"

#include "foundation/files/PathGuard.h"
#include "foundation/files/Utf16.h"
#include "foundation/files/Utf8.h"

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/FileSystem.h"

#include "BrimorTextScrambleTable.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <memory>

using QuorvEngine::Application;
using QuorvEngine::Debug;
using QuorvEngine::FileSystem;

// Built while compiling: a source table of more than 21 entries stops the build instead of writing
// past the array, and a shorter one leaves zeros at the end.
constinit const std::array<uint8_t, 21> CFileWriter::m_xor = [] {
    std::array<uint8_t, 21> table{};
    std::copy(std::begin(c_brimorTextScrambleTable), std::end(c_brimorTextScrambleTable), table.begin());
    return table;
}();

namespace {

// The table's last entry takes no part: the stream repeats every 20 bytes.
constexpr std::size_t c_keyStreamLength = CFileWriter::m_xor.size() - 1;

// An empty prefix matches every text, which is why the callers also test the folder for emptiness.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A view without a copy: the text must outlive the span, so the saves keep their content in a
// local until WriteFile returns.
std::span<const uint8_t> BytesOf(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Names can hold anything; keep the log line readable.
std::string Printable(std::string_view name)
{
    std::string result;
    for (const char c : name) {
        if (c == '\0') {
            result += "\\0";
        } else {
            result += c;
        }
    }
    return result;
}

// Lines the way a text reader gives them: "\r\n", "\r" and "\n" each end a line, and a last line
// without an ending still counts.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // A "\r\n" pair is skipped as one break, otherwise it would yield an extra empty line:
        // "a\r\nb\rc" gives a, b and c. A text ending in a break gives no line after it, since
        // start then equals the size.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

// Tests for the same two characters SplitLines breaks at, so whatever Add lets through comes back
// from Read as one line.
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Works on the file name alone, so a dot in a folder name is not taken for an extension:
// "v1.2/save" gives an empty text, "save.txt.gz" gives ".gz".
std::string Extension(std::string_view path)
{
    const std::string name = FileSystem::GetFileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// XOR undoes itself, so the same call scrambles and unscrambles. Byte 20 uses entry 0 again, as
// byte 0 did. The stream starts with the first byte passed, so the content of a file must be
// passed whole.
void ApplyKeyStream(std::vector<uint8_t>& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] ^= CFileWriter::m_xor[i % c_keyStreamLength];
    }
}

// The key length alone picks the AES variant; a null answer lets RunCipher refuse the key before
// OpenSSL reads it.
const EVP_CIPHER* CipherForKey(std::size_t keyLength)
{
    switch (keyLength) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

// Lets the unique_ptr in RunCipher free the context on every way out, failures included.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// One pass of the cipher over the input; none (and an error in the log) when the arguments or the
// cipher fail. Decryption checks the padding, so a wrong key or damaged bytes fail here.
std::optional<std::vector<uint8_t>> RunCipher(std::string_view operation, std::string_view inputName,
                                              std::span<const uint8_t> input, std::span<const uint8_t> key,
                                              std::span<const uint8_t> iv, bool encrypt)
{
    const std::string prefix = "CFileWriter::" + std::string(operation) + "() - ";
    // Names the first empty argument in the order input, key, IV; an empty text means that all are
    // present. An empty input is therefore an error and not an empty result.
    const std::string_view missing = input.empty() ? inputName : key.empty() ? "Key" : iv.empty() ? "IV" : "";
    if (!missing.empty()) {
        Debug::LogError(prefix + "argument missing or empty: " + std::string(missing));
        return std::nullopt;
    }
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (cipher == nullptr) {
        Debug::LogError(prefix + "Key must hold 16, 24 or 32 bytes, it holds " + std::to_string(key.size()));
        return std::nullopt;
    }
    // OpenSSL gets only a pointer to the IV and reads a full block of 16 bytes from it, so the
    // length has to be checked here.
    if (iv.size() != 16) {
        Debug::LogError(prefix + "IV must hold 16 bytes, it holds " + std::to_string(iv.size()));
        return std::nullopt;
    }

    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes when encrypting, so one block of extra room is enough: 5 bytes
    // become 16, and 16 become 32.
    std::vector<uint8_t> output(input.size() + 16);
    int written = 0;
    int finalWritten = 0;
    // The chain stops at the first step that fails, and the order matters: EVP_CipherFinal_ex
    // appends after the bytes the update wrote, and when decrypting it is the step that checks the
    // padding.
    const bool ok = context != nullptr &&
                    EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1 &&
                    EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                                     static_cast<int>(input.size())) == 1 &&
                    EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) == 1;
    if (!ok) {
        Debug::LogError(prefix + (encrypt ? "encryption failed" : "decryption failed (wrong key or damaged bytes)"));
        return std::nullopt;
    }
    // Cuts the buffer to the bytes really produced; after a decryption these no longer include the
    // padding.
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

} // namespace

CFileWriter::CFileWriter(std::string filename) : m_filename(std::move(filename)) {}

// ---- paths ----

std::string CFileWriter::MakeFilename(std::string_view filename)
{
    const std::string& folder = Application::persistentDataPath();
    // The folder is tested for emptiness because every name starts with an empty text. A name
    // already inside the folder comes back unchanged, so an earlier result can be passed again:
    // with the folder "/data", both "a.txt" and "/data/a.txt" give "/data/a.txt".
    const bool inFolder = !folder.empty() && StartsWith(filename, folder);
    // A fragment may stand anywhere in the name, and case counts; an empty fragment would match
    // every name.
    const bool ignored = std::any_of(m_ignorePaths.begin(), m_ignorePaths.end(), [&](const std::string& fragment) {
        return filename.find(fragment) != std::string_view::npos;
    });
    if (inFolder || ignored) {
        return std::string(filename);
    }
    return folder + "/" + std::string(filename);
}

// Picks the check by the way MakeFilename will resolve the name: the part below the folder and a
// short name are checked as relative names, a name taken through an ignore path as a full one. The
// operation only tells the log which method was called.
std::optional<std::string> CFileWriter::WritablePath(std::string_view filename, std::string_view operation)
{
    const std::string& folder = Application::persistentDataPath();
    std::string_view problem;
    if (folder.empty()) {
        problem = "no persistent data folder";
    } else if (StartsWith(filename, folder)) {
        // Only a separator right after the folder keeps the name inside it ("brimorX/a" is not).
        std::string_view rest = filename.substr(folder.size());
        // With the folder "/data", "/data/a" leaves "/a", and dropping the separator gives the
        // relative name "a"; "/dataX/a" leaves "X/a" and is refused. Just one separator is
        // dropped, so a second one is still there for the relative check to see.
        const bool folderEndsInSeparator = folder.back() == '/' || folder.back() == '\\';
        const bool separatorFollows = !rest.empty() && (rest.front() == '/' || rest.front() == '\\');
        if (separatorFollows) {
            rest.remove_prefix(1);
        }
        problem = folderEndsInSeparator || separatorFollows
                      ? CommonTools::Utils::RelativePathProblem(rest)
                      : std::string_view("names the folder itself or a neighbour of it");
    } else if (MakeFilename(filename) == std::string(filename)) {
        // Taken as a full path through an ignore path: the caller chose that folder.
        problem = CommonTools::Utils::FullPathProblem(filename);
    } else {
        problem = CommonTools::Utils::RelativePathProblem(filename);
    }
    if (!problem.empty()) {
        Debug::LogWarning("CFileWriter::" + std::string(operation) + "() refusing a name that leaves its folder (" +
                          std::string(problem) + "): " + Printable(filename));
        return std::nullopt;
    }
    return MakeFilename(filename);
}

// A link on the way down from the persistent folder would take the write or the delete outside it:
// the file layer refuses the step whenever the link was made. True, having said so, when that is why
// the step failed.
bool CFileWriter::RefusedThroughLink(const std::string& path, std::string_view operation)
{
    // Only the directory part of the path is looked at. Callers come here after a step has failed,
    // to learn the cause for the log.
    const std::string link = FileSystem::FindLinkBelow(Application::persistentDataPath(), FileSystem::GetDirectoryName(path));
    if (link.empty()) {
        return false;
    }
    Debug::LogWarning("CFileWriter::" + std::string(operation) + "() refusing a name reached through a link (" + Printable(link) +
                      "): " + Printable(path));
    return true;
}

void CFileWriter::AddIgnorePath(std::string_view path) { m_ignorePaths.emplace_back(path); }

bool CFileWriter::FileExists(std::string_view filename) { return FileSystem::FileExists(MakeFilename(filename)); }

// Either name is enough, as LoadTextEncrypted falls back to the plain file when the ".gz" one is
// missing.
bool CFileWriter::FileExistsEncrypted(std::string_view filename)
{
    return FileExists(filename) || FileExists(std::string(filename) + ".gz");
}

void CFileWriter::FileDelete(std::string_view filename)
{
    const std::optional<std::string> path = WritablePath(filename, "FileDelete");
    if (!path) {
        return;
    }
    // Failures are hidden from callers on purpose; the file system still logs them.
    if (!FileSystem::DeleteFile(*path)) {
        // Called for its warning alone; the answer makes no difference here.
        RefusedThroughLink(*path, "FileDelete");
    }
}

void CFileWriter::RemoveFile(std::string_view baseFilename)
{
    // A missing file ends here, before WritablePath could warn about the name.
    if (FileExists(baseFilename)) {
        FileDelete(baseFilename);
    }
}

void CFileWriter::RemoveFile() { RemoveFile(m_filename); }

std::vector<std::string> CFileWriter::FindFiles(std::string_view startsWith)
{
    const std::string& folder = Application::persistentDataPath();
    // A folder that has not been created yet counts as one without files.
    if (!FileSystem::DirectoryExists(folder)) {
        return {};
    }
    return FileSystem::GetFiles(folder, std::string(startsWith) + "*", false);
}

void CFileWriter::RemoveStragglers(std::string_view startsWith, const std::vector<std::string>& goodNames)
{
    // The list is complete before the first delete, so deleting does not disturb the walk.
    for (const std::string& path : FindFiles(startsWith)) {
        // A good name is compared with the end of the path, so "a.txt" also keeps "data.txt". With
        // no good names at all, every file found is deleted.
        const bool good = std::any_of(goodNames.begin(), goodNames.end(),
                                      [&](const std::string& name) { return EndsWith(path, name); });
        if (!good) {
            FileDelete(path);
        }
    }
}

// ---- texts, integers and bytes ----

bool CFileWriter::WriteFile(const std::string& path, std::span<const uint8_t> bytes, std::string_view operation)
{
    // The platform promises the persistent folder; a fresh test machine may not have it yet.
    const std::string& folder = Application::persistentDataPath();
    // Only the persistent folder itself is created, and only for a file directly in it; a missing
    // subfolder is not created here.
    if (FileSystem::GetDirectoryName(path) == FileSystem::NormalizePath(folder) && !FileSystem::DirectoryExists(folder)) {
        FileSystem::CreateDirectory(folder);
    }
    if (!FileSystem::WriteAllBytesAtomic(path, bytes)) {
        // Keeps it to one warning from this class per failure: RefusedThroughLink has already
        // logged its own when it answers true.
        if (!RefusedThroughLink(path, operation)) {
            Debug::LogWarning("CFileWriter::" + std::string(operation) + "() opening file for writing failed: " + path);
        }
        return false;
    }
    return true;
}

bool CFileWriter::SaveText(std::string_view filename, std::string_view text)
{
    return CFileWriter(std::string(filename)).SaveText(text);
}

bool CFileWriter::SaveText(std::string_view text)
{
    const std::optional<std::string> path = WritablePath(m_filename, "Save");
    if (!path) {
        return false;
    }
    Debug::Log("=============== Save text file " + *path);
    std::string content(text);
    // LoadText takes this break off again: "a\nb" is stored as "a\nb\n", and an empty text as a
    // single break.
    content += '\n';
    return WriteFile(*path, BytesOf(content), "Save");
}

std::optional<std::string> CFileWriter::LoadText(std::string_view filename)
{
    return CFileWriter(std::string(filename)).LoadText();
}

std::optional<std::string> CFileWriter::LoadText() const
{
    const std::string path = MakeFilename(m_filename);
    if (!FileSystem::FileExists(path)) {
        return std::nullopt;
    }
    std::string text;
    // A file that exists but cannot be read gives none as well, so none does not prove that the
    // file is missing.
    if (!FileSystem::ReadAllText(path, text)) {
        return std::nullopt;
    }
    // Only the line break SaveText added goes: every line of the text comes back.
    if (EndsWith(text, "\r\n")) {
        // The pair is tested before the single "\n", because a text ending in "\r\n" passes both
        // tests and would otherwise keep its "\r".
        text.resize(text.size() - 2);
    } else if (EndsWith(text, "\n")) {
        text.pop_back();
    }
    return text;
}

bool CFileWriter::SaveInts(std::string_view filename, const std::vector<int32_t>& ints)
{
    return CFileWriter(std::string(filename)).SaveInts(ints);
}

bool CFileWriter::SaveInts(const std::vector<int32_t>& ints)
{
    const std::optional<std::string> path = WritablePath(m_filename, "SaveInts");
    if (!path) {
        return false;
    }
    Debug::Log("=============== Save ints file " + *path);
    std::string content;
    // The break after the last number does not count as a further line when SplitLines reads it
    // back: 3 and -7 become "3\n-7\n", and an empty list becomes an empty file.
    for (const int32_t value : ints) {
        content += std::to_string(value);
        content += '\n';
    }
    return WriteFile(*path, BytesOf(content), "SaveInts");
}

std::optional<std::vector<int32_t>> CFileWriter::ReadInts(std::string_view filename)
{
    return CFileWriter(std::string(filename)).ReadInts();
}

std::optional<std::vector<int32_t>> CFileWriter::ReadInts() const
{
    const std::string path = MakeFilename(m_filename);
    Debug::Log("=============== Load ints file " + path);
    std::string text;
    if (!FileSystem::FileExists(path) || !FileSystem::ReadAllText(path, text)) {
        return std::nullopt;
    }
    std::vector<int32_t> ints;
    for (std::string_view line : SplitLines(text)) {
        // Blanks around the number and a leading "+" are allowed, as decimal parsing allows them.
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        // from_chars takes a minus but no plus, so the plus is removed first; a lone "+" stays and
        // is refused below.
        if (line.size() > 1 && line.front() == '+') {
            line.remove_prefix(1);
        }
        int32_t value = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        // from_chars stops at the first character it cannot use, so "12x" is caught only by
        // comparing end, while 2147483648 is caught by error. An empty line fails too, and one bad
        // line drops the whole list.
        if (line.empty() || error != std::errc() || end != line.data() + line.size()) {
            Debug::LogWarning("CFileWriter::ReadInts() not a decimal integer in " + path + ": " + std::string(line));
            return std::nullopt;
        }
        ints.push_back(value);
    }
    return ints;
}

bool CFileWriter::SaveBinary(std::span<const uint8_t> bytes)
{
    const std::optional<std::string> path = WritablePath(m_filename, "SaveBinary");
    if (!path) {
        return false;
    }
    Debug::Log("=============== Save text file " + *path);
    return WriteFile(*path, bytes, "SaveBinary");
}

std::optional<std::vector<uint8_t>> CFileWriter::ReadBinary(std::string_view baseFileName)
{
    return CFileWriter(std::string(baseFileName)).ReadBinary();
}

std::optional<std::vector<uint8_t>> CFileWriter::ReadBinary() const
{
    const std::string path = MakeFilename(m_filename);
    std::vector<uint8_t> bytes;
    // An empty file that was read gives an empty list of bytes and not none; LoadTextEncrypted
    // treats the two alike.
    if (!FileSystem::FileExists(path) || !FileSystem::ReadAllBytes(path, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

// ---- scrambled text ----

bool CFileWriter::SaveTextEncrypted(std::string_view filename, std::string_view text)
{
    std::string name(filename);
    // The ending is compared exactly: "save" and "save.gz" lead to the same file, while "save.GZ"
    // gets a second ending.
    if (Extension(name) != ".gz") {
        name += ".gz";
    }
    std::vector<uint8_t> bytes = CommonTools::Utils::EncodeUtf16LE(text);
    ApplyKeyStream(bytes);
    return CFileWriter(name).SaveBinary(bytes);
}

std::string CFileWriter::LoadTextEncrypted(std::string_view filename)
{
    std::string name(filename);
    // Only a name given without the ending can lead to a migration. When both files exist, the
    // scrambled one is read and the plain one is left alone.
    if (Extension(name) != ".gz") {
        const std::string scrambled = name + ".gz";
        if (!FileExists(scrambled)) {
            const std::optional<std::string> plain = LoadText(name);
            // Neither file could be read; the empty text returned here cannot be told from a
            // stored empty one.
            if (!plain) {
                return {};
            }
            // The plain file goes only once its scrambled copy is safely written.
            if (SaveTextEncrypted(name, *plain)) {
                FileDelete(name);
            }
            // The text is returned even when the scrambled copy could not be written; the plain
            // file is then still there, and the next load tries again.
            return *plain;
        }
        name = scrambled;
    }

    std::optional<std::vector<uint8_t>> bytes = ReadBinary(name);
    if (!bytes || bytes->empty()) {
        QuorvEngine::DebugConsole::Log("encrypted text is null/empty: " + name);
        return {};
    }
    // The steps of saving in reverse: the stream was laid over the UTF-16 bytes, so it has to come
    // off before they are decoded.
    ApplyKeyStream(*bytes);
    return CommonTools::Utils::DecodeUtf16(*bytes);
}

// ---- key-value files ----

bool CFileWriter::Add(std::string_view key, std::string_view val)
{
    if (HasLineBreak(key) || HasLineBreak(val)) {
        Debug::LogWarning("CFileWriter::Add() a key or value with a line break cannot be stored: " + std::string(key));
        return false;
    }
    // Both lists grow together, since an entry is a key and a value at the same index. A repeated
    // key becomes a further entry and does not replace the first.
    m_keys.emplace_back(key);
    m_values.emplace_back(std::string(val));
    return true;
}

void CFileWriter::Remove(std::string_view key)
{
    // Only the first entry of the key goes: after adding a=1 and a=2, GetData gives 1, and after
    // one Remove it gives 2.
    const auto found = std::find(m_keys.begin(), m_keys.end(), key);
    if (found == m_keys.end()) {
        return;
    }
    // The index has to be taken before the erase, which makes the iterator invalid.
    const auto index = found - m_keys.begin();
    m_keys.erase(found);
    m_values.erase(m_values.begin() + index);
}

std::optional<std::string> CFileWriter::GetData(std::string_view key) const
{
    const auto found = std::find(m_keys.begin(), m_keys.end(), key);
    if (found == m_keys.end()) {
        return std::nullopt;
    }
    // This can be none too, when the file read ended right after the key, so none does not prove
    // that the key is missing.
    return m_values[static_cast<std::size_t>(found - m_keys.begin())];
}

// Empties the entries in memory only; the file stays as it is until the next Save.
void CFileWriter::Clear()
{
    m_keys.clear();
    m_values.clear();
}

bool CFileWriter::Save() const
{
    const std::optional<std::string> path = WritablePath(m_filename, "Save");
    if (!path) {
        return false;
    }
    Debug::Log("=============== Save file " + *path);
    std::string content;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        content += m_keys[i];
        content += '\n';
        // A value that Read left unset is written as an empty line, so that the keys after it keep
        // their places. The next Read then gives an empty text for it and no longer none.
        content += m_values[i].value_or(std::string());
        content += '\n';
    }
    return WriteFile(*path, BytesOf(content), "Save");
}

void CFileWriter::Read()
{
    // The entries go before the file is looked for, so a missing or unreadable file leaves the
    // object empty, and entries not yet saved are lost.
    m_keys.clear();
    m_values.clear();
    const std::string path = MakeFilename(m_filename);
    std::string text;
    if (!FileSystem::FileExists(path) || !FileSystem::ReadAllText(path, text)) {
        return;
    }
    const std::vector<std::string_view> lines = SplitLines(text);
    // Lines are taken in pairs; with an odd count the last key gets no value: "a\n1\nb" gives a=1
    // and b with none.
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        m_keys.emplace_back(lines[i]);
        m_values.push_back(i + 1 < lines.size() ? std::optional<std::string>(std::string(lines[i + 1])) : std::nullopt);
    }
}

// ---- cipher helpers ----

std::optional<std::vector<uint8_t>> CFileWriter::EncryptStringToByteArray(std::string_view plainText,
                                                                          std::span<const uint8_t> Key,
                                                                          std::span<const uint8_t> IV)
{
    // The bytes are encrypted as they stand, with no byte order mark put before them, so
    // DecryptString decodes them as UTF-8 unless the text itself begins with a mark.
    return RunCipher("EncryptStringToByteArray", "plainText", BytesOf(plainText), Key, IV, true);
}

std::optional<std::string> CFileWriter::DecryptString(std::span<const uint8_t> cipherText, std::span<const uint8_t> Key,
                                                      std::span<const uint8_t> IV)
{
    const std::optional<std::vector<uint8_t>> plain = RunCipher("DecryptString", "cipherText", cipherText, Key, IV, false);
    if (!plain) {
        return std::nullopt;
    }
    const std::span<const uint8_t> bytes(*plain);
    // A byte order mark picks the decoding and is left out of the result; the size tests come
    // first so that a short text is not read past its end.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        return CommonTools::Utils::DecodeUtf8(bytes.subspan(3));
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        return CommonTools::Utils::DecodeUtf16(bytes.subspan(2), false);
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        return CommonTools::Utils::DecodeUtf16(bytes.subspan(2), true);
    }
    return CommonTools::Utils::DecodeUtf8(bytes);
}

// Objects keep their names and entries, but names that resolved through an ignore path are placed
// below the persistent folder from now on, unless they already begin with it.
void CFileWriter::Reset() { m_ignorePaths.clear(); }
