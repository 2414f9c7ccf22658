#include "storydata/MonologueEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/AmbientManager.h"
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
    if (m_voiceInitiated)
    {
        m_voiceParameters.ClipName = RequestCue(wav);
        m_voiceParameters.cueSheet = RequestSheet("Monologue");
        m_voiceParameters.FollowObject = FollowObject(*this, true);
        m_voiceParameters.LoopCount = 0;
        RefreshLevels(m_voiceParameters);
    }
    else
    {
        if (wav->waveFile)
            m_voiceParameters = BuildRequest(wav, "Monologue", true, 0);
        m_voiceInitiated = true;
    }
    int64_t offset = StartOffset(info.CurrentTime - startTime, 0.0f);
    if (audio->getLength(m_voiceParameters.ClipName, m_voiceParameters.cueSheet) < offset)
        return;
    if (info.IsMainTimeline())
        if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_ambientManager)
            master->m_ambientManager->StopPriorityAmbient();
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
