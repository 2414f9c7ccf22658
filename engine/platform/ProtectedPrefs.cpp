#include "engine/platform/ProtectedPrefs.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/PrintableText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonWriter.h"

namespace QuorvEngine {

namespace {

// The file: magic, nonce, the encrypted JSON object of the values, the authentication tag. The magic
// is authenticated with the rest, so a file of another version never decrypts as this one.
constexpr std::string_view c_magic = "QPP1";
constexpr size_t c_nonceSize = 12;
constexpr size_t c_tagSize = 16;

std::map<std::string, std::string, std::less<>> s_values;
std::array<uint8_t, ProtectedPrefs::c_keySize> s_key{};
bool s_hasKey = false;
bool s_loaded = false;
bool s_warnedInMemory = false;
bool s_unreadable = false;
// The file was there but could not be read: it is left as it is, and nothing is written over it.
bool s_fileUnread = false;
// Why the file was left unread, naming it, for LeftUnreadCause.
std::string s_unreadCause;
// The key file given on the command line was refused: whatever the store holds is out of reach.
bool s_keyRefused = false;
std::string s_readNotice;
// Where the read set a damaged file aside; empty when it did not.
std::string s_damagedCopy;

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

const uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

void Cleanse(std::string& text) {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
}

bool Encrypt(std::string_view plain, std::vector<uint8_t>& out) {
    out.assign(c_magic.begin(), c_magic.end());
    out.resize(c_magic.size() + c_nonceSize + plain.size() + c_tagSize);
    uint8_t* nonce = out.data() + c_magic.size();
    uint8_t* body = nonce + c_nonceSize;
    if (RAND_bytes(nonce, static_cast<int>(c_nonceSize)) != 1) return false;
    Cipher cipher(EVP_CIPHER_CTX_new());
    int length = 0;
    int tail = 0;
    return cipher && EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, s_key.data(), nonce) == 1 &&
           EVP_EncryptUpdate(cipher.get(), nullptr, &length, Bytes(c_magic), static_cast<int>(c_magic.size())) == 1 &&
           EVP_EncryptUpdate(cipher.get(), body, &length, Bytes(plain), static_cast<int>(plain.size())) == 1 &&
           EVP_EncryptFinal_ex(cipher.get(), body + length, &tail) == 1 &&
           EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(c_tagSize), body + plain.size()) == 1;
}

// Whether a file is in the store's own form: the magic, and room for a nonce and a tag. One read
// within the stores' ceiling that does not open with the key is as likely another key's store as a
// damaged one, and may be the only copy of the device's credentials.
bool HasStoreForm(const std::vector<uint8_t>& file) {
    return file.size() >= c_magic.size() + c_nonceSize + c_tagSize &&
           std::memcmp(file.data(), c_magic.data(), c_magic.size()) == 0;
}

// The plain text of a store file, or false when it is not one this key wrote.
bool Decrypt(const std::vector<uint8_t>& file, std::string& plain) {
    if (!HasStoreForm(file))
        return false;
    const uint8_t* nonce = file.data() + c_magic.size();
    const uint8_t* body = nonce + c_nonceSize;
    const size_t bodySize = file.size() - c_magic.size() - c_nonceSize - c_tagSize;
    std::array<uint8_t, c_tagSize> tag{};
    std::memcpy(tag.data(), body + bodySize, c_tagSize);
    plain.assign(bodySize, '\0');
    Cipher cipher(EVP_CIPHER_CTX_new());
    int length = 0;
    int tail = 0;
    const bool ok =
        cipher && EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, s_key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(cipher.get(), nullptr, &length, Bytes(c_magic), static_cast<int>(c_magic.size())) == 1 &&
        EVP_DecryptUpdate(cipher.get(), reinterpret_cast<uint8_t*>(plain.data()), &length, body,
                          static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(c_tagSize), tag.data()) == 1 &&
        EVP_DecryptFinal_ex(cipher.get(), reinterpret_cast<uint8_t*>(plain.data()) + length, &tail) == 1;
    if (!ok) Cleanse(plain);
    return ok;
}

bool ParseValues(const std::string& plain, std::map<std::string, std::string, std::less<>>& values) {
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (parser.parse(plain).get(root) != simdjson::SUCCESS) return false;
    for (const auto field : root) {
        std::string_view value;
        if (field.value.get_string().get(value) != simdjson::SUCCESS) return false;
        values[std::string(field.key)] = std::string(value);
    }
    return true;
}

