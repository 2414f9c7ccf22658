#pragma once

#include <vector>

#include "audio/GateObject.h"
#include "engine/core/Component.h"

class ZaltAudioEmitter;

// Lets the emitters below it play only while its story-variable test passes. One gate per node, on
// nodes above emitters; a gate placed otherwise removes itself.
class ZaltAudioGate : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioGate, QuorvEngine::Component)

public:
    // Every gate's test passes, checked first to last; an empty list passes.
    static bool CanPlay(const std::vector<ZaltAudioGate*>& gates);

    GateObject m_gate;
    std::vector<ZaltAudioGate*> m_gatesOnThisNode;
    std::vector<ZaltAudioEmitter*> m_ZaltAudioEmitterParents;

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }
};
