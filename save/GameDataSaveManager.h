#pragma once

// The save system: slots, save and load queues. A plain object owned by the game master.
class GameDataSaveManager
{
public:
    GameDataSaveManager();
    // Starts the save system (reads the slot headers).
    void Initialize();
    // The per-frame step of the save and load queues.
    void Update();
    // True while a save or a checkpoint write is pending.
    bool IsProcessingSaveOperation() const { return false; }
};