void WarnInMemory() {
    if (s_warnedInMemory) return;
    s_warnedInMemory = true;
    Debug::LogWarning(
        "ProtectedPrefs: no key file (--protected-key-file); credentials are kept in memory for this run and never "
        "written");
}

void EnsureLoaded() {
    if (s_loaded) return;
    s_loaded = true;
    s_values.clear();
    const std::string path = ProtectedPrefs::FilePath();
    std::string why;
    if (!s_hasKey) {
        WarnInMemory();
        // A store on disk was written under a key this run was not given: it may hold the device's
        // credentials, so it is neither read nor replaced. Nor is one that cannot even be looked at.
        switch (FileSystem::InspectStoreFile(path, why)) {
            case FileSystem::StoreFile::kMissing: break;
            case FileSystem::StoreFile::kFile:
                s_fileUnread = true;
                s_unreadCause = "\"" + path + "\" is there but no key file was given to open it";
                break;
            case FileSystem::StoreFile::kUnreadable:
                s_fileUnread = true;
                s_unreadCause = "\"" + path + "\" " + why;
                break;
        }
        return;
    }
    auto report = [](std::string notice) {
        s_unreadable = true;
        s_readNotice = std::move(notice);
        Debug::LogError(s_readNotice);
    };
    // A store that is there but cannot be read still holds the device's credentials: it is not
    // replaced, and this run's values stay in memory.
    auto keepUnread = [&](const std::string& why, std::string cause) {
        s_fileUnread = true;
        s_unreadCause = std::move(cause);
        report("ProtectedPrefs: \"" + path + "\" " + why +
               "; it is left as it is, and credentials are kept in memory for this run without being written");
    };
    const std::string cannotBeRead = "\"" + path + "\" cannot be read";
    std::vector<uint8_t> file;
    std::string plain;
    std::map<std::string, std::string, std::less<>> values;
    std::string damage;
    switch (FileSystem::ReadStoreFile(path, file, why)) {
        case FileSystem::StoreRead::kMissing: return;
        case FileSystem::StoreRead::kUnreadable: keepUnread(why, cannotBeRead); return;
        // One too large to be the store is not read, and is damaged.
        case FileSystem::StoreRead::kTooLarge: damage = why; break;
        case FileSystem::StoreRead::kRead: break;
    }
    if (damage.empty()) {
        if (!HasStoreForm(file)) {
            damage = file.empty() ? "it is empty" : "it is not in the store's form";
        } else if (!Decrypt(file, plain)) {
            // The key file may have changed. Another key's store set aside would cost the device its
            // identity for good (the next write makes a new store), so it is kept for a run given its key.
            const std::string maybe = "(written under another key, or damaged)";
            keepUnread("does not open with this key " + maybe,
                       "\"" + path + "\" does not open with the key file given " + maybe);
            return;
        } else if (!ParseValues(plain, values)) {
            damage = "it opens with this key but holds no values";
        }
    }
    if (damage.empty()) {
        s_values = std::move(values);
    } else {
        const std::string setAside = FileSystem::SetAside(path, "damaged");
        if (setAside.empty()) {
            keepUnread("is damaged (" + damage + ") and could not be set aside", cannotBeRead);
        } else {
            s_damagedCopy = setAside;
            report("ProtectedPrefs: \"" + path + "\" is damaged (" + damage +
                   "); it reads as empty, and the old file is kept as \"" + setAside + "\"");
        }
    }
    Cleanse(plain);
}

bool Write() {
    if (!s_hasKey) {
        WarnInMemory();
        return false;
    }
    if (s_fileUnread) return false;
    JsonWriter writer;
    writer.BeginObject();
    for (const auto& [key, value] : s_values) {
        writer.Key(key);
        writer.String(value);
    }
    writer.EndObject();
    std::string plain = writer.text();
    std::vector<uint8_t> file;
    const bool encrypted = Encrypt(plain, file);
    Cleanse(plain);
    const std::string path = ProtectedPrefs::FilePath();
    if (!encrypted) {
        Debug::LogError("ProtectedPrefs: could not encrypt the store for \"" + path + "\"");
        return false;
    }
    const std::string folder = FileSystem::GetDirectoryName(path);
    if (!folder.empty() && !FileSystem::CreateDirectory(folder)) {
        Debug::LogError("ProtectedPrefs: could not create " + folder);
        return false;
    }
    if (!FileSystem::WriteAllBytesAtomic(path, file, 0600)) {
        Debug::LogError("ProtectedPrefs: could not write \"" + path + "\"; the value is kept for this run only");
        return false;
    }
    return true;
}

