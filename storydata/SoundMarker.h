#pragma once

#include <cstdint>
#include <string>

#include "audio/ZaltAudioManager.h"
#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Plays a cue once when the timeline crosses it. The voice is the marker's own: crossed again while it
// plays, the marker does not start a second one, and unloading the marker leaves the cue to play out.
// Stopping the main timeline (not a game pause) fades it out.
class SoundMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SoundMarker, DataEditor::MarkerEvent)

public:
    ~SoundMarker() override;

    float volume = 0.0f;
    float pitch = 0.0f;
    bool loop = false;
    std::string m_sheetName;
    std::string m_cueName;
    bool m_is3D = false;
    bool m_isExempt = false;
    std::string m_Selector;
    std::string m_label;
    ZaltAudioManager::ZaltPlayParams m_voiceParameters;
    ZaltAudioManager::PlayToken* m_markerToken = nullptr;
    uint32_t m_markerTokenID = 0;
    bool m_voiceInitiated = false;

    // Stops the marker's voice with a short fade.
    void Ended();

    void PlayModeChanged(Timeline::TimelineInfo info) override;
    void Started() override;
    // The play-mode callback goes on the main timeline once it exists, that is at load, not at
    // construction; unloading and destruction take it off again.
    void PostLoadLate() override;
    void PostCreate() override;
    void UnloadEarly() override;

private:
    void RegisterPlayMode();
    void UnregisterPlayMode();

    bool m_playModeRegistered = false;
};

}  // namespace PlotloomData
