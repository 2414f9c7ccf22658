/*
 * Turns the settings of a sound event into play requests and looks after the token of the voice
 * that results. A derived event prepares its stored request, asks StartOffset where to join the
 * cue and calls PlayRequest; afterwards RefreshLevels and UpdateVoice carry changes to the running
 * voice until ReleaseToken gives it back. m_token and m_tokenID belong together and are passed on
 * as a pair. The static helpers hold the rules on pausing, skipping and the followed node, which
 * events outside this class can use too.
 */
#include "storydata/SoundEventBase.h"

#include <algorithm>

#include "actors/ActorInstance.h"
#include "audio/ZaltAudioVoice.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/AmbientManager.h"
#include "story/GraphManager.h"
#include "storydata/AudioClip.h"
#include "timeline/TimelineManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SoundEventBase, "PlotloomData.SoundEventBase", DataEditor::TimelineDurationEvent)
{
    type.Field("spatial3DBlend", &SoundEventBase::spatial3DBlend);
    type.Field("volume", &SoundEventBase::volume);
    type.Field("pitch", &SoundEventBase::pitch);
    type.Field("pan", &SoundEventBase::pan);
    // Sheet and cue go through the virtual accessors, so the derived class that overrides them
    // stores the value; the base setters drop it.
    type.Property("Sheet_Name", &SoundEventBase::Sheet_Name, &SoundEventBase::SetSheet_Name);
    type.Property("Cue_Name", &SoundEventBase::Cue_Name, &SoundEventBase::SetCue_Name);
    type.Field("m_sonvexName", &SoundEventBase::m_sonvexName);
    type.Property("sonvexValue", &SoundEventBase::sonvexValue, &SoundEventBase::SetSonvexValue);
}

namespace {

// Sounds entered within this many seconds of their start play from the beginning.
constexpr float c_lateStartSeconds = 0.08f;

}  // namespace

SoundEventBase::~SoundEventBase() { UnregisterPlayMode(); }

// The name has to be there before the value: with an empty m_sonvexName the call changes nothing
// and the former value stays. With a name, 1.4 is stored as 1.0.
void SoundEventBase::SetSonvexValue(float value)
{
    if (!m_sonvexName.empty())
        m_sonvexValue = std::clamp(value, 0.0f, 1.0f);
}

void SoundEventBase::UnloadEarly()
{
    // The token is given back before the base class unloads.
    ReleaseToken();
    DataEditor::TimelineDurationEvent::UnloadEarly();
}

void SoundEventBase::ReleaseToken()
{
    if (m_token != nullptr)
        ZaltAudioManager::FreeToken(m_token, m_tokenID);
    // A null token makes a second release do nothing and tells UpdateTime that a new voice may
    // start.
    m_token = nullptr;
}

// The 80 ms test looks at elapsed alone; the delay counts only beyond it. With elapsed 0.75 and
// delay 0.25 the result is 500, with elapsed 0.05 it is 0 whatever the delay. A negative elapsed
// also gives 0.
int64_t SoundEventBase::StartOffset(float elapsed, float delay)
{
    if (elapsed <= c_lateStartSeconds)
        return 0;
    return static_cast<int64_t>((elapsed - delay) * 1000.0f);
}

QuorvEngine::Ref<QuorvEngine::Entity> SoundEventBase::FollowObject(const DataEditor::TimelineEvent& event, bool actorHips)
{
    DataEditor::SceneObject* owner = event.ownerAsSceneObject();
    // No owner or no instance gives an empty reference, so the request then names no node to
    // follow.
    if (owner == nullptr || !owner->m_instance)
        return {};
    if (actorHips && QuorvEngine::AsRegistered<ActorInstance>(owner) != nullptr)
        if (QuorvEngine::Transform* hips = owner->m_instance->transform()->Find("Reference/Hips"))
            return QuorvEngine::Ref<QuorvEngine::Entity>(hips->entity());
    return owner->m_instance;
}

bool SoundEventBase::StoryMayStartSounds()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_graphManager && !master->m_graphManager->TraversalSkipping();
}

// Without a game master the answer is false, so a stopped timeline then does not end the voices of
// the events that ask here.
bool SoundEventBase::StoppedNotPaused()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && !master->Paused();
}

