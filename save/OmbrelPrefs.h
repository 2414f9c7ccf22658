#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/events/Event.h"
#include "foundation/data/EditableDataObject.h"

// The preferences store: string and number values by key, with the first string written for a key
// before the defaults are sealed recorded as that key's default. Reads and writes are refused until
// the preferences data is available (s_prefsInitialized).
//
// For now the values live in memory and Save hands them to the platform's key-value store; the save
// system's preferences file replaces that once it exists.
//
// An object of the class is the stored form of the preferences: the record the preferences file
// holds, with the number and string values by key.
class OmbrelPrefs : public DataEditor::EditableDataObject
{
    QUORV_TYPE(OmbrelPrefs, DataEditor::EditableDataObject)

public:
    // The stored values of a preferences record.
    std::map<std::string, float> m_floatValues;
    std::map<std::string, std::string> m_stringValues;

    // True once the preferences data is available; until then reads give their default and writes
    // store nothing.
    static inline bool s_prefsInitialized = false;
    // Set once every default has been written; later first writes of a key record no default.
    static inline bool s_defaultsWritten = false;
    // Raised when the preferences data becomes available.
    static inline QuorvEngine::Event<> onPrefsInitialized;

    static float ReadNumber(std::string_view key, float defaultReturn);
    static std::string ReadString(std::string_view key, std::string_view defaultValue);
    static void WriteNumber(std::string_view key, float value);
    static void WriteString(std::string_view key, std::string_view value);
    // Persists the values when they changed since the last save.
    static void Save();
    // The stored values are in place: from now on reads and writes reach them, and
    // onPrefsInitialized tells everyone waiting for them.
    static void PrefsInitializedOnLoad();

    // Back to the start state: nothing stored, not initialised, no subscribers.
    static void ResetForTests();

private:
    static inline std::unordered_map<std::string, float> s_numbers;
    static inline std::unordered_map<std::string, std::string> s_strings;
    static inline std::unordered_map<std::string, std::string> s_stringDefaults;
    static inline bool s_changed = false;
};
