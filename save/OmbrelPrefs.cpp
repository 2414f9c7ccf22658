#include "save/OmbrelPrefs.h"

#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"

using QuorvEngine::Debug;
using QuorvEngine::PlayerPrefs;

QUORV_REGISTER_TYPE(OmbrelPrefs, "OmbrelPrefs", DataEditor::EditableDataObject)
{
    type.Field("m_floatValues", &OmbrelPrefs::m_floatValues);
    type.Field("m_stringValues", &OmbrelPrefs::m_stringValues);
}

float OmbrelPrefs::ReadNumber(std::string_view key, float defaultReturn)
{
    if (!s_prefsInitialized)
    {
        Debug::LogError("OmbrelPrefs.ReadNumber: Cannot read number, prefs have not been initialized");
        return defaultReturn;
    }
    auto found = s_numbers.find(std::string(key));
    return found == s_numbers.end() ? defaultReturn : found->second;
}

std::string OmbrelPrefs::ReadString(std::string_view key, std::string_view defaultValue)
{
    if (!s_prefsInitialized)
    {
        Debug::LogError("OmbrelPrefs.ReadString: Cannot read string, prefs have not been initialized");
        return std::string(defaultValue);
    }
    auto found = s_strings.find(std::string(key));
    return found == s_strings.end() ? std::string(defaultValue) : found->second;
}

void OmbrelPrefs::WriteNumber(std::string_view key, float value)
{
    if (!s_prefsInitialized)
    {
        Debug::LogError("OmbrelPrefs.WriteNumber: Cannot write number, prefs have not been initialized");
        return;
    }
    s_numbers[std::string(key)] = value;
    s_changed = true;
}

void OmbrelPrefs::WriteString(std::string_view key, std::string_view value)
{
    if (!s_prefsInitialized)
    {
        Debug::LogError("OmbrelPrefs.WriteString: Cannot write string, prefs have not been initialized");
        return;
    }
    std::string name(key);
    if (!s_defaultsWritten && s_stringDefaults.emplace(name, std::string(value)).second)
        Debug::LogWarning(
            "New default string value has been set after prefs have initialized. The default value for this entry "
            "should be written early to ensure it exists in defaults when needed: " +
            name + " = " + std::string(value));
    s_strings[name] = std::string(value);
    s_changed = true;
}

void OmbrelPrefs::Save()
{
    if (!s_changed)
        return;
    // The save manager is not there yet; the game master stands for "the game is running".
    if (GameMaster::Instance() == nullptr)
    {
        Debug::LogError("OmbrelPrefs can't save because gamemaster or savemanager is null");
        return;
    }
    for (const auto& [key, value] : s_numbers)
        PlayerPrefs::SetFloat(key, value);
    for (const auto& [key, value] : s_strings)
        PlayerPrefs::SetString(key, value);
    if (PlayerPrefs::Save())
        s_changed = false;
}

void OmbrelPrefs::PrefsInitializedOnLoad()
{
    Debug::Log("=================================================PrefsInitializedOnLoad");
    s_prefsInitialized = true;
    onPrefsInitialized.Invoke();
}

void OmbrelPrefs::ResetForTests()
{
    s_prefsInitialized = false;
    s_defaultsWritten = false;
    onPrefsInitialized.Clear();
    s_numbers.clear();
    s_strings.clear();
    s_stringDefaults.clear();
    s_changed = false;
}
