#pragma once

#include "engine/core/Component.h"

// The audio service: cue sheets, voices, emitters and the master volume. A scene component with a
// single instance, which may be absent. Voices and cue sheets join it with the audio; until then it
// keeps the master volume and notes the requests it is given.
class ZaltAudioManager : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioManager, QuorvEngine::Component)

public:
    static inline ZaltAudioManager* s_audioManager = nullptr;

    // Nothing when already paused; pauses every active voice (exempt ones only when asked) and, when
    // asked, sounds started later.
    void PauseAllSounds(bool PauseExemptList, bool pauseNewPlayedSounds);
    // Unpauses every active voice and clears the paused and pause-new-sounds flags.
    void UnpauseAllSounds();
    // Stops and frees every voice that is not exempt (with clearExempt the exempt list is emptied first,
    // so every voice goes) and refuses new sounds until startAllSounds.
    void StopAllSounds(bool clearExempt);
    // Lifts the block on new sounds.
    void startAllSounds();
    // Forgets the main character's listener transform.
    void unregisterListenerTransform();
    bool soundsBlocked() const { return m_soundsBlocked; }

    // Restarts the ambience at a story time in seconds.
    void RestartAmbienceAtTime(float time);

    float masterVolume() const { return m_masterVolume; }
    // Stores the master volume and re-applies the music, voice and effect volumes.
    void SetMasterVolume(float volume);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float m_masterVolume = 1.0f;
    bool m_soundsBlocked = false;
};
