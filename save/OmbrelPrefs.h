#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "foundation/data/EditableDataObject.h"

// The preferences store: every player option and small persistent marker of the game as two
// name-keyed tables, texts and numbers, held in memory for the whole run. While the defaults are set
// up the first value written for a key is recorded as its default. The store is written as one JSON
// payload into the save system's preferences file (slot -1) and merged with what that file holds when
// it is read back. Reads and writes reach the live store at any time; onPrefsInitialized tells when
// the stored values are in place. Main thread only.
//
// An object of the class is the stored form: the record the preferences file holds.
class OmbrelPrefs : public DataEditor::EditableDataObject
{
    QUORV_TYPE(OmbrelPrefs, DataEditor::EditableDataObject)

public:
    // The values of a store; keys compare exactly.
    std::map<std::string, float> m_floatValues;
    std::map<std::string, std::string> m_stringValues;

    // The live store; loads merge into it, it is never replaced.
    static OmbrelPrefs m_currentPrefs;
    static inline std::map<std::string, float> s_defaultFloatValues;
    static inline std::map<std::string, std::string> s_defaultStringValues;
    // While false, the first value written under a key becomes its default.
    static inline bool s_defaultsWritten = true;
    // The store differs from what was last handed to the save system.
    static inline bool s_dataChanged = true;
    // The last save request was refused by the save system.
    static inline bool s_failedToSave = false;
    // The stored values are in place.
    static inline bool s_prefsInitialized = false;
    // Raised when the stored values are in place, and after the defaults are restored.
    static inline QuorvEngine::Event<> onPrefsInitialized;

    static float ReadNumber(std::string_view key, float defaultReturn);
    static std::string ReadString(std::string_view key, std::string_view defaultReturn);
    static void WriteNumber(std::string_view key, float value);
    static void WriteString(std::string_view key, std::string_view value);
    // False for an absent key, and (with a warning) for a key that has a recorded default.
    static bool RemoveNumber(std::string_view key);
    static bool RemoveString(std::string_view key);
    static bool HasNumberKey(std::string_view key);
    static bool HasStringKey(std::string_view key);

    // Hands the store to the save system when it changed; a refused request is retried after the
    // save system's running operation ends.
    static void Save();
    static void AttemptSaveIfFailed();
    // Every key back to its recorded default; keys without one go. Raises onPrefsInitialized.
    static void RestoreDefaults();

    // The payload of the preferences file.
    static std::vector<uint8_t> WriteToBuffer();
    // Merges a payload read from the preferences file into the live store; the store becomes ready
    // when the save system reports its loads complete, whatever the bytes held.
    static void ReadFromBuffer(std::span<const uint8_t> bytes);
    static OmbrelPrefs& Reconcile(OmbrelPrefs& existing, const OmbrelPrefs* loaded);

    // The two ways the store becomes ready: its file was read, or its first file was written.
    static void PrefsInitializedOnLoad();
    static void PrefsInitializedOnSave();

    // Back to the start state: an empty store, no defaults, not ready, no subscribers.
    static void ResetForTests();

private:
    static void SaveOnSaveFinished();
    static QuorvEngine::Routine CR_SaveInOneFrame();
    template <class T>
    static void Write(std::map<std::string, T>& values, std::map<std::string, T>& defaults, std::string_view key, const T& value,
                      std::string_view kind, const std::string& valueText);
    template <class T>
    static bool Remove(std::map<std::string, T>& values, const std::map<std::string, T>& defaults, std::string_view key,
                       std::string_view warning);

    // The pending delayed save, run on the game master.
    static inline QuorvEngine::Coroutine m_saveDelayCoroutine;
};
