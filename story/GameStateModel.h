#pragma once

// The live game state. Only the play-time counters are here yet; the story variables, episodes and
// checkpoints, its data-object side and the lock against changes during a save join it with the
// story data.
class GameStateModel
{
public:
    // Seconds of total play time.
    float GetGameTime() const { return m_gameTime; }
    void SetGameTime(float seconds) { m_gameTime = seconds; }
    // Seconds spent inside levels.
    float GetTimeInGame() const { return m_timeInGame; }
    void SetTimeInGame(float seconds) { m_timeInGame = seconds; }

    // Seconds since the last analytics boundary; written directly.
    float m_timeSinceLastBoundary = 0.0f;

private:
    float m_gameTime = 0.0f;
    float m_timeInGame = 0.0f;
};
