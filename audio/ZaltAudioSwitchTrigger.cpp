/*
 * Looks for an emitter among the entity's parents once at start, and destroys the entity when
 * there is none. Entries into the trigger volume are ignored while there is no main character.
 * When the main character enters, the two registered strings are handed to that emitter.
 */
#include "audio/ZaltAudioSwitchTrigger.h"

#include "audio/AudioTriggerChecks.h"
#include "audio/ZaltAudioEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(ZaltAudioSwitchTrigger, "ZaltAudioSwitchTrigger", QuorvEngine::Component)
{
    type.Field("m_GameSwitchSelector", &ZaltAudioSwitchTrigger::m_GameSwitchSelector);
    type.Field("m_GameSwitchLabel", &ZaltAudioSwitchTrigger::m_GameSwitchLabel);
}

void ZaltAudioSwitchTrigger::Start()
{
    MakeTriggerVolume(entity(), true);
    m_emitter = entity()->GetComponentInParent<ZaltAudioEmitter>();
    if (!m_emitter)
        QuorvEngine::Engine::Destroy(entity());
    m_switchColor = QuorvEngine::Color(0.0f, 1.0f, 1.0f, 1.0f);
    m_Loc = transform()->position();
    m_Rot = transform()->eulerAngles();
}

void ZaltAudioSwitchTrigger::OnTriggerEnter(QuorvEngine::Collider* other)
{
    if (!HasMainCharacter())
        return;
    // One filled field is enough to go on; the blank one is passed along as it is.
    if (m_GameSwitchSelector.empty() && m_GameSwitchLabel.empty())
    {
        CommonTools::Output::WarningMsg("Please add a Switch or label to " + entity()->name() + ": Will not trigger");
        return;
    }
    if (IsMainCharacter(other))
        if (ZaltAudioEmitter* target = m_emitter.get())
            target->ChangeSelectorLabel(m_GameSwitchSelector, m_GameSwitchLabel);
}
