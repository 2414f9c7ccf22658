#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ZaltAudioEmitter;

// The story event "toggle audiovolume <cue> <volume>": the emitter on or above this node takes the
// volume when it plays that cue; a toggle without an emitter turns every playing voice of the cue.
class AudioVolumeToggle : public QuorvEngine::Component
{
    QUORV_TYPE(AudioVolumeToggle, QuorvEngine::Component)

public:
    static constexpr std::string_view c_eventParam = "audiovolume";

    QuorvEngine::Ref<ZaltAudioEmitter> m_emitter;

    void OnToggle(const std::string& parameters);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_listening = false;
};
