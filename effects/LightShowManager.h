#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// The scene's light show: lights driven in time with a song. Story markers pick the song and whether
// it loops. The light tracks that each song drives come with the scene effects; until then a song is
// its name, and starting one puts its time back to the start.
class LightShowManager : public QuorvEngine::Component
{
    QUORV_TYPE(LightShowManager, QuorvEngine::Component)

public:
    // The scene's light-show manager, or none.
    static inline LightShowManager* s_instance = nullptr;

    std::vector<std::string> m_songs;
    // Whether the active song starts again at its end.
    bool m_loop = true;

    int32_t NumSongs() const { return static_cast<int32_t>(m_songs.size()); }
    // Makes the song the active one from its start; callers check the index against NumSongs.
    void StartSong(int32_t song);

    int32_t activeSong() const { return m_activeSong; }
    float songTime() const { return m_songTime; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    int32_t m_activeSong = -1;
    float m_songTime = 0.0f;
};
