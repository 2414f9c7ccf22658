#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class ZaltAudioEmitter;

// Sets a selector and label on the emitter above it when the player character walks into its box.
class ZaltAudioSwitchTrigger : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioSwitchTrigger, QuorvEngine::Component)

public:
    std::string m_GameSwitchSelector;
    std::string m_GameSwitchLabel;
    QuorvEngine::Color m_switchColor{0, 0, 0, 1};
    QuorvEngine::Vector3 m_Loc;
    QuorvEngine::Vector3 m_Rot;
    ZaltAudioEmitter* emitter() const { return m_emitter.get(); }

protected:
    void Start() override;
    void OnTriggerEnter(QuorvEngine::Collider* other) override;

private:
    QuorvEngine::Ref<ZaltAudioEmitter> m_emitter;
};
