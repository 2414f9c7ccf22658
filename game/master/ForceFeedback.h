#pragma once

// Game-pad rumble with two motors. The game has no concrete service (the game master's rumble
// manager stays empty), so a platform that has one derives from this class and supplies the
// platform operations.
class ForceFeedback
{
public:
    virtual ~ForceFeedback() = default;

    // Advances the rumble events by dt seconds.
    void Update(float dt);
    // With a time of 0 or less, stops every rumble at once.
    void ClearAllRumbles(float fadeOutTime);

protected:
    virtual void PlatformUpdate() {}
    virtual void StopAllRumbles() {}

    float m_currLeftStrength = 0.0f;
    float m_currRightStrength = 0.0f;
};
