/*
 * Plays a voiced line in step with the timeline. UpdateTime keeps a play request in
 * m_voiceParameters, starts the cue once the speech delay has passed, refreshes it while a token
 * is held and ends it when the time leaves the active span. m_token stands for the voice being
 * played, and m_voiceInitiated tells that the request was set up for the current clip. Loading and
 * creation register for play mode changes, and UnloadEarly undoes that.
 */
#include "storydata/DialogEvent.h"

#include "actors/ActorInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/pbl/ProtoAttributes.h"
#include "storydata/DialogClip.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(DialogEvent, "PlotloomData.DialogEvent", PlotloomData::SoundEventBase)
{
    type.Field("strength", &DialogEvent::strength);
    type.Field("FeatherSetOffset", &DialogEvent::FeatherSetOffset);
    type.Field("InterpolateFrames", &DialogEvent::InterpolateFrames);
    type.Field("speechOffsetDelay", &DialogEvent::speechOffsetDelay);
    type.Property("wav", &DialogEvent::wav, &DialogEvent::SetWav)
        .Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_useSubtitles", &DialogEvent::m_useSubtitles);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("UseSubtitles", &DialogEvent::m_useSubtitles), "m_useSubtitles");
}

void DialogEvent::SetWav(DialogClip* value)
{
    // The voice is killed before its token is dropped, since the token and its ID are what reach
    // it. Clearing m_voiceInitiated below sends the next start through the full request setup with
    // the new clip.
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->KillSound(m_token, m_tokenID);
    m_token = nullptr;
    m_wav = value;
    m_voiceInitiated = false;
}

void DialogEvent::GetVisemeWeights(float time, std::span<float> weights) const
{
    if (m_wav != nullptr)
        m_wav->GetVisemeWeights(time, startTime, strength, weights);
}

void DialogEvent::PostLoadLate()
{
    SoundEventBase::PostLoadLate();
    RegisterPlayMode();
}

void DialogEvent::PostCreate()
{
    SoundEventBase::PostCreate();
    RegisterPlayMode();
}

void DialogEvent::UnloadEarly()
{
    // The owner may still hold this event as its previous line; the pointer is cleared so that it
    // does not outlast the event.
    if (auto* actor = QuorvEngine::AsRegistered<ActorInstance>(ownerAsSceneObject()); actor != nullptr && actor->m_previousNonActiveDialogEvent == this)
        actor->m_previousNonActiveDialogEvent = nullptr;
    SoundEventBase::UnloadEarly();
    UnregisterPlayMode();
}

void DialogEvent::PlayModeChanged(Timeline::TimelineInfo info)
{
    SoundEventBase::PlayModeChanged(info);
    // While the game is paused the audio manager pauses the voice instead, and it is kept.
    if (!info.IsPlaying() && StoppedNotPaused())
        ReleaseToken();
}

void DialogEvent::UpdateTime(Timeline::TimelineInfo info)
{
    SoundEventBase::UpdateTime(info);
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    DataEditor::SceneObject* owner = ownerAsSceneObject();
    if (audio == nullptr || !enabled() || (owner != nullptr && !owner->active()))
        return;
    float elapsed = info.CurrentTime - startTime;
    bool active = Active(info.CurrentTime);
    if (!info.IsPlaying())
    {
        // Stopped inside the span, the voice is only released; outside it the line has ended,
        // which also reports the event to the actor.
        if (m_token != nullptr && active && elapsed > speechOffsetDelay && StoppedNotPaused())
            ReleaseToken();
        else if (m_token != nullptr && !active)
            Ended();
        return;
    }
    if (!active)
    {
        if (m_token != nullptr)
            Ended();
        return;
    }
    if (m_token != nullptr)
    {
        RefreshLevels(m_voiceParameters);
        if (m_useSubtitles)
            m_voiceParameters.AudioClip = m_wav;
        UpdateVoice(m_voiceParameters);
        return;
    }
    // The request was set up earlier but no voice is held, so only the cue name, the object to
    // follow and the levels are brought up to date before another try.
    if (m_voiceInitiated)
    {
        if (m_wav != nullptr && m_wav->waveFile && m_wav->waveFile->m_asset)
            m_voiceParameters.ClipName = RequestCue(m_wav);
        m_voiceParameters.FollowObject = FollowObject(*this, true);
        RefreshLevels(m_voiceParameters);
    }
    else
    {
        if (m_wav != nullptr && m_wav->waveFile)
            m_voiceParameters = BuildRequest(m_wav, "Dialogue", true, 0);
        m_voiceInitiated = true;
    }
    // No clip, no request: a cue name alone does not play.
    if (m_wav == nullptr || !m_wav->waveFile || elapsed <= speechOffsetDelay)
        return;
    int64_t offset = StartOffset(elapsed, speechOffsetDelay);
    // Joining beyond the cue's length would leave nothing to play, so a late entry makes no
    // request.
    if (audio->getLength(m_voiceParameters.ClipName, m_voiceParameters.cueSheet) < offset)
        return;
    StopPriorityAmbient(info);
    // Returning here leaves m_token null, so a later tick inside the span tries again.
    if (!StoryMayStartSounds())
        return;
    if (m_useSubtitles)
        m_voiceParameters.AudioClip = m_wav;
    PlayRequest(m_voiceParameters, offset);
}

void DialogEvent::TimeChangedNotActive(Timeline::TimelineInfo info)
{
    SoundEventBase::TimeChangedNotActive(info);
    Ended();
}

void DialogEvent::Ended()
{
    SoundEventBase::Ended();
    ReleaseToken();
    if (auto* actor = QuorvEngine::AsRegistered<ActorInstance>(ownerAsSceneObject()))
        actor->AddNonActiveDialogEvent(this);
}

}  // namespace PlotloomData
