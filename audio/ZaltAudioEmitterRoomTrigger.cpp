/*
 * Ties a box to the room found above its node: Start looks up the room and makes the box a
 * trigger, and OnTriggerEnter plays or stops the room as m_play says. The room is called directly
 * and not through the story event, which is why its list of playing rooms stays unchanged.
 */
#include "audio/ZaltAudioEmitterRoomTrigger.h"

#include "audio/AudioTriggerChecks.h"
#include "audio/ZaltAudioEmitterRoom.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(ZaltAudioEmitterRoomTrigger, "ZaltAudioEmitterRoomTrigger", QuorvEngine::Component)
{
    type.Field("m_play", &ZaltAudioEmitterRoomTrigger::m_play);
}

void ZaltAudioEmitterRoomTrigger::Start()
{
    m_room = entity()->GetComponentInParent<ZaltAudioEmitterRoom>();
    if (!m_room)
        CommonTools::Output::WarningMsg("No parent room found " + entity()->name());
    m_collider = entity()->GetComponent<QuorvEngine::BoxCollider>();
    if (QuorvEngine::BoxCollider* box = m_collider.get())
        box->SetIsTrigger(true);
}

void ZaltAudioEmitterRoomTrigger::OnTriggerEnter(QuorvEngine::Collider* other)
{
    if (!IsMainCharacter(other))
        return;
    if (ZaltAudioEmitterRoom* room = m_room.get())
    {
        if (m_play)
            room->PlayRoom(-1);
        else
            room->StopRoom();
    }
}
