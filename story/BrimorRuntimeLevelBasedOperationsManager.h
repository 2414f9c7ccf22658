#pragma once

// The log of level-bound operations, kept per checkpoint so that a restart can replay them.
class BrimorRuntimeLevelBasedOperationsManager
{
public:
    // Empties the checkpoint log and the current-value log.
    static void OnLevelUnload();
    // Replays the checkpoint log and rolls the current-value log back to it.
    static void LoadLastCheckpoint();
};
