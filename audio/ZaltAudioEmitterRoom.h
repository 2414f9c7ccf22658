#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A room of the level whose ambience plays while the listener is inside. The rooms' ambience joins
// them with the scene audio; the list of playing rooms is kept here already, since a restart from a
// checkpoint empties it.
class ZaltAudioEmitterRoom : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioEmitterRoom, QuorvEngine::Component)

public:
    // The rooms whose ambience plays.
    static inline std::vector<QuorvEngine::Ref<ZaltAudioEmitterRoom>> s_playingRooms;
};
