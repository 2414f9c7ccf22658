#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/SonvexControl.h"
#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

class ZaltAudioGate;
class ZaltAudioVoice;

// One cue of one sheet played at the emitter's node: as a 3D sound placed there, as a 2D sound, or as
// both at once with the volume shared by the spatial blend. It starts with the scene, or whenever the
// listener comes within its range, and only while every gate above it lets it. The audio service
// stops, resets and replays the enabled emitters with the ambience, and retries one whose voice a more
// important sound took.
class ZaltAudioEmitter : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioEmitter, QuorvEngine::Component)

public:
    enum class eCueSheet : int32_t
    {
        Dialog = 0,
        Monologue = 1,
        SFX = 2,
        Global = 3,
        Music = 4,
    };
    QUORV_DECLARE_NESTED_TYPE(eCueSheet)

    // Every enabled emitter, in the order enabled.
    static inline std::vector<ZaltAudioEmitter*> s_emitters;

    ZaltAudioEmitter() = default;
    // A copy takes the scene's settings, not the voices or the values taken at start.
    ZaltAudioEmitter(const ZaltAudioEmitter& other);
    ~ZaltAudioEmitter() override;

    // Plays the cue (UnBlocked clears a forced stop; transition seconds of fade-in; start offset in
    // milliseconds, 0 for a changed cue). True when the emitter plays or already played.
    bool PlayZaltSound(bool UnBlocked, float transition, int64_t start);
    // A negative stop time releases both tokens at once; otherwise each live voice fades out over it.
    void StopZaltSound(bool force, float stopTime);
    void setEmitterVolume(float volume);
    float getEmitterVolume() const { return m_volume; }
    // Selector and label on the live voices of a selector cue; the emitter's own ones stay for the
    // next play.
    void ChangeSelectorLabel(const std::string& selector, const std::string& label);
    // Attenuation distances from the cue; its maximum distance, or -1 when the cue gives none.
    float SetCueMinMax();
    // Cue, sheet, volume, blend, selector and label back to the values taken at start.
    void ResetEmitter();
    // Each valid voice repeats the block it plays now.
    void NextBlock();
    // The 3D voice goes to block 0 next.
    void firstBlock();
    bool contains(const ZaltAudioVoice* voice) const;
    // Play on start wins: while it is on, play-by-distance is switched off and reads false.
    bool isPlayByDistance();
    bool isPlayOnStart() const { return m_playOnStart; }
    std::vector<ZaltAudioGate*>& parentGates();
    // The sheet name of m_sheet; empty, with an error, for a value outside the table. Also sets the
    // editor colour.
    std::string getCueSheet();
    // The sound-control parameters of the list on the voices playing the cue.
    void UpdateSonvexValues();
    void handleBlendChange();

    // The 3D or 2D voice while its token is held and still carries the held id.
    ZaltAudioVoice* voice3D() const;
    ZaltAudioVoice* voice2D() const;
    const ZaltAudioManager::ZaltPlayParams& params3D() const { return m_soundPerams3D; }
    const ZaltAudioManager::ZaltPlayParams& params2D() const { return m_soundPerams2D; }
    float minDistance() const { return m_minDistance; }
    float maxDistance() const { return m_maxDistance; }
    int64_t resumeTime() const { return m_resumeTime; }
    bool forcedStop() const { return m_forcedStop; }

    // ---- settings of the scene ----
    ZaltAudioManager::ePriorityLevel m_emitterPriority = ZaltAudioManager::ePriorityLevel::Low;
    eCueSheet m_sheet = eCueSheet::SFX;
    bool m_playOnStart = true;
    bool m_playByDistance = false;
    std::string m_cueName;
    float m_pitch = 1.0f;
    float m_volume = 1.0f;
    bool m_useSpatialBlend = false;
    float m_spatialBlend = 1.0f;
    bool m_DontResumeIfPlayByDistance = false;
    bool m_sync3DSourceWithEmitter = false;
    float m_outSideConeVol = 0.0f;
    std::string m_Selector;
    std::string m_Label;
    bool m_updateSonvexsInRealTime = false;
    std::vector<SonvexControl> m_sonvexControlList;
    QuorvEngine::Color m_GizmoOutColor{0, 0, 0, 1};
    QuorvEngine::Color m_MinimumAttenuationColor{0, 0, 0, 1};
    float m_colorAlpha = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Valid3D() const { return voice3D() != nullptr; }
    bool Valid2D() const { return voice2D() != nullptr; }
    bool GatesPass();
    void FillParams(ZaltAudioManager::ZaltPlayParams& params, bool spatial, float volume);
    void setUp3D();
    void Place3D(ZaltAudioVoice* voice);
    void PlayZaltSoundWithinDistance();

    std::optional<std::vector<ZaltAudioGate*>> m_parentgates;
    bool m_forcedStop = false;
    float m_previouSpatialBlend = 1.0f;
    std::string m_originalCue;
    eCueSheet m_originalSheet = eCueSheet::SFX;
    float m_originalVolume = 1.0f;
    float m_originalSpatialBlend = 1.0f;
    std::string m_OrignalSelector;
    std::string m_originalLabel;
    float m_maxDistance = 1.0f;
    float m_minDistance = 2.0f;
    int64_t m_resumeTime = 0;
    std::string m_previousClip;
    ZaltAudioManager::PlayToken* m_token3D = nullptr;
    uint32_t m_soundPermas3DTokenID = 0;
    ZaltAudioManager::ZaltPlayParams m_soundPerams3D;
    ZaltAudioManager::PlayToken* m_token2D = nullptr;
    uint32_t m_soundPermas2DTokenID = 0;
    ZaltAudioManager::ZaltPlayParams m_soundPerams2D;
    int32_t m_currentBlock = 0;
    QuorvEngine::Color m_displayColor{0, 0, 0, 1};
};
