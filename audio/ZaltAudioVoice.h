#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "audio/ZaltAudioManager.h"
#include "engine/audio/ZaltAtomCueInfo.h"
#include "engine/audio/ZaltAtomExPlayback.h"
#include "engine/audio/ZaltAtomSource.h"
#include "engine/core/Ref.h"

namespace QuorvEngine {
class ZaltAtomEx3dSource;
}

// One pooled playback slot of the audio service: a middleware source on a scene object of its own
// ("AudioVoice"), bound to one cue at a time, with a small play-status machine that the service steps
// once a frame (start ramp, timed fade-in, loop counting, fade-out and the quick kill fade).
// Operations that change a playing sound take the caller's token id and do nothing once that id is
// stale. A voice whose source was destroyed (with a followed scene object) is dead: it counts as
// absent and the service replaces it.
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

    // Takes one token id; the service resets the voice at once.
    explicit ZaltAudioVoice(QuorvEngine::ZaltAtomSource* source);
    ~ZaltAudioVoice();
    ZaltAudioVoice(const ZaltAudioVoice&) = delete;
    ZaltAudioVoice& operator=(const ZaltAudioVoice&) = delete;

    // True without a voice or a source, or once the source stopped, ended or failed (the voice is then
    // marked stopping); false while the source prepares or plays.
    static bool isDonePlaying(ZaltAudioVoice* voice);

    // Back to idle with the service's defaults: id 0, no cue, full fade factor. Nothing when dead.
    void Init();
    uint32_t newToken();
    // With the current id: starts the bound cue (a fade-in of fadeTime seconds, else the start ramp)
    // and returns its new id; with a stale one clears the id and returns 0.
    uint32_t Play(uint32_t user, float fadeTime);
    // Fade seconds; 0 stops on the next frame, a negative time gives the quick kill fade.
    void Stop(uint32_t tokenID, float fadeTime);
    // Stop without the id test, for the service.
    void Manager_Stop(float fadeTime);
    void Pause(uint32_t token);
    void Unpause(uint32_t token);
    bool isPaused() const;
    // Binds the voice to a request's cue and settings; with a stale id only the player is updated.
    void setNewValues(uint32_t ID, const ZaltAudioManager::ZaltPlayParams& perams);
    // Milliseconds into the cue; before playing it is the start offset of the next start.
    void SetTime(uint32_t token, int64_t time);
    // Moves a playing sound forward by that many milliseconds; past the end it stops.
    void AdvancePlayingSound(uint32_t token, int64_t time);
    void SetVolume(uint32_t token, float vol);
    void SetPitch(uint32_t token, float pitch);
    void SetPan(float pan);
    void setSonvexValue(uint32_t ID, std::string_view sonvexName, float sonvexValue);
    void SetSelectorLabel(const std::string& selector, const std::string& label);
    void setBlockIndex(uint32_t token, int32_t index);
    // The per-frame step: ramp, loop counting, fades.
    void Frame();
    void Dispose3DSource();

    bool IsState(ePlayStatus state) const { return m_state == state; }
    ePlayStatus PlayState() const { return m_state; }
    bool isValid(uint32_t token) const { return token == tokenID; }
    // The source, or none when it is gone.
    QuorvEngine::ZaltAtomSource* AudioSource() const { return m_source.get(); }
    QuorvEngine::ZaltAtomSource* GetSource(uint32_t token) const { return token == tokenID ? AudioSource() : nullptr; }
    QuorvEngine::ZaltAtomSource* Manager_GetSource() const { return AudioSource(); }
    uint32_t Manager_GetToken() const { return tokenID; }
    bool isDead() const { return AudioSource() == nullptr; }

    uint32_t tokenID = 0;
    int32_t LoopCount = 0;
    int32_t nextBlockIndex = -1;
    std::string Selector;
    std::string Label;
    const PlotloomData::MonologueClip* audioClip = nullptr;
    bool m_isActive = false;

    const QuorvEngine::ZaltAtomCueInfo& cueInfo() const { return m_cueInfo; }
    const QuorvEngine::ZaltAtom3dInfo& Info3d() const { return m_info3d; }
    const QuorvEngine::ZaltAtomExPlayback& playback() const { return m_playback; }
    QuorvEngine::ZaltAtomEx3dSource* source3D() const { return m_source3D.get(); }
    // The source's cue and sheet; empty when dead.
    const std::string& cueName() const;
    const std::string& cueSheet() const;
    // The source's start offset in milliseconds; 0 when dead.
    int64_t startTime() const;
    float volume() const;
    float targetVolume() const { return m_desiredNewVolume; }
    float fadeFactor() const { return m_currFadeVol; }
    float fadeLength() const { return m_divisor; }
    ZaltAudioManager::ePriorityLevel priority() const { return m_priority; }
    float GetSonvexControl(std::string_view name) const;

private:
    void internalPlay(float fadeTime);
    void StartRamp();
    void CountLoops();
    void FadeIn();
    void FadeOut();
    void FinishStop();

    QuorvEngine::Ref<QuorvEngine::ZaltAtomSource> m_source;
    std::unique_ptr<QuorvEngine::ZaltAtomEx3dSource> m_source3D;
    QuorvEngine::ZaltAtomExPlayback m_playback;
    QuorvEngine::ZaltAtomCueInfo m_cueInfo;
    QuorvEngine::ZaltAtom3dInfo m_info3d;
    float m_fade = 0.0f;
    float m_divisor = 0.0f;
    int64_t m_lastVoiceTime = 0;
    float m_currFadeVol = 1.0f;
    float m_desiredNewVolume = 1.0f;
    ZaltAudioManager::ePriorityLevel m_priority = ZaltAudioManager::ePriorityLevel::Low;
    ePlayStatus m_state = ePlayStatus::kWaiting;
};
