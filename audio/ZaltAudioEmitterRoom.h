#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ZaltAudioEmitter;

// Plays or stops every emitter below it together, with its own fade times: on the story event
// "Room" ("<room name> PLAY|STOP") or from a room trigger. Rooms sit above emitters and never inside
// another room; a misplaced one removes itself.
class ZaltAudioEmitterRoom : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioEmitterRoom, QuorvEngine::Component)

public:
    static constexpr const char* c_callbackName = "Room";

    // Every started room, in start order.
    static inline std::vector<QuorvEngine::Ref<ZaltAudioEmitterRoom>> s_emitterRooms;
    // Rooms a "PLAY" event played and no "STOP" has stopped since; the ambience restart replays them.
    static inline std::vector<QuorvEngine::Ref<ZaltAudioEmitterRoom>> s_playingRooms;

    // Plays every emitter that does not play by distance (start offset in milliseconds, negative from 0).
    void PlayRoom(int64_t startTime);
    // Stops every emitter with the room's fade-out, forced.
    void StopRoom();
    // The "Room" event.
    void triggerRoom(const std::string& perams);
    const std::optional<std::vector<QuorvEngine::Ref<ZaltAudioEmitter>>>& emitterChildren() const { return m_EmitterChildren; }

    bool m_playThisRoomOnStart = false;
    float m_fadeInTime = 1.0f;
    float m_fadeOutTime = 1.0f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Held weakly: an emitter may go before its room does.
    std::optional<std::vector<QuorvEngine::Ref<ZaltAudioEmitter>>> m_EmitterChildren;
    bool m_registered = false;
};
