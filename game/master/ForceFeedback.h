#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Game-pad rumble with two motors (left and right). The service keeps a list of rumble events, each
// with a strength per motor, an optional fade-in and fade-out, an optional on-off pulse and an optional
// continuous mode, advances them with the frame time and hands the summed strengths to the platform.
// The class is abstract: a platform with rumbling pads derives from it and supplies the platform
// operations. The game itself has none, so the game master's rumble manager stays empty and every
// caller tests for it first.
class ForceFeedback
{
public:
    // One rumble. All times are seconds, strengths 0..1.
    class RumbleEvent
    {
    public:
        // duration 0 or less, or continuous: holds until cleared. A fade-in starts the event at
        // strength 0 and brings it to the given strengths; a fade-out follows the duration.
        RumbleEvent(float duration, float leftStrength, float rightStrength, float fadeOutDuration, float fadeInDuration,
                    bool pulse, float pulsePauseDuration, float pulseDuration, bool continuous);

        // Ends the event with a fade of fadeDuration from its current strengths.
        void StartFadeOut(float fadeDuration);

        // Flags.
        bool PulseActive = false;  // the pulse is in its on phase
        bool Pulse = false;
        bool Continuous = false;
        bool FadeOut = false;
        bool FadeIn = false;
        // Times left.
        float Time = 0.0f;
        float TimePulse = 0.0f;
        float TimeFadeIn = 0.0f;
        float TimeFadeOut = 0.0f;
        // Settings.
        float Duration = 0.0f;
        float PulseDuration = 0.0f;
        float FadeOutDuration = 0.0f;
        float FadeInDuration = 0.0f;
        float PulsePauseDuration = 0.0f;
        // Strengths: current, the targets of a fade-in, the start of a fade-out.
        float StrengthL = 0.0f;
        float StrengthR = 0.0f;
        float OriginalStrengthL = 0.0f;
        float OriginalStrengthR = 0.0f;
        float StartFadeStrL = 0.0f;
        float StartFadeStrR = 0.0f;
    };

    virtual ~ForceFeedback() = default;

    // Does nothing while disabled; otherwise clamps both strengths to 0..1 and appends the event.
    void CreateRumble(float duration, float leftStrength, float rightStrength, float fadeOutDuration, float fadeInDuration,
                      bool pulse, float pulsePauseDuration, float pulseDuration, bool continuous);
    // With a time of 0 or less, stops every rumble at once; otherwise every event fades out over it.
    void ClearAllRumbles(float fadeOutTime);
    // Free roam starts: every event that is not continuous fades out over a second.
    void OnEnterFreeroam();
    // Subtracts event i's strengths from the sums, tells the platform to stop it and removes it.
    void StopAndRemove(size_t i);
    // Advances the events by dt seconds, the last one first; nothing while paused.
    void Update(float dt);

    // While disabled no event is created; disabling clears every rumble at once.
    bool Disable() const { return m_disable; }
    void SetDisable(bool disable);
    // While paused Update does nothing; pausing stops every rumble on the platform.
    bool PauseRumbles() const { return m_pause; }
    void SetPauseRumbles(bool pause);

    const std::vector<RumbleEvent>& Rumbles() const { return m_Rumbles; }
    float currLeftStrength() const { return m_currLeftStrength; }
    float currRightStrength() const { return m_currRightStrength; }

protected:
    // The platform operations, in the order a platform service declares them.
    virtual void UpdateRumble(RumbleEvent& rumble, float currL, float currR) = 0;
    virtual void UpdatePulseRumble(RumbleEvent& rumble, float currL, float currR) = 0;
    virtual void PlatformUpdate() = 0;
    virtual void StopAllRumbles() = 0;
    virtual void StopRumble(RumbleEvent& rumble, float currL, float currR) = 0;
    virtual void ControllerChanged(uint64_t controllerID) = 0;

private:
    void UpdateEvent(size_t i, float dt);
    // Sets an event's strengths, moving the sums with them while the event counts towards them.
    void SetStrengths(RumbleEvent& rumble, float left, float right);
    void AddToSums(const RumbleEvent& rumble);
    void SubtractFromSums(const RumbleEvent& rumble);

    std::vector<RumbleEvent> m_Rumbles;
    bool m_pause = false;
    bool m_disable = false;
    float m_currLeftStrength = 0.0f;
    float m_currRightStrength = 0.0f;
};
