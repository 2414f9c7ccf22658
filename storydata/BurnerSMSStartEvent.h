#pragma once

#include <cstdint>
#include <string>

#include "audio/ZaltAudioManager.h"
#include "storydata/MarkerEvent.h"

namespace PlotloomData {
class MonologueClip;
}

namespace BrimorData::TimelineEvents {

// Opens the burner phone with a voiced message when the timeline crosses it. Every burner marker
// shares one voice: a new message silences the one before, and closing the phone silences it.
class BurnerSMSStartEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(BurnerSMSStartEvent, DataEditor::MarkerEvent)

public:
    PlotloomData::MonologueClip* voClip = nullptr;

    static inline ZaltAudioManager::PlayToken* s_token = nullptr;
    static inline uint32_t s_tokenID = 0;

    // Opens the burner window, shows its notification and plays the message.
    void Started() override;
    // True when a play request was made.
    bool PlayAudio();
    // Releases the shared voice.
    static void Stop();
    static std::string GetSheet() { return "Monologue"; }
};

}  // namespace BrimorData::TimelineEvents
