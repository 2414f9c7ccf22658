/*
 * When its entity is destroyed, this component logs the entity and its parent as warnings, then
 * has the voice it was given dispose its 3D source and forgets that voice.
 */
#include "audio/ZaltAudioVoiceMonitor.h"

#include "audio/ZaltAudioVoice.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(ZaltAudioVoiceMonitor, "ZaltAudioVoiceMonitor", QuorvEngine::Component) {}

void ZaltAudioVoiceMonitor::OnDestroy()
{
    CommonTools::Output::WarningMsg("The audio source's scene object was destroyed: " + entity()->name());
    const QuorvEngine::Entity* parent = entity()->parent();
    CommonTools::Output::WarningMsg(parent != nullptr ? "Parent was: " + parent->name() : std::string("No Parent"));
    if (m_voice != nullptr)
        m_voice->Dispose3DSource();
    else
        CommonTools::Output::WarningMsg("The voice for " + entity()->name() + " was null!");
    // Cleared so that Voice() returns null from here on.
    m_voice = nullptr;
}
