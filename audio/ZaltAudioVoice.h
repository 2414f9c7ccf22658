#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/ZaltAudioManager.h"

// One pooled playback slot of the audio service: bound to one cue at a time, with its play status,
// start ramp and fades, stepped by the service once a frame. Operations that change a playing sound
// take the caller's token id and do nothing once that id is stale. Playback itself is kept here as a
// play time that runs from the start offset and ends at the cue's length.
class ZaltAudioVoice
{
public:
    enum class ePlayStatus : int32_t
    {
        kWaiting = 0,
        kStarting = 1,
        kPlaying = 2,
        kPaused = 3,
        kStopping = 4,
    };

    // Frames of the start ramp, and the fade-factor drop per frame of the kill fade.
    static constexpr int32_t m_Frame = 3;
    static constexpr float AMT_FADE_PER_FRAME_FOR_KILL = 0.3f;
    // The process-wide token-id counter; 0 is never handed out.
    static inline uint32_t s_instanceToken = 0;

    ZaltAudioVoice();

    // True without a voice, or once its playback stopped or ended (the voice is then marked stopping).
    static bool isDonePlaying(ZaltAudioVoice* voice);

    // Back to idle: id 0, no cue, full fade factor.
    void Init();
    uint32_t newToken();
    // With the current id: starts the bound cue (a fade-in of fadeTime seconds, else the start ramp)
    // and returns its new id; with a stale one clears the id and returns 0.
    uint32_t Play(uint32_t user, float fadeTime);
    // Fade seconds; a negative time gives the quick kill fade.
    void Stop(uint32_t tokenID, float fadeTime);
    void Manager_Stop(float fadeTime);
    // Binds the voice to a request's cue and settings.
    void setNewValues(uint32_t ID, const ZaltAudioManager::ZaltPlayParams& perams);
    // Milliseconds into the cue; before playing it is the start offset.
    void SetTime(uint32_t token, int64_t time);
    void setSonvexValue(uint32_t ID, std::string_view sonvexName, float sonvexValue);
    void SetSelectorLabel(const std::string& selector, const std::string& label);
    void setBlockIndex(uint32_t token, int32_t index);
    // The per-frame step: playback time, loop counting, ramp and fades.
    void Frame(float unscaledSeconds);

    bool IsState(ePlayStatus state) const { return m_state == state; }
    ePlayStatus PlayState() const { return m_state; }
    bool isValid(uint32_t token) const { return token == tokenID; }

    uint32_t tokenID = 0;
    int32_t LoopCount = 0;
    int32_t nextBlockIndex = -1;
    std::string Selector;
    std::string Label;
    const PlotloomData::MonologueClip* audioClip = nullptr;
    bool m_isActive = false;

    // What the voice plays and how, for the service and its tests.
    const std::string& cueName() const { return m_cueName; }
    const std::string& cueSheet() const { return m_cueSheet; }
    int64_t startTime() const { return m_startTime; }
    // Milliseconds into the playing cue.
    int64_t time() const { return static_cast<int64_t>(m_timeMs); }
    bool sourcePlaying() const { return m_sourcePlaying; }
    float volume() const { return m_volume; }
    float targetVolume() const { return m_desiredNewVolume; }
    float pitch() const { return m_pitch; }
    bool use3dPositioning() const { return m_3d; }
    float fadeLength() const { return m_divisor; }
    ZaltAudioManager::ePriorityLevel priority() const { return m_priority; }
    const QuorvEngine::Ref<QuorvEngine::Entity>& followObject() const { return m_follow; }
    float GetSonvexControl(std::string_view name) const;

private:
    void internalPlay(float fadeTime);
    void FinishStop();

    std::string m_cueName;
    std::string m_cueSheet;
    QuorvEngine::ZaltAtomCueInfo m_cueInfo;
    QuorvEngine::Ref<QuorvEngine::Entity> m_follow;
    std::vector<std::pair<std::string, float>> m_sonvexes;
    int64_t m_startTime = 0;
    double m_timeMs = 0;
    bool m_sourcePlaying = false;
    bool m_loop = false;
    bool m_3d = false;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    float m_fade = 0.0f;
    float m_divisor = 0.0f;
    float m_currFadeVol = 1.0f;
    float m_desiredNewVolume = 1.0f;
    ZaltAudioManager::ePriorityLevel m_priority = ZaltAudioManager::ePriorityLevel::Low;
    ePlayStatus m_state = ePlayStatus::kWaiting;
};
