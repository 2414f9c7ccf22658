#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QuorvEngine {

// The platform's small key-value store (integers, floats, texts), kept as "playerprefs.json" in the
// persistent data folder. Read on first use; changes stay in memory until Save. A key holds one
// value of one kind: setting it with another kind replaces it, and reading it as another kind gives
// the default. Main thread only.
class PlayerPrefs {
public:
    static constexpr const char* c_fileName = "playerprefs.json";

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store (atomically) to the file it was read from, when it has unsaved changes;
    // false when that failed.
    static bool Save();

    // Re-reads the store from the persistent folder, dropping unsaved changes. A missing file gives an
    // empty store; a damaged one is logged, set aside as "playerprefs.json.damaged" and replaced by
    // an empty store.
    static void Load();

    // Keeps the store purely in memory (never read or written); for tests and tools.
    static void SetInMemoryOnly(bool inMemoryOnly);

    // The file the store is read from and saved to.
    static std::string FilePath();

    // Forgets everything in memory (the next use reads the file again) and leaves in-memory mode.
    static void Reset();
};

}  // namespace QuorvEngine
