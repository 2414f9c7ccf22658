/*
 * Holds the live preferences, records their defaults and turns the store into bytes and back.
 * Writes touch memory and mark the store as changed; Save then asks the save manager for slot -1,
 * and a refusal leaves two event subscriptions that lead back to Save a frame later. On load,
 * ReadFromBuffer parses the bytes, Reconcile merges them into the live tables, and
 * PrefsInitializedOnLoad announces the store as ready once the save manager reports its load. The
 * functions share one store and one set of flags, so the order of calls matters.
 */
#include "save/OmbrelPrefs.h"

#include <fmt/format.h>

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/pbl/ProtoReader.h"
#include "game/master/GameMaster.h"
#include "save/GameDataSaveManager.h"

using CommonTools::Output;
using QuorvEngine::Debug;

QUORV_REGISTER_TYPE(OmbrelPrefs, "OmbrelPrefs", DataEditor::EditableDataObject)
{
    // Only the two value tables are registered; the defaults and the flags are run-time state.
    type.Field("m_floatValues", &OmbrelPrefs::m_floatValues);
    type.Field("m_stringValues", &OmbrelPrefs::m_stringValues);
}

OmbrelPrefs OmbrelPrefs::m_currentPrefs;

namespace {

// Null while there is no game master or it has no save manager, so callers test the result.
GameDataSaveManager* SaveSystem()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_saveManager.get() : nullptr;
}

// An absent key gives the caller's fallback, not the recorded default. The key is copied into a
// std::string because these maps cannot be searched by string_view.
template <class T>
T Find(const std::map<std::string, T>& values, std::string_view key, T defaultReturn)
{
    auto found = values.find(std::string(key));
    return found == values.end() ? defaultReturn : found->second;
}

}  // namespace

template <class T>
void OmbrelPrefs::Write(std::map<std::string, T>& values, std::map<std::string, T>& defaults, std::string_view key, const T& value,
                        std::string_view kind, const std::string& valueText)
{
    // Marked first: even a write that changes nothing is saved again.
    s_dataChanged = true;
    std::string name(key);
    values[name] = value;
    // The order of the tests matters: once s_defaultsWritten is true, emplace is not reached and
    // nothing is recorded. Before that, emplace keeps the first value: writing 0.5 and then 0.8
    // leaves 0.8 live and 0.5 as the default. The warning needs a newly recorded key as well as a
    // store that is already ready.
    if (!s_defaultsWritten && defaults.emplace(name, value).second && s_prefsInitialized)
        Debug::LogWarning(fmt::format("New default {0} value has been set after prefs have initialized. The default value for this entry "
                                      "should be written early to ensure it exists in defaults when needed: {1} = {2}",
                                      kind, name, valueText));
}

template <class T>
bool OmbrelPrefs::Remove(std::map<std::string, T>& values, const std::map<std::string, T>& defaults, std::string_view key,
                         std::string_view warning)
{
    s_dataChanged = true;
    const std::string name(key);
    if (defaults.contains(name))
    {
        Debug::LogWarning(fmt::format("{0}'{1}' because they are default values", warning, name));
        return false;
    }
    return values.erase(name) > 0;
}

float OmbrelPrefs::ReadNumber(std::string_view key, float defaultReturn) { return Find(m_currentPrefs.m_floatValues, key, defaultReturn); }

std::string OmbrelPrefs::ReadString(std::string_view key, std::string_view defaultReturn)
{
    // Converted so that both arguments give Find the same T.
    return Find(m_currentPrefs.m_stringValues, key, std::string(defaultReturn));
}

void OmbrelPrefs::WriteNumber(std::string_view key, float value)
{
    Write(m_currentPrefs.m_floatValues, s_defaultFloatValues, key, value, "float", fmt::format("{0}", value));
}

void OmbrelPrefs::WriteString(std::string_view key, std::string_view value)
{
    Write(m_currentPrefs.m_stringValues, s_defaultStringValues, key, std::string(value), "string", std::string(value));
}

bool OmbrelPrefs::RemoveNumber(std::string_view key)
{
    return Remove(m_currentPrefs.m_floatValues, s_defaultFloatValues, key, "OmbrelPrefs.RemoveNumber: Cannot remove float key pair ");
}

