#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class ZaltAudioEmitter;

// Sits under an emitter. When the player character walks into its box it fires the story event
// "Emitter" with its parameter text; it also carries out that event's commands
// ("Emitter <emitter name> PLAY|STOP|VOLUME|PERAMS ...") on the emitter the text names.
class ZaltAudioEventTrigger : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioEventTrigger, QuorvEngine::Component)

public:
    static constexpr const char* c_callbackName = "Emitter";

    // The "Emitter" event. Numbers are read in the invariant format, whatever the device's language.
    void EmitterTriggerHit(const std::string& perams);
    void setPerams(const std::string& perams) { m_perams = perams; }
    ZaltAudioEmitter* emitterParent() const { return m_emitterParent.get(); }

    std::string m_perams;
    QuorvEngine::Color m_color{0, 0, 0, 1};
    QuorvEngine::Vector3 m_Loc;
    QuorvEngine::Vector3 m_Rot;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(QuorvEngine::Collider* other) override;

private:
    QuorvEngine::Ref<ZaltAudioEmitter> m_emitterParent;
    bool m_registered = false;
};
