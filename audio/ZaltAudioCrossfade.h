#pragma once

#include <string>

#include "audio/ZaltAudioEmitter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// Fades the emitter above it over to another cue when the player character walks in: the old voices
// fade out while the new cue fades in on new ones.
class ZaltAudioCrossfade : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioCrossfade, QuorvEngine::Component)

public:
    std::string m_cueName;
    ZaltAudioEmitter::eCueSheet m_CueSheetName = ZaltAudioEmitter::eCueSheet::Global;
    float m_fadeOutTime = 1.0f;
    float m_fadeInTime = 1.0f;
    QuorvEngine::Vector3 m_Loc;
    QuorvEngine::Vector3 m_Rot;
    QuorvEngine::Color m_gizmoColor{0, 0, 0, 1};
    ZaltAudioEmitter* emitter() const { return m_emitter.get(); }

protected:
    void Start() override;
    void OnTriggerEnter(QuorvEngine::Collider* other) override;

private:
    QuorvEngine::Ref<ZaltAudioEmitter> m_emitter;
};
