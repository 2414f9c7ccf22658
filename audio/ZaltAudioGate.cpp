/*
 * Evaluates lists of gates and checks each gate's placement when it wakes: Awake gathers the gates
 * on the node and the emitters on it and its ancestors, and removes the gate if it is not alone or
 * if such an emitter exists.
 */
#include "audio/ZaltAudioGate.h"

#include "audio/ZaltAudioEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ZaltAudioGate, "ZaltAudioGate", QuorvEngine::Component)
{
    type.Field("m_gate", &ZaltAudioGate::m_gate);
}

bool ZaltAudioGate::CanPlay(const std::vector<ZaltAudioGate*>& gates)
{
    for (const ZaltAudioGate* gate : gates)
        if (!gate->m_gate.Eval())
            return false;
    return true;
}

void ZaltAudioGate::Awake()
{
    m_gatesOnThisNode.clear();
    entity()->GetComponents(m_gatesOnThisNode);
    m_ZaltAudioEmitterParents.clear();
    for (const QuorvEngine::Entity* node = entity(); node != nullptr; node = node->parent())
        node->GetComponents(m_ZaltAudioEmitterParents);
    // The list holds this gate too, so a size of 1 means it is alone.
    if (m_gatesOnThisNode.size() > 1 || !m_ZaltAudioEmitterParents.empty())
        QuorvEngine::Engine::Destroy(this);
}
