#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

#include "effects/LightShowLightSet.h"
#include "effects/LightTrack.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The scene's stage light show, in time with a song: each song's beat asset lists per track the spans
// during which the track is lit, and track i switches light set i. Story markers pick the song and
// whether it loops; the show stands while the game is paused.
class LightShowManager : public QuorvEngine::Component
{
    QUORV_TYPE(LightShowManager, QuorvEngine::Component)

public:
    // The scene's light-show manager, or none.
    static inline LightShowManager* s_instance = nullptr;
    // The frame time every light fades by: 0 while the game is paused.
    static inline float s_deltaLightTime = 1.0f / 60.0f;
    // This frame's light time, whatever the order of the show's steps and the lights' steps: a light
    // stepping before the manager in the frame the game pauses must not fade one frame more.
    static float DeltaLightTime();

    QuorvEngine::Ref<LightShowLightSet> m_allLights;
    std::vector<QuorvEngine::Ref<LightShowLightSet>> m_sets;
    std::vector<QuorvEngine::Ref<QuorvEngine::TextAsset>> m_beatAssets;
    // Whether the active song starts again at its end.
    bool m_loop = false;
    std::vector<std::vector<LightTrack>> m_songs;
    int32_t m_activeSongIndex = 0;
    float m_songTime = 0.0f;
    // The loop length of the active song: the latest span end over all of its tracks.
    float m_songLength = 0.0f;

    int32_t ActiveSongIndex() const { return m_activeSongIndex; }
    int32_t NumSongs() const { return static_cast<int32_t>(m_songs.size()); }
    // Makes the song the active one from its start and initialises its tracks.
    void StartSong(int32_t song);

    // Parses one beat asset: little-endian floats, a track count, then per track a value count and
    // that many values (start and duration pairs). An asset shorter than its counts claim, or with a
    // count that is negative or not a number, is refused with false and leaves the list empty. The
    // song's loop length is the latest span end of its tracks.
    static bool Read(std::vector<LightTrack>& tracks, const uint8_t* bytes, size_t size, float& songLength);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Per song, its loop length.
    std::vector<float> m_songLengths;
};
