#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/util/LiveCallback.h"

namespace QuorvEngine {
class Entity;
}

// The log of scene state that the saved game does not describe (a light toggled, a material swapped,
// a graffiti painted): each component records its current state with a callback that re-applies one.
// The records are copied at every checkpoint and replayed when the player restarts from it without
// reloading the level. Shared state only; emptied on every level unload.
class BrimorRuntimeLevelBasedOperationsManager
{
public:
    // Re-applies a state on its component; skipped once the component is gone.
    using LogCallback = LiveCallback<int32_t>;

    // One record: whose state, the state, and how to put it back.
    struct LastCheckpointLog
    {
        std::string objectID;
        int32_t value = 0;
        LogCallback callback;

        // A copy bound to the same component and method.
        LastCheckpointLog Clone() const { return *this; }
        // Re-applies the value when a callback is set.
        void RestoreLog() const;
    };

    // Records the caller's state under the override, else under the caller's node name; a second
    // record of one id replaces the value and callback of the first.
    static void LogEvent(const QuorvEngine::Entity* caller, const LogCallback& callback, int32_t value, std::string_view idOverride = {});
    // Forgets the records under the caller's node name (not those under an override).
    static void TryRemoveEventLogs(const QuorvEngine::Entity* caller);
    // The current records become the checkpoint set.
    static void PerformCheckpoint();
    // Replays the checkpoint set, then rolls the current records back to it: a record made after the
    // checkpoint is forgotten.
    static void LoadLastCheckpoint();
    // Empties the checkpoint log and the current-value log.
    static void OnLevelUnload();

    static inline std::vector<LastCheckpointLog> s_currentEntryValues;
    static inline std::vector<LastCheckpointLog> s_checkpointLogEntries;
};