bool OmbrelPrefs::RemoveString(std::string_view key)
{
    return Remove(m_currentPrefs.m_stringValues, s_defaultStringValues, key, "OmbrelPrefs.RemoveString: Cannot remove string key pair ");
}

bool OmbrelPrefs::HasNumberKey(std::string_view key) { return m_currentPrefs.m_floatValues.contains(std::string(key)); }

bool OmbrelPrefs::HasStringKey(std::string_view key) { return m_currentPrefs.m_stringValues.contains(std::string(key)); }

void OmbrelPrefs::Save()
{
    if (!s_dataChanged)
        return;
    GameDataSaveManager* saves = SaveSystem();
    if (saves == nullptr)
    {
        Debug::LogError("OmbrelPrefs can't save because gamemaster or savemanager is null");
        return;
    }
    // Drops what an earlier refusal left, so repeated refusals do not pile up subscriptions.
    saves->onSaveOperationsComplete.Unsubscribe(&OmbrelPrefs::SaveOnSaveFinished);
    saves->onGameDataLoaded.Unsubscribe(&OmbrelPrefs::SaveOnSaveFinished);
    if (saves->SaveToSlot(-1))
    {
        s_dataChanged = false;
        return;
    }
    // s_dataChanged stays true on this path, so the retry gets past the test at the top of Save.
    s_failedToSave = true;
    saves->onSaveOperationsComplete.Subscribe(&OmbrelPrefs::SaveOnSaveFinished);
    saves->onGameDataLoaded.Subscribe(&OmbrelPrefs::SaveOnSaveFinished);
}

void OmbrelPrefs::SaveOnSaveFinished()
{
    s_failedToSave = false;
    GameDataSaveManager* saves = SaveSystem();
    GameMaster* master = GameMaster::Instance();
    if (saves == nullptr || master == nullptr)
        return;
    saves->onSaveOperationsComplete.Unsubscribe(&OmbrelPrefs::SaveOnSaveFinished);
    saves->onGameDataLoaded.Unsubscribe(&OmbrelPrefs::SaveOnSaveFinished);
    // A delayed save that is still waiting is replaced, so only one is pending at a time.
    if (m_saveDelayCoroutine)
        master->StopCoroutine(m_saveDelayCoroutine);
    m_saveDelayCoroutine = master->StartCoroutine(CR_SaveInOneFrame());
}

QuorvEngine::Routine OmbrelPrefs::CR_SaveInOneFrame()
{
    // Puts the save off to the end of the next frame, by when the save manager has left the event
    // that led here.
    co_await QuorvEngine::NextFrame{};
    co_await QuorvEngine::WaitForEndOfFrame{};
    // Forgotten before Save, so a later SaveOnSaveFinished does not try to stop a routine that has
    // already done its work.
    m_saveDelayCoroutine = {};
    Save();
}

void OmbrelPrefs::AttemptSaveIfFailed()
{
    if (!s_failedToSave)
        return;
    // Cleared first, because Save sets it again when the request is refused once more.
    s_failedToSave = false;
    Save();
}

void OmbrelPrefs::RestoreDefaults()
{
    if (!s_prefsInitialized)
    {
        Debug::LogError("Cannot call RestoreDefaults() on OmbrelPrefs if the OmbrelPrefs system has not yet initialized.");
        return;
    }
    s_dataChanged = true;
    auto restore = [](auto& values, const auto& defaults) {
        // The loop has no step of its own: erase already returns the next entry, and only the
        // branch that keeps an entry moves on. Walking the live table is enough, since Write
        // stores a value there before recording its default and Remove refuses such keys. With a
        // default of 0.5, a live 0.8 goes back to 0.5, and a key without a default disappears.
        for (auto entry = values.begin(); entry != values.end();)
        {
            auto recorded = defaults.find(entry->first);
            if (recorded == defaults.end())
                entry = values.erase(entry);
            else
            {
                entry->second = recorded->second;
                ++entry;
            }
        }
    };
    restore(m_currentPrefs.m_stringValues, s_defaultStringValues);
    restore(m_currentPrefs.m_floatValues, s_defaultFloatValues);
    // The same event as for a finished load, so subscribers run again after a restore.
    onPrefsInitialized.Invoke();
}

