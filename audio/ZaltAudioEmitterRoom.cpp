/*
 * Plays and stops a group of emitters as one. Start collects the enabled emitters below the node,
 * adds the room to the shared list of started rooms and registers it for the story event;
 * OnDestroy takes all of this back. Event text reaches triggerRoom, which calls PlayRoom or
 * StopRoom and keeps the shared list of playing rooms in step, while direct calls to those two
 * leave that list alone.
 */
#include "audio/ZaltAudioEmitterRoom.h"

#include <algorithm>

#include "audio/ZaltAudioEmitter.h"
#include "engine/platform/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "audio/AudioEventText.h"
#include "game/master/GameMaster.h"
#include "story/OmbrelEventManager.h"

QUORV_REGISTER_TYPE(ZaltAudioEmitterRoom, "ZaltAudioEmitterRoom", QuorvEngine::Component)
{
    type.Field("m_playThisRoomOnStart", &ZaltAudioEmitterRoom::m_playThisRoomOnStart);
    type.Field("m_fadeInTime", &ZaltAudioEmitterRoom::m_fadeInTime);
    type.Field("m_fadeOutTime", &ZaltAudioEmitterRoom::m_fadeOutTime);
}

namespace {

OmbrelEventManager* EventBus()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_eventManager.get() : nullptr;
}

// Start and OnDestroy both build the callback here, so the removal names the same room and method
// as the registration.
OmbrelEventManager::EventCallback RoomCallback(ZaltAudioEmitterRoom* room)
{
    return OmbrelEventManager::EventCallback::Of(room, &ZaltAudioEmitterRoom::triggerRoom);
}

void Remove(std::vector<QuorvEngine::Ref<ZaltAudioEmitterRoom>>& rooms, const ZaltAudioEmitterRoom* room)
{
    std::erase_if(rooms, [room](const QuorvEngine::Ref<ZaltAudioEmitterRoom>& entry) { return entry.get() == room; });
}

}  // namespace

void ZaltAudioEmitterRoom::Start()
{
    QuorvEngine::Entity* node = entity();
    if (node->GetComponentInParent<ZaltAudioEmitter>() != nullptr)
    {
        CommonTools::Output::WarningMsg("Cannot have emitters as a parent Destroying... " + node->name());
        QuorvEngine::Engine::Destroy(this);
    }
    // The search starts at the parent node, because from this node it would find this very room.
    if (QuorvEngine::Entity* parent = node->parent(); parent != nullptr && parent->GetComponentInParent<ZaltAudioEmitterRoom>() != nullptr)
    {
        CommonTools::Output::WarningMsg("Cannot nest rooms: Destroying... " + node->name());
        QuorvEngine::Engine::Destroy(this);
    }
    std::vector<ZaltAudioEmitter*> emitters = node->GetComponentsInChildren<ZaltAudioEmitter>(false);
    // Disabled emitters are dropped once, here; one that is enabled later does not join the room.
    std::erase_if(emitters, [](const ZaltAudioEmitter* emitter) { return !emitter->enabled(); });
    if (emitters.empty())
    {
        QuorvEngine::Debug::Log("No Emitters Found under..." + node->name());
        // A room without emitters is neither listed nor registered, and its child list stays
        // unset, so PlayRoom and StopRoom return at once.
        node->SetActive(false);
        return;
    }
    m_EmitterChildren.emplace(emitters.begin(), emitters.end());
    s_emitterRooms.emplace_back(this);
    if (OmbrelEventManager* bus = EventBus())
    {
        bus->RegisterCallback(c_callbackName, RoomCallback(this));
        m_registered = true;
    }
    if (m_playThisRoomOnStart)
        PlayRoom(-1);
    else
        StopRoom();
}

void ZaltAudioEmitterRoom::OnDestroy()
{
    if (m_registered)
        if (OmbrelEventManager* bus = EventBus())
            bus->RemoveCallback(c_callbackName, RoomCallback(this));
    m_registered = false;
    m_EmitterChildren.reset();
    Remove(s_emitterRooms, this);
    Remove(s_playingRooms, this);
}

void ZaltAudioEmitterRoom::PlayRoom(int64_t startTime)
{
    if (!m_EmitterChildren)
        return;
    // A fade time of 0 or below is passed on as -1, while 1.5 stays 1.5; StopRoom treats its own
    // fade time the same way.
    const float transition = m_fadeInTime > 0.0f ? m_fadeInTime : -1.0f;
    const int64_t start = startTime >= 0 ? startTime : 0;
    for (const QuorvEngine::Ref<ZaltAudioEmitter>& emitter : *m_EmitterChildren)
        if (emitter && !emitter->isPlayByDistance())
            emitter->PlayZaltSound(true, transition, start);
}

void ZaltAudioEmitterRoom::StopRoom()
{
    if (!m_EmitterChildren)
        return;
    const float fade = m_fadeOutTime > 0.0f ? m_fadeOutTime : -1.0f;
    for (const QuorvEngine::Ref<ZaltAudioEmitter>& emitter : *m_EmitterChildren)
        if (emitter)
            emitter->StopZaltSound(true, fade);
}

void ZaltAudioEmitterRoom::triggerRoom(const std::string& perams)
{
    std::vector<std::string_view> words = SplitAtBlanks(perams);
    // The room goes by its node's name in either case: "kitchen play" plays the room on the node
    // "Kitchen". A node name with a blank in it can't match, since the text is split at blanks.
    if (words.size() < 2 || !QuorvEngine::EqualsIgnoreCase(words[0], entity()->name()))
        return;
    const std::string command = QuorvEngine::ToUpperInvariant(words[1]);
    if (command == "PLAY")
    {
        PlayRoom(-1);
        // A second PLAY plays the room again but must not list it twice.
        if (std::none_of(s_playingRooms.begin(), s_playingRooms.end(),
                         [this](const QuorvEngine::Ref<ZaltAudioEmitterRoom>& room) { return room.get() == this; }))
            s_playingRooms.emplace_back(this);
    }
    else if (command == "STOP")
    {
        StopRoom();
        Remove(s_playingRooms, this);
    }
}
