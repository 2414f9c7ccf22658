/*
 * Keeps scene state in two shared lists, the current records and the checkpoint set. LogEvent
 * updates the first, PerformCheckpoint copies it over the second, and LoadLastCheckpoint replays
 * the second and rolls the first back to it. Records are matched by id, and LogEvent replaces in
 * place, so it adds no id twice.
 */
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "foundation/util/CallRecorder.h"

using Log = BrimorRuntimeLevelBasedOperationsManager;

namespace {

std::vector<Log::LastCheckpointLog>::iterator FindFirst(std::vector<Log::LastCheckpointLog>& logs, std::string_view id)
{
    return std::find_if(logs.begin(), logs.end(), [id](const Log::LastCheckpointLog& log) { return log.objectID == id; });
}

void EraseFirst(std::vector<Log::LastCheckpointLog>& logs, std::string_view id)
{
    if (const auto found = FindFirst(logs, id); found != logs.end())
        logs.erase(found);
}

}  // namespace

void Log::LastCheckpointLog::RestoreLog() const
{
    if (callback)
        callback(value);
}

void Log::LogEvent(const QuorvEngine::Entity* caller, const LogCallback& callback, int32_t value, std::string_view idOverride)
{
    std::string id(idOverride);
    if (id.empty())
    {
        // With neither an override nor a caller there is no id, and nothing is recorded.
        if (caller == nullptr)
            return;
        // Entities with the same name share one record, the later call replacing the earlier;
        // distinct overrides keep them apart.
        id = caller->name();
    }
    if (const auto found = FindFirst(s_currentEntryValues, id); found != s_currentEntryValues.end())
    {
        found->callback = callback;
        found->value = value;
        return;
    }
    s_currentEntryValues.push_back({std::move(id), value, callback});
}

void Log::TryRemoveEventLogs(const QuorvEngine::Entity* caller)
{
    if (caller == nullptr)
        return;
    EraseFirst(s_currentEntryValues, caller->name());
    EraseFirst(s_checkpointLogEntries, caller->name());
}

void Log::PerformCheckpoint()
{
    s_checkpointLogEntries.clear();
    for (const LastCheckpointLog& log : s_currentEntryValues)
        s_checkpointLogEntries.push_back(log.Clone());
}

// If a record was 1 at the checkpoint and is 0 now, its callback receives 1 and the current value
// returns to 1.
void Log::LoadLastCheckpoint()
{
    CallRecorder::Record("BrimorRuntimeLevelBasedOperationsManager.LoadLastCheckpoint");
    // A callback may log again; replay from a copy so the walk is not disturbed.
    const std::vector<LastCheckpointLog> checkpoint = s_checkpointLogEntries;
    for (const LastCheckpointLog& log : checkpoint)
        log.RestoreLog();
    // Rolling back after the replay also corrects whatever the callbacks logged meanwhile. Walking
    // from the end keeps the remaining indices valid: erasing index 2 of 4 moves only index 3,
    // which has been handled.
    for (size_t i = s_currentEntryValues.size(); i-- > 0;)
    {
        LastCheckpointLog& current = s_currentEntryValues[i];
        const auto saved = std::find_if(s_checkpointLogEntries.rbegin(), s_checkpointLogEntries.rend(),
                                        [&current](const LastCheckpointLog& log) { return log.objectID == current.objectID; });
        if (saved == s_checkpointLogEntries.rend())
        {
            s_currentEntryValues.erase(s_currentEntryValues.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        current.value = saved->value;
        current.callback = saved->callback;
    }
}

void Log::OnLevelUnload()
{
    CallRecorder::Record("BrimorRuntimeLevelBasedOperationsManager.OnLevelUnload");
    s_checkpointLogEntries.clear();
    s_currentEntryValues.clear();
}