// Reads the key from an open key file into s_key; what is wrong with the file, or null.
const char* ReadKey(int fd) {
    struct stat facts {};
    if (::fstat(fd, &facts) != 0) return "it cannot be examined";
    if (!S_ISREG(facts.st_mode)) return "it is not a regular file";
    if (facts.st_uid != ::geteuid()) return "it belongs to another user";
    if ((facts.st_mode & 077) != 0) return "others may read or write it (it must be mode 0600 or 0400)";
    if (facts.st_size != static_cast<off_t>(ProtectedPrefs::c_keySize)) return "it does not hold exactly 32 bytes";
    size_t done = 0;
    while (done < ProtectedPrefs::c_keySize) {
        const ssize_t n = ::read(fd, s_key.data() + done, ProtectedPrefs::c_keySize - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return "it cannot be read";
        done += static_cast<size_t>(n);
    }
    return nullptr;
}

}  // namespace

bool ProtectedPrefs::UseKeyFile(std::string_view path) {
    std::string refused;
    if (UseKeyFile(path, refused)) return true;
    Debug::LogError("ProtectedPrefs: " + refused + "; credentials are kept in memory for this run");
    return false;
}

bool ProtectedPrefs::UseKeyFile(std::string_view path, std::string& refused) {
    Reset();
    refused.clear();
    const std::string name(path);
    // Opened without waiting: a pipe in the file's place would hold the open up until a writer came,
    // and is refused by what the open file is.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    std::string problem;
    if (fd < 0) {
        problem = std::string("it cannot be opened (") + std::strerror(errno) + ")";
    } else {
        if (const char* wrong = ReadKey(fd)) problem = wrong;
        ::close(fd);
    }
    if (!problem.empty()) {
        OPENSSL_cleanse(s_key.data(), s_key.size());
        refused = "the key file " + QuotedPrintable(name) + " is refused: " + problem;
        s_keyRefused = true;
        return false;
    }
    s_hasKey = true;
    return true;
}

bool ProtectedPrefs::IsPersistent() { return s_hasKey; }

std::string ProtectedPrefs::TakeReadNotice() { return std::exchange(s_readNotice, std::string()); }

std::string ProtectedPrefs::LeftUnreadCause() {
    EnsureLoaded();
    const std::string path = FilePath();
    if (s_keyRefused) return "the key file of \"" + path + "\" was refused";
    return s_fileUnread ? s_unreadCause : std::string();
}

std::string ProtectedPrefs::DamagedCopy() {
    EnsureLoaded();
    return s_damagedCopy;
}

bool ProtectedPrefs::WasUnreadable() {
    EnsureLoaded();
    return s_unreadable;
}

std::string ProtectedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    EnsureLoaded();
    const auto it = s_values.find(key);
    return it != s_values.end() ? it->second : std::string(defaultValue);
}

bool ProtectedPrefs::HasKey(std::string_view key) {
    EnsureLoaded();
    return s_values.find(key) != s_values.end();
}

bool ProtectedPrefs::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    s_values[std::string(key)] = std::string(value);
    return Write();
}

bool ProtectedPrefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    const auto it = s_values.find(key);
    if (it == s_values.end()) return s_hasKey;
    Cleanse(it->second);
    s_values.erase(it);
    return Write();
}

std::string ProtectedPrefs::FilePath() { return FileSystem::Combine(Application::persistentDataPath(), c_fileName); }

void ProtectedPrefs::Reset() {
    for (auto& [key, value] : s_values) Cleanse(value);
    s_values.clear();
    OPENSSL_cleanse(s_key.data(), s_key.size());
    s_hasKey = false;
    s_loaded = false;
    s_warnedInMemory = false;
    s_unreadable = false;
    s_fileUnread = false;
    s_keyRefused = false;
    s_readNotice.clear();
    s_unreadCause.clear();
    s_damagedCopy.clear();
}

}  // namespace QuorvEngine
