#pragma once

class LoadLevel;

// Moves the game from one level to another. A plain object owned by the game master.
class LevelManager
{
public:
    LevelManager();

    // The level in play, or none.
    LoadLevel* CurrentLoadedLevel() const { return m_currentlyLoadedLevel; }

    // Seconds since a level's bundles were released, counted down from 5 by the game master's frame
    // step; while above 0 the scene-selection screen ignores a scene choice.
    float SecondsFromExitLevel = 0.0f;

    // Set by the level switch once the new level is in, cleared when it is unloaded.
    LoadLevel* m_currentlyLoadedLevel = nullptr;
};
