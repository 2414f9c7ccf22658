#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/FileSystem.h"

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
    // false when that failed, or when that file could not be read and so is not written over.
    static bool Save();

    // Re-reads the store from the persistent folder, dropping unsaved changes. A missing file gives an
    // empty store. A damaged one (not a store, or larger than c_maxFileBytes) is logged, set aside as
    // "playerprefs.json.damaged" (or .damaged.2 and on: no earlier copy is replaced) and replaced by an
    // empty store. One that is there but cannot be read (no permission, a folder or a link that leads
    // to no file in its place) is not damage: it is logged and left as it is, and the store lives in
    // memory for the run, Save writing nothing.
    static void Load();
    static constexpr size_t c_maxFileBytes = FileSystem::c_maxStoreBytes;

    // What the last read found wrong with the file, given once (then empty): the game says it in its
    // own log, which runs while the engine's is off. Empty when the read found nothing to say.
    static std::string TakeReadNotice();
    // Whether the file was there and was not read (see Load): what it holds is still the player's, and
    // nothing is saved over it in this run.
    static bool WasLeftUnread();
    // The name the last read set the damaged file aside under, or "" when it found none to set aside.
    static std::string DamagedCopy();

    // Keeps the store purely in memory (never read or written); for tests and tools.
    static void SetInMemoryOnly(bool inMemoryOnly);

    // The file the store is read from and saved to.
    static std::string FilePath();

    // Forgets everything in memory (the next use reads the file again) and leaves in-memory mode.
    static void Reset();
};

}  // namespace QuorvEngine
