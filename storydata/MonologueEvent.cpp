/*
 * Plays one voice while the clock is inside the event's span and holds its token until the span,
 * the playback or the choice of clip ends it. UpdateTime decides on each tick whether to release,
 * refresh or start the voice, with m_token telling a running voice from one still to be started.
 */
#include "storydata/MonologueEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "storydata/MonologueClip.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(MonologueEvent, "PlotloomData.MonologueEvent", PlotloomData::SoundEventBase)
{
    type.Field("wav", &MonologueEvent::wav).Mark(std::string(DataEditor::EditPointer::c_name));
}

void MonologueEvent::PropertyChanged(const std::string& propertyName)
{
    if (propertyName == "wav")
    {
        // The old voice has to go first: while m_token is set, UpdateTime only refreshes the
        // running voice and would not start the new clip.
        m_voiceInitiated = false;
        ReleaseToken();
    }
    SoundEventBase::PropertyChanged(propertyName);
}

void MonologueEvent::Started()
{
    SoundEventBase::Started();
    if (wav == nullptr)
        CommonTools::Output::WarningMsg("No Wav File set on this MonologueEvent: " + nodeName);
}

void MonologueEvent::UpdateTime(Timeline::TimelineInfo info)
{
    SoundEventBase::UpdateTime(info);
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio == nullptr)
        return;
    if (!info.IsPlaying())
    {
        // A pause keeps the token, so the voice is not started afresh on resuming.
        if (m_token != nullptr && StoppedNotPaused())
            ReleaseToken();
        return;
    }
    if (!Active(info.CurrentTime) || wav == nullptr)
    {
        if (wav != nullptr)
            Ended();
        return;
    }
    if (m_token != nullptr)
    {
        RefreshLevels(m_voiceParameters);
        UpdateVoice(m_voiceParameters);
        return;
    }
    PrepareRequest(m_voiceParameters, m_voiceInitiated, wav, "Monologue", true, 0);
    int64_t offset = StartOffset(info.CurrentTime - startTime, 0.0f);
    // Past the clip's end nothing starts: a length of 3000 with an offset of 3500 leaves here,
    // while equal values go on.
    if (audio->getLength(m_voiceParameters.ClipName, m_voiceParameters.cueSheet) < offset)
        return;
    StopPriorityAmbient(info);
    // A refusal leaves m_token unset, so the next update inside the span tries again with a later
    // offset.
    if (!StoryMayStartSounds())
        return;
    m_voiceParameters.AudioClip = wav;
    PlayRequest(m_voiceParameters, offset);
}

void MonologueEvent::TimeChangedNotActive(Timeline::TimelineInfo info)
{
    SoundEventBase::TimeChangedNotActive(info);
    Ended();
}

void MonologueEvent::Ended()
{
    SoundEventBase::Ended();
    ReleaseToken();
}

}  // namespace PlotloomData
