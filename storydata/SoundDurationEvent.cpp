/*
 * Plays one clip over the event's active part and gives its voice back when that part or the clock
 * stops. UpdateTime carries the work: m_token decides whether it starts a voice or only refreshes
 * the levels of the one it has. m_voiceInitiated tells PrepareRequest whether to build the request
 * or refresh it. The play-mode callback goes on at load or creation and comes off at unload.
 */
#include "storydata/SoundDurationEvent.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "storydata/AudioClip.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SoundDurationEvent, "PlotloomData.SoundDurationEvent", PlotloomData::SoundEventBase)
{
    type.Field("looping", &SoundDurationEvent::looping);
    type.Field("wav", &SoundDurationEvent::wav).Mark(std::string(DataEditor::EditPointer::c_name));
}

// Rounds up so that the last repeat reaches the end: a span of 10 s with a 4 s clip gives 2.5,
// hence 3. The negated comparison also turns away a NaN clip length, and the cap keeps the cast to
// int32_t within range.
int32_t SoundDurationEvent::LoopCount() const
{
    if (!looping || wav == nullptr || !(wav->duration > 0.0f))
        return 0;
    double loops = std::ceil(static_cast<double>(duration) / static_cast<double>(wav->duration));
    return loops < 2147483647.0 ? static_cast<int32_t>(loops) : 2147483647;
}

void SoundDurationEvent::PostLoadLate()
{
    SoundEventBase::PostLoadLate();
    RegisterPlayMode();
}

void SoundDurationEvent::PostCreate()
{
    SoundEventBase::PostCreate();
    RegisterPlayMode();
}

void SoundDurationEvent::UnloadEarly()
{
    SoundEventBase::UnloadEarly();
    UnregisterPlayMode();
}

void SoundDurationEvent::PropertyChanged(const std::string& propertyName)
{
    if (propertyName == "wav")
    {
        // The next UpdateTime must build its request from the new clip, and with the token gone it
        // starts a fresh voice instead of adjusting the old one.
        m_voiceInitiated = false;
        ReleaseToken();
    }
    SoundEventBase::PropertyChanged(propertyName);
}

void SoundDurationEvent::PlayModeChanged(Timeline::TimelineInfo info)
{
    SoundEventBase::PlayModeChanged(info);
    // While the game is paused the audio manager pauses the voice instead, and it is kept.
    if (!info.IsPlaying() && StoppedNotPaused())
        Ended();
}

void SoundDurationEvent::Started()
{
    SoundEventBase::Started();
    if (wav == nullptr)
        CommonTools::Output::WarningMsg("No Wav File set on this SoundDurationEvent: " + nodeName);
}

void SoundDurationEvent::UpdateTime(Timeline::TimelineInfo info)
{
    SoundEventBase::UpdateTime(info);
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio == nullptr)
        return;
    if (!info.IsPlaying())
    {
        if (StoppedNotPaused())
            Ended();
        return;
    }
    if (!Active(info.CurrentTime) || wav == nullptr)
    {
        if (wav != nullptr)
            ReleaseToken();
        return;
    }
    if (m_token != nullptr)
    {
        // Cue, loop count and offset stay as they were at the start; only levels follow the event
        // while a token is held.
        RefreshLevels(m_voiceParameters);
        UpdateVoice(m_voiceParameters);
        return;
    }
    PrepareRequest(m_voiceParameters, m_voiceInitiated, wav, "SFX", false, LoopCount());
    // Measured from startTime, not from the active start: with a startOffset of 1 s, a sound
    // entered on time begins 1000 ms into the cue.
    int64_t offset = StartOffset(info.CurrentTime - startTime, 0.0f);
    if (audio->getLength(m_voiceParameters.ClipName, m_voiceParameters.cueSheet) < offset || !StoryMayStartSounds())
        return;
    PlayRequest(m_voiceParameters, offset);
}

void SoundDurationEvent::TimeChangedNotActive(Timeline::TimelineInfo info)
{
    SoundEventBase::TimeChangedNotActive(info);
    Ended();
}

void SoundDurationEvent::Ended()
{
    SoundEventBase::Ended();
    ReleaseToken();
}

}  // namespace PlotloomData
