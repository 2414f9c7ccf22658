#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace PlotloomData {
class MonologueClip;
}

// The audio service: cue sheets, voices, emitters and the master volume. A scene component with a
// single instance, which may be absent. Voices and cue sheets join it with the audio; until then it
// keeps the master volume and notes the requests it is given.
class ZaltAudioManager : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioManager, QuorvEngine::Component)

public:
    static inline ZaltAudioManager* s_audioManager = nullptr;

    // How important a request is; a smaller number is more important.
    enum class ePriorityLevel : int32_t
    {
        High = 0,
        Medium = 1,
        Low = 2,
    };

    // Where the 3D listener sits.
    enum class eCameraMode : int32_t
    {
        Camera = 0,
        Character = 1,
    };

    // One play request, copied into every call, so the service's changes to it never reach the caller.
    struct ZaltPlayParams
    {
        std::string ClipName;  // the cue
        int32_t ClipID = 0;
        std::string cueSheet;
        QuorvEngine::Ref<QuorvEngine::Entity> FollowObject;  // the scene node the sound moves with
        ePriorityLevel Priority = ePriorityLevel::Low;
        float VolumeModifier = 1.0f;
        int32_t LoopCount = 0;  // 0 plays once, n more times, negative until stopped
        float Pitch = 1.0f;
        bool SpatialBlend = false;
        std::string SonvexName;
        float SonvexValue = 0.0f;
        std::string Selector;
        std::string Label;
        const PlotloomData::MonologueClip* AudioClip = nullptr;  // the spoken clip whose subtitle is shown

        ZaltPlayParams() = default;
        ZaltPlayParams(std::string cue, std::string sheet, QuorvEngine::Ref<QuorvEngine::Entity> follow, ePriorityLevel priority,
                       float volume, int32_t loopCount, float pitch, bool spatial, std::string sonvexName, float sonvexValue,
                       std::string selector, std::string label, const PlotloomData::MonologueClip* clip);

        // Empty names, low priority, volume 1, pitch 1, no loop, nothing followed, not spatial, no clip.
        static ZaltPlayParams DefaultPerams() { return ZaltPlayParams(); }
    };

    // Plays the request's cue without handing out a token; a negative start time (milliseconds) counts
    // as 0 and the fade time (seconds) goes to the voice. Voices come with the audio; until then the
    // request is noted.
    void Play(const ZaltPlayParams& playParams, int64_t time, float fadeTime, bool unloadExemption);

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

    // Set by the scene's camera markers with the active story camera.
    eCameraMode cameraMode = eCameraMode::Camera;

    // Moves every playing sound forward by, or to, a time in seconds (a skipped or fast-forwarded
    // story); voices come with the audio, until then the request is noted.
    void AdvanceAllSounds(float seconds);
    void SetTimeAllSounds(float seconds);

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
