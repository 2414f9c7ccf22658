#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/audio/ZaltAtomCueInfo.h"
#include "engine/core/Ref.h"

namespace PlotloomData {
class MonologueClip;
}
class ZaltAudioVoice;

// The audio service: cue sheets, voices, emitters and the master volume. A scene component with a
// single instance, which may be absent. It keeps a fixed pool of voices and play tokens: a caller that
// must control a sound later starts it with PlaySound and keeps the token and its id; a stale id does
// nothing. Cues are looked up in the middleware's loaded cue sheets. Fire-and-forget requests (Play)
// and the audio-wide pause are only noted until the rest of the audio joins.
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

    // A handle to the voice a PlaySound started, valid while the voice still carries its id.
    class PlayToken
    {
    public:
        // The voice while it carries tokenID, else none.
        ZaltAudioVoice* GetVoice(uint32_t tokenID) const;
        ZaltAudioVoice* getManagerVoice() const { return m_tokenVoice; }
        void SetVoice(ZaltAudioVoice* voice, uint32_t TokenID)
        {
            m_tokenVoice = voice;
            m_playTokenID = TokenID;
        }

        ZaltAudioVoice* m_tokenVoice = nullptr;
        uint32_t m_playTokenID = 0;
    };

    static constexpr int32_t s_maxVoices = 32;
    // The cues that still play while new sounds are blocked.
    static constexpr const char* c_playExemptCues[] = {"S02A-Shower-Hope", "Witches"};

    ZaltAudioManager();
    // A copy (of a template) takes the settings; its pools come with its own Awake.
    ZaltAudioManager(const ZaltAudioManager& other);
    ~ZaltAudioManager() override;

    // Releases the caller's previous sound when token still holds it under tokenID, then plays the
    // request (start offset in milliseconds, negative taken as 0; fade-in seconds) and hands back the
    // token through the reference. Returns the new id, or 0 (token cleared) when nothing played: not the
    // single instance, no voice free or takeable, sounds blocked for a cue that is not exempt, or the
    // cue not found.
    uint32_t PlaySound(ZaltPlayParams playParams, PlayToken*& token, uint32_t tokenID, int64_t time, float fadeTime, bool isExempt);
    // Stops the token's voice with the quick kill fade (an exempt voice of the global bank plays on),
    // returns the token to the pool and clears the caller's reference; nothing for a stale id.
    static void FreeToken(PlayToken*& tkn, uint32_t token);
    // FreeToken, only while the token's voice carries that id.
    void KillSound(PlayToken*& token, uint32_t tokenID);
    // Stops every active voice playing the cue with the fade; an exempt one is released through its
    // token instead, and the search ends there.
    void StopSound(const std::string& cueName, float fadeTime);
    static bool IsExemptCue(std::string_view id);
    // The cue's length in milliseconds; 0 when a name is empty or the cue is not found.
    int64_t getLength(const std::string& cue, const std::string& sheet) const;
    void setSelectorLabel(const std::string& cue, const std::string& selector, const std::string& label);
    // The first active voice playing the cue takes the next block (-1: its current one).
    void SetCueNextBlock(const std::string& cue, int32_t index);
    void setSoundSonvex(const std::string& cue, const std::string& sheet, const std::string& sonvexName, float value);
    // Every game variable of that name (exact), or of that id (low 16 bits), takes the value, or a
    // random one in 0..1.
    static void SetZaltGameVariable(std::string_view name, float value, bool random);
    static void SetZaltGameVariable(int32_t id, float value, bool random);
    // Registers the cue sheets of an audio folder (found under the persistent "Audio" folder, its name
    // compared without regard to case), applying the DSP bus setting when one is named. Nothing for an
    // empty folder or the current one.
    void loadAll(const std::string& folder, const std::string& dspSetting, bool overridesDLC);
    // Zeroes the game variables, drops every cue sheet that is not global and forgets the current
    // project.
    void unloadAll();
    const std::string& currentAudioProject() const { return m_currentAudioProject; }

    // Finds a cue: a sheet with "/" names one sheet; any other sheet name searches every loaded sheet in
    // order. A cue is also found under its name plus "_M". False when nothing matches.
    // The answer points into the loaded sheet: valid until sheets are added or removed.
    struct CueLookup
    {
        const QuorvEngine::ZaltAtomCueInfo* cue = nullptr;
        const std::string* sheet = nullptr;
    };
    CueLookup Exists(const std::string& cue, const std::string& sheet) const;
    const std::vector<ZaltAudioVoice*>& activeVoices() const { return m_activeVoices; }
    bool IsExempt(const ZaltAudioVoice* voice) const;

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
    // The voice sweep: voices that are done and no longer active go back to the pool.
    void Update() override;
    void OnDestroy() override;

private:
    void FreeAudioVoice(ZaltAudioVoice* audio);
    bool FreeLowerPriorityVoice(const ZaltPlayParams& perams);
    bool IsInGlobalBank(const ZaltAudioVoice* voice) const;
    void RemoveExempt(const ZaltAudioVoice* voice);

    float m_masterVolume = 1.0f;
    bool m_soundsBlocked = false;
    std::vector<std::unique_ptr<ZaltAudioVoice>> m_voices;
    std::vector<std::unique_ptr<PlayToken>> m_tokenPool;
    std::vector<ZaltAudioVoice*> m_activeVoices;
    std::vector<PlayToken*> m_activeTokens;
    std::vector<ZaltAudioVoice*> m_exemptAudio;
    std::vector<ZaltAudioVoice*> m_freeVoices;
    std::vector<PlayToken*> m_tokens;
    std::string m_currentAudioProject;
};
