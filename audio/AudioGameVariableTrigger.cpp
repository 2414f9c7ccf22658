/*
 * Turns the node's colliders into trigger volumes at start and, when the player character enters
 * one, writes the configured value into a game variable of the audio middleware. Start arms the
 * component only if the scene has set a number, and OnTriggerEnter asks for that arming as well as
 * a number that is not negative.
 */
#include "audio/AudioGameVariableTrigger.h"

#include "audio/AudioTriggerChecks.h"
#include "engine/audio/ZaltAtomExGameVariables.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(AudioGameVariableTrigger, "AudioGameVariableTrigger", QuorvEngine::Component)
{
    type.Field("m_gameVariableID", &AudioGameVariableTrigger::m_gameVariableID);
    type.Field("m_gameVarValue", &AudioGameVariableTrigger::m_gameVarValue);
    type.Field("m_alpha", &AudioGameVariableTrigger::m_alpha);
}

void AudioGameVariableTrigger::Start()
{
    MakeTriggerVolume(entity(), false);
    m_gameVariableColor = QuorvEngine::Color(1.0f, 0.0f, 1.0f, 1.0f);
    if (m_gameVariableID == -1)
    {
        CommonTools::Output::WarningMsg("Game Var is not set for: " + entity()->name());
        m_failCode = false;
    }
    else
        m_failCode = true;
}

void AudioGameVariableTrigger::OnTriggerEnter(QuorvEngine::Collider* other)
{
    if (m_gameVariableID < 0)
    {
        CommonTools::Output::WarningMsg("Game Var is not set. WILL NOT TRIGGER " + entity()->name());
        return;
    }
    if (!IsMainCharacter(other) || !m_failCode)
        return;
    const auto id = static_cast<uint16_t>(m_gameVariableID);
    QuorvEngine::ZaltAtomGameVariableInfo info;
    // The lookup comes first, so a number without a named variable ends in a warning instead of a
    // write.
    if (QuorvEngine::ZaltAtomExGameVariables::GetInfoById(id, info) && !info.name.empty())
        QuorvEngine::ZaltAtomExGameVariables::SetValueById(id, m_gameVarValue);
    else
        CommonTools::Output::WarningMsg("GameVar does not exist");
}
