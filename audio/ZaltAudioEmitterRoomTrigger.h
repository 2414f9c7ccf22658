#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ZaltAudioEmitterRoom;
namespace QuorvEngine {
class BoxCollider;
}

// Plays (or stops) the room above it when the player character walks into its box. A room played
// this way is not one the ambience restart replays.
class ZaltAudioEmitterRoomTrigger : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioEmitterRoomTrigger, QuorvEngine::Component)

public:
    bool m_play = true;
    ZaltAudioEmitterRoom* room() const { return m_room.get(); }

protected:
    void Start() override;
    void OnTriggerEnter(QuorvEngine::Collider* other) override;

private:
    QuorvEngine::Ref<ZaltAudioEmitterRoom> m_room;
    QuorvEngine::Ref<QuorvEngine::BoxCollider> m_collider;
};