std::string SoundEventBase::RequestCue(const AudioClip* clip) const
{
    std::string cue = Cue_Name();
    // With neither an override nor a clip the cue stays empty.
    if (cue.empty() && clip != nullptr)
        cue = clip->nodeName;
    return cue;
}

std::string SoundEventBase::RequestSheet(const char* categoryDefault) const
{
    std::string sheet = Sheet_Name();
    return sheet.empty() ? std::string(categoryDefault) : sheet;
}

void SoundEventBase::RefreshLevels(ZaltAudioManager::ZaltPlayParams& request) const
{
    request.VolumeModifier = volume;
    request.Pitch = pitch;
    // The blend is reduced to a flag: 0.5 is still 2D, anything above it is 3D. BuildRequest uses
    // the same limit, and the two must agree or a sound would change mode on its first refresh.
    request.SpatialBlend = spatial3DBlend > 0.5f;
    request.SonvexName = m_sonvexName;
    request.SonvexValue = m_sonvexValue;
}

ZaltAudioManager::ZaltPlayParams SoundEventBase::BuildRequest(const AudioClip* clip, const char* categoryDefault, bool actorHips,
                                                              int32_t loopCount) const
{
    return ZaltAudioManager::ZaltPlayParams(RequestCue(clip), RequestSheet(categoryDefault), FollowObject(*this, actorHips),
                                            ZaltAudioManager::ePriorityLevel::High, volume, loopCount, pitch, spatial3DBlend > 0.5f,
                                            m_sonvexName, m_sonvexValue, "", "", nullptr);
}

void SoundEventBase::PrepareRequest(ZaltAudioManager::ZaltPlayParams& request, bool& initiated, const AudioClip* clip,
                                    const char* categoryDefault, bool actorHips, int32_t loopCount) const
{
    // A built request is changed field by field, so what is not set here, such as its priority,
    // keeps its value.
    if (initiated)
    {
        request.ClipName = RequestCue(clip);
        request.cueSheet = RequestSheet(categoryDefault);
        request.FollowObject = FollowObject(*this, actorHips);
        request.LoopCount = loopCount;
        RefreshLevels(request);
        return;
    }
    // Without a wave file the request is left as it is, yet the flag is still set, so later calls
    // take the refresh branch until a caller clears it.
    if (clip != nullptr && clip->waveFile)
        request = BuildRequest(clip, categoryDefault, actorHips, loopCount);
    initiated = true;
}

void SoundEventBase::StopPriorityAmbient(const Timeline::TimelineInfo& info)
{
    // Sounds on other timelines leave the ambient running.
    if (!info.IsMainTimeline())
        return;
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_ambientManager)
        master->m_ambientManager->StopPriorityAmbient();
}

void SoundEventBase::UpdateVoice(const ZaltAudioManager::ZaltPlayParams& request) const
{
    if (m_token == nullptr)
        return;
    if (ZaltAudioVoice* voice = m_token->GetVoice(m_tokenID))
        voice->setNewValues(m_tokenID, request);
}

void SoundEventBase::PlayRequest(const ZaltAudioManager::ZaltPlayParams& request, int64_t offset)
{
    // The returned ID replaces the old one, because UpdateVoice and ReleaseToken must name the
    // voice of this latest start.
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        m_tokenID = audio->PlaySound(request, m_token, m_tokenID, offset, 0.1f, false);
}

void SoundEventBase::RegisterPlayMode()
{
    if (Timeline* timeline = TimelineManager::GetTimeline(mode))
    {
        // PlayModeChanged is virtual, so the callback reaches the override of the derived event
        // although the base method is named here.
        timeline->RegisterForPlayModeChange(Timeline::PlayModeChangedFunc::Of(this, &SoundEventBase::PlayModeChanged));
        // Set only when a timeline was found, so that UnregisterPlayMode has something to undo.
        m_playModeRegistered = true;
    }
}

// Runs from the destructor as well as from an unload; the flag lets only the first call after a
// registration act. The timeline is looked up again by mode and may be gone by then, which is why
// it is tested.
void SoundEventBase::UnregisterPlayMode()
{
    if (!m_playModeRegistered)
        return;
    m_playModeRegistered = false;
    if (Timeline* timeline = TimelineManager::GetTimeline(mode))
        timeline->UnregisterForPlayModeChange(Timeline::PlayModeChangedFunc::Of(this, &SoundEventBase::PlayModeChanged));
}

}  // namespace PlotloomData
