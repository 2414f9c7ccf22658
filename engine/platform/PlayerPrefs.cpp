/*
 * Keeps typed preferences in one in-memory map, read from a JSON file on first use and written
 * back only by Save. Getters and setters load the store themselves, so callers need no Load of
 * their own; a change marks the store dirty, and Save then writes the whole map. Load also decides
 * whether saving is possible: a file that cannot be read, or a damaged one that cannot be set
 * aside, blocks writing until a later Load or Reset. The state is static and has no lock.
 */
#include "engine/platform/PlayerPrefs.h"

#include <fmt/format.h>
#include <simdjson.h>

#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonWriter.h"

namespace QuorvEngine {

namespace {

using Value = std::variant<int32_t, float, std::string>;

// Ordered, so the file's member order is stable from one save to the next.
std::map<std::string, Value, std::less<>> s_values;
// Set after a failed read too, so the file is tried once and not on each access.
bool s_loaded = false;
// Set by a change since the last load or successful save; changing a value and then changing it
// back leaves it set.
bool s_dirty = false;
// While this is set the file is neither read nor written, and Save reports success.
bool s_inMemoryOnly = false;
// The file was there but could not be read: it is left as it is, and nothing is written over it.
bool s_fileUnread = false;
// The path as it was at load. Save writes there even if the persistent folder has been changed
// since, so values read from one folder do not land in another.
std::string s_loadedFrom;
std::string s_readNotice;
// Where the last read set a damaged file aside; empty when it did not.
std::string s_damagedCopy;

void EnsureLoaded() {
    if (!s_loaded) PlayerPrefs::Load();
}

// Null for a missing key and also for one held with another type: after SetInt("a", 1),
// GetFloat("a", 2.5f) gives 2.5. The pointer leads into the map, so callers copy the value at
// once.
template <typename T>
const T* Find(std::string_view key) {
    EnsureLoaded();
    const auto it = s_values.find(key);
    if (it == s_values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

void Set(std::string_view key, Value value) {
    EnsureLoaded();
    const auto it = s_values.find(key);
    if (it != s_values.end()) {
        // Variants holding different types compare unequal, so setting a key with a new type
        // replaces the old value. An equal value leaves the store clean and spares a write.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        s_values.emplace(std::string(key), std::move(value));
    }
    s_dirty = true;
}

// One pass for each type, since the group is what tells Parse the type again: a = 1 and b = "x"
// give a under "ints", an empty "floats" and b under "strings".
std::string Serialize() {
    JsonWriter writer(true);
    writer.BeginObject();
    writer.Key("ints");
    writer.BeginObject();
    for (const auto& [key, value] : s_values) {
        if (const auto* v = std::get_if<int32_t>(&value)) {
            writer.Key(key);
            writer.Int(*v);
        }
    }
    writer.EndObject();
    writer.Key("floats");
    writer.BeginObject();
    for (const auto& [key, value] : s_values) {
        if (const auto* v = std::get_if<float>(&value)) {
            writer.Key(key);
            writer.Double(static_cast<double>(*v));
        }
    }
    writer.EndObject();
    writer.Key("strings");
    writer.BeginObject();
    for (const auto& [key, value] : s_values) {
        if (const auto* v = std::get_if<std::string>(&value)) {
            writer.Key(key);
            writer.String(*v);
        }
    }
    writer.EndObject();
    writer.EndObject();
    std::string text = writer.text();
    text.push_back('\n');
    return text;
}

// Fills `values` from the file's text; an error text when the file is not a store.
std::string Parse(const std::string& text, std::map<std::string, Value, std::less<>>& values) {
    // The parser owns the parsed document that root, the keys and the string views point into, so
    // it must outlive the loops; the map receives copies.
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    if (auto error = parser.parse(text).get(root)) return simdjson::error_message(error);
    for (const auto field : root) {
        simdjson::dom::object group;
        // Checked before the name, so a member with an unknown name must be an object too.
        if (field.value.get(group)) return fmt::format("\"{}\" is not an object", std::string_view(field.key));
        const bool isInts = field.key == "ints";
        const bool isFloats = field.key == "floats";
        const bool isStrings = field.key == "strings";
        if (!isInts && !isFloats && !isStrings) continue;  // a later version's group: ignore it
        for (const auto entry : group) {
            std::string key(entry.key);
            if (isInts) {
                // Read as 64 bits first, so that 2147483648 is reported instead of wrapping to a
                // negative number.
                int64_t v = 0;
                if (entry.value.get_int64().get(v) || v < std::numeric_limits<int32_t>::min() ||
                    v > std::numeric_limits<int32_t>::max()) {
                    return fmt::format("integer \"{}\" is not a 32-bit integer", key);
                }
                values[key] = static_cast<int32_t>(v);
            } else if (isFloats) {
                double v = 0;
                // Whole numbers are accepted here as well: 3 is read as 3.0.
                if (entry.value.get_double().get(v)) return fmt::format("float \"{}\" is not a number", key);
                values[key] = static_cast<float>(v);
            } else {
                std::string_view v;
                if (entry.value.get_string().get(v)) return fmt::format("text \"{}\" is not a string", key);
                values[key] = std::string(v);
            }
        }
    }
    return {};
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Set(key, value); }

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    const int32_t* v = Find<int32_t>(key);
    return v != nullptr ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v != nullptr ? *v : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v != nullptr ? *v : std::string(defaultValue);
}

// True whatever the type, so a getter of another type can still give its default.
bool PlayerPrefs::HasKey(std::string_view key) {
    EnsureLoaded();
    return s_values.find(key) != s_values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    const auto it = s_values.find(key);
    if (it == s_values.end()) return;
    s_values.erase(it);
    s_dirty = true;
}

void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    if (s_values.empty()) return;
    s_values.clear();
    s_dirty = true;
}

bool PlayerPrefs::Save() {
    EnsureLoaded();
    // Tested before the unread flag: with nothing changed there is nothing to lose, so Save
    // succeeds even when the file was left unread.
    if (s_inMemoryOnly || !s_dirty) return true;
    if (s_fileUnread) return false;
    const std::string folder = FileSystem::GetDirectoryName(s_loadedFrom);
    if (!folder.empty() && !FileSystem::CreateDirectory(folder)) {
        Debug::LogError("PlayerPrefs.Save: could not create " + folder);
        return false;
    }
    const std::string text = Serialize();
    if (!FileSystem::WriteAllBytesAtomic(
            s_loadedFrom, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
        Debug::LogError("PlayerPrefs.Save: could not write " + s_loadedFrom);
        return false;
    }
    // Cleared only after the write succeeded, so a failed Save can be tried again.
    s_dirty = false;
    return true;
}

// Starts from an empty store, so calling it again discards unsaved changes.
void PlayerPrefs::Load() {
    s_values.clear();
    s_dirty = false;
    s_loaded = true;
    s_fileUnread = false;
    s_damagedCopy.clear();
    if (s_inMemoryOnly) return;
    s_loadedFrom = FilePath();

    auto keepUnread = [](const std::string& why) {
        s_fileUnread = true;
        s_readNotice = fmt::format("PlayerPrefs.Load: {} {}; it is left as it is, and the preferences are kept in "
                                   "memory for this run without being saved",
                                   s_loadedFrom, why);
        Debug::LogError(s_readNotice);
    };
    std::string why;
    std::vector<uint8_t> bytes;
    std::string problem;
    // Filled apart from the store and moved in only when the whole file parsed, so a damaged file
    // never leaves half of its entries behind.
    std::map<std::string, Value, std::less<>> values;
    // A missing file is an ordinary empty store without a notice. One that is too large is treated
    // like a parse error and set aside, while an unreadable one stays in place.
    switch (FileSystem::ReadStoreFile(s_loadedFrom, bytes, why)) {
        case FileSystem::StoreRead::kMissing: return;
        case FileSystem::StoreRead::kUnreadable: keepUnread(why); return;
        case FileSystem::StoreRead::kTooLarge: problem = why; break;
        case FileSystem::StoreRead::kRead: problem = Parse(FileSystem::TextOf(bytes), values); break;
    }
    if (problem.empty()) {
        s_values = std::move(values);
        return;
    }
    // Kept for inspection instead of being overwritten on the next save, beside any earlier copy.
    const std::string setAside = FileSystem::SetAside(s_loadedFrom, "damaged");
    // With no copy set aside, a later save would overwrite the only one, so the file is treated as
    // unread.
    if (setAside.empty()) {
        keepUnread("is damaged (" + problem + ") and could not be set aside");
        return;
    }
    s_damagedCopy = setAside;
    s_readNotice = fmt::format("PlayerPrefs.Load: {} is damaged ({}); starting with an empty store, the old file is "
                               "kept as {}",
                               s_loadedFrom, problem, setAside);
    Debug::LogError(s_readNotice);
}

std::string PlayerPrefs::TakeReadNotice() { return std::exchange(s_readNotice, std::string()); }

bool PlayerPrefs::WasLeftUnread() {
    EnsureLoaded();
    return s_fileUnread;
}

std::string PlayerPrefs::DamagedCopy() {
    EnsureLoaded();
    return s_damagedCopy;
}

// Empties the store in both directions without saving. Switching on marks it loaded, so no read
// follows; switching off marks it not loaded, so the next access reads the file.
void PlayerPrefs::SetInMemoryOnly(bool inMemoryOnly) {
    s_inMemoryOnly = inMemoryOnly;
    s_values.clear();
    s_dirty = false;
    s_loaded = inMemoryOnly;
}

std::string PlayerPrefs::FilePath() { return FileSystem::Combine(Application::persistentDataPath(), c_fileName); }

// Unlike Load, this also drops a notice not yet taken and leaves memory-only mode; the file itself
// is not touched.
void PlayerPrefs::Reset() {
    s_values.clear();
    s_loaded = false;
    s_dirty = false;
    s_inMemoryOnly = false;
    s_fileUnread = false;
    s_loadedFrom.clear();
    s_readNotice.clear();
    s_damagedCopy.clear();
}

}  // namespace QuorvEngine