std::vector<uint8_t> OmbrelPrefs::WriteToBuffer()
{
    // The store keeps its id from its first save on.
    if (m_currentPrefs.uniqueId.empty())
        m_currentPrefs.GenerateUniqueId();
    // The form escapes every character outside printable ASCII, so the text is its own bytes.
    const std::string text = DataEditor::JsonSerializer::SerializeObject(m_currentPrefs, DataEditor::JsonFormat::kStreamlined);
    return std::vector<uint8_t>(text.begin(), text.end());
}

void OmbrelPrefs::ReadFromBuffer(std::span<const uint8_t> bytes)
{
    // Stays null for empty or unreadable bytes; Reconcile then logs an error and leaves the live
    // values alone. Bytes that do not validate as the binary form are tried as JSON text.
    std::unique_ptr<OmbrelPrefs> loaded;
    if (bytes.empty())
        Output::ErrorMsg("OmbrelPrefs.ReadFromBuffer: the preferences data is missing");
    else if (ProtoBufLike::ProtoReader::ValidatePBLData(bytes))
        loaded = ProtoBufLike::PBLDeserializer::DeserializeFromBytes<OmbrelPrefs>(bytes);
    else
    {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        loaded = DataEditor::JsonSerializer::DeserializeJsonObject<OmbrelPrefs>(text);
        if (loaded == nullptr)
            Output::ErrorMsg("OmbrelPrefs.ReadFromBuffer: the preferences could not be read from: " + std::string(text));
    }
    Reconcile(m_currentPrefs, loaded.get());
    CallRecorder::Record("OmbrelPrefs.ReadFromBuffer");
    Debug::Log("=================================================Loaded Prefs");
    if (GameDataSaveManager* saves = SaveSystem())
        saves->onGameDataLoaded.Subscribe(&OmbrelPrefs::PrefsInitializedOnLoad);
}

OmbrelPrefs& OmbrelPrefs::Reconcile(OmbrelPrefs& existing, const OmbrelPrefs* loaded)
{
    // Set even when nothing was read, so the next Save writes the store out.
    s_dataChanged = true;
    if (loaded == nullptr)
    {
        Output::ErrorMsg("OmbrelPrefs.Reconcile: Cannot reconcile the two models: nothing was read");
        return existing;
    }
    // Loaded values win and keys known only to the live store stay: {a: 1, b: 2} merged with {b:
    // 5, c: 7} gives {a: 1, b: 5, c: 7}. Going past Write keeps loaded values from being recorded
    // as defaults.
    for (const auto& [key, value] : loaded->m_floatValues)
        existing.m_floatValues[key] = value;
    for (const auto& [key, value] : loaded->m_stringValues)
        existing.m_stringValues[key] = value;
    return existing;
}

void OmbrelPrefs::PrefsInitializedOnLoad()
{
    CallRecorder::Record("OmbrelPrefs.PrefsInitializedOnLoad");
    Debug::Log("=================================================PrefsInitializedOnLoad");
    if (GameDataSaveManager* saves = SaveSystem())
        saves->onGameDataLoaded.Unsubscribe(&OmbrelPrefs::PrefsInitializedOnLoad);
    // Set before the event, so a subscriber may already call RestoreDefaults.
    s_prefsInitialized = true;
    onPrefsInitialized.Invoke();
}

void OmbrelPrefs::PrefsInitializedOnSave()
{
    CallRecorder::Record("OmbrelPrefs.PrefsInitializedOnSave");
    if (GameDataSaveManager* saves = SaveSystem())
    {
        saves->onSaveOperationsComplete.Unsubscribe(&OmbrelPrefs::PrefsInitializedOnSave);
        // The callback is taken out before it is called, so it runs once, and one that it sets
        // itself is kept. It runs before the store is marked ready below.
        if (saves->notifyWhenSystemReady)
            std::exchange(saves->notifyWhenSystemReady, nullptr)();
    }
    s_prefsInitialized = true;
    onPrefsInitialized.Invoke();
}

void OmbrelPrefs::ResetForTests()
{
    m_currentPrefs.m_floatValues.clear();
    m_currentPrefs.m_stringValues.clear();
    m_currentPrefs.uniqueId.clear();
    s_defaultFloatValues.clear();
    s_defaultStringValues.clear();
    // Writes record no defaults in this state; a test that needs defaults has to set this to false
    // first.
    s_defaultsWritten = true;
    s_dataChanged = true;
    s_failedToSave = false;
    s_prefsInitialized = false;
    m_saveDelayCoroutine = {};
    onPrefsInitialized.Clear();
}
