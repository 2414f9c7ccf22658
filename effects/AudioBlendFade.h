#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "timeline/Timeline.h"

class ZaltAudioEmitter;

// The story event "spatialblend <cue> <seconds> <blend>": the emitter on or above this node fades its
// share of 3D sound to the blend. The fade runs on main-timeline time, so it stands while the story
// stands; the component steps only while a fade runs.
class AudioBlendFade : public QuorvEngine::Component
{
    QUORV_TYPE(AudioBlendFade, QuorvEngine::Component)

public:
    static constexpr std::string_view c_eventParam = "spatialblend";

    QuorvEngine::Ref<ZaltAudioEmitter> m_emitter;
    // The blend the fade starts from and goes to.
    float m_currentBlend = 0.0f;
    float m_targetBlend = 0.0f;
    // Story time faded so far, and the fade's length.
    float m_fadeTime = 0.0f;
    float m_divisor = 0.0f;
    bool m_isFading = false;
    Timeline* m_main = nullptr;

    void OnBlend(const std::string& parameters);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TimeChanged(Timeline::TimelineInfo info);
    Timeline::TimeChangedFunc TimeCallback();
    bool m_listening = false;
};
