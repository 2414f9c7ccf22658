/*
 * Starts a cue when its marker is reached, after a row of checks that can each call the start off.
 * Started fills the stored request, works out how far into the cue the clock already is, and hands
 * both to the audio manager with the marker's token. Ended uses that token and its ID to fade the
 * voice out, called when the main timeline stops without a game pause. Unlike a sound with a span,
 * the marker does not give its token back at unload.
 */
#include "storydata/SoundMarker.h"

#include "audio/ZaltAudioVoice.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "storydata/SoundEventBase.h"
#include "timeline/TimelineManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SoundMarker, "PlotloomData.SoundMarker", DataEditor::MarkerEvent)
{
    type.Field("volume", &SoundMarker::volume);
    type.Field("pitch", &SoundMarker::pitch);
    type.Field("loop", &SoundMarker::loop);
    type.Field("m_sheetName", &SoundMarker::m_sheetName);
    type.Field("m_cueName", &SoundMarker::m_cueName);
    type.Field("m_is3D", &SoundMarker::m_is3D);
    type.Field("m_isExempt", &SoundMarker::m_isExempt);
    type.Field("m_Selector", &SoundMarker::m_Selector);
    type.Field("m_label", &SoundMarker::m_label);
}

namespace {

constexpr float c_stopFadeSeconds = 0.3f;

}  // namespace

SoundMarker::~SoundMarker() { UnregisterPlayMode(); }

void SoundMarker::RegisterPlayMode()
{
    // The callback sits on the main timeline, whereas Started reads the clock of the timeline that
    // mode names.
    if (Timeline* main = TimelineManager::GetTimeline())
    {
        main->RegisterForPlayModeChange(Timeline::PlayModeChangedFunc::Of(this, &SoundMarker::PlayModeChanged));
        m_playModeRegistered = true;
    }
}

void SoundMarker::UnregisterPlayMode()
{
    if (!m_playModeRegistered)
        return;
    // Cleared first, so the destructor's call after an unload finds nothing left to remove.
    m_playModeRegistered = false;
    if (Timeline* main = TimelineManager::GetTimeline())
        main->UnregisterForPlayModeChange(Timeline::PlayModeChangedFunc::Of(this, &SoundMarker::PlayModeChanged));
}

void SoundMarker::PostLoadLate()
{
    DataEditor::MarkerEvent::PostLoadLate();
    RegisterPlayMode();
}

void SoundMarker::PostCreate()
{
    DataEditor::MarkerEvent::PostCreate();
    RegisterPlayMode();
}

void SoundMarker::UnloadEarly()
{
    UnregisterPlayMode();
    DataEditor::MarkerEvent::UnloadEarly();
}

void SoundMarker::Ended()
{
    // Tokens belong to the audio manager: without one there is nothing to reach.
    if (m_markerToken == nullptr || ZaltAudioManager::s_audioManager == nullptr)
        return;
    // The token is kept after the stop, and the next start hands it to PlaySound again.
    if (ZaltAudioVoice* voice = m_markerToken->GetVoice(m_markerTokenID))
        voice->Stop(m_markerTokenID, c_stopFadeSeconds);
}

void SoundMarker::PlayModeChanged(Timeline::TimelineInfo info)
{
    DataEditor::MarkerEvent::PlayModeChanged(info);
    if (!info.IsPlaying() && SoundEventBase::StoppedNotPaused())
        Ended();
}

void SoundMarker::Started()
{
    DataEditor::MarkerEvent::Started();
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio == nullptr || m_cueName.empty())
        return;
    QuorvEngine::Ref<QuorvEngine::Entity> follow = SoundEventBase::FollowObject(*this, true);
    Timeline* timeline = TimelineManager::GetTimeline(mode);
    // Exemption here goes by the cue's name: such a cue may start on a stopped timeline and during
    // a fast-forward. m_isExempt plays no part in these tests and is only passed on to PlaySound.
    bool exempt = ZaltAudioManager::IsExemptCue(m_cueName);
    if (timeline == nullptr || (!timeline->Playing() && !exempt))
        return;
    if (m_voiceInitiated)
    {
        // Only these fields follow later edits; priority, selector and label stay as first built.
        m_voiceParameters.ClipName = m_cueName;
        m_voiceParameters.cueSheet = m_sheetName.empty() ? "SFX" : m_sheetName;
        m_voiceParameters.FollowObject = follow;
        m_voiceParameters.VolumeModifier = volume;
        m_voiceParameters.LoopCount = 0;
        m_voiceParameters.Pitch = pitch;
        m_voiceParameters.SpatialBlend = m_is3D;
    }
    else if (m_sheetName.empty())
        QuorvEngine::Debug::Log("wav is null");
    else
    {
        m_voiceParameters = ZaltAudioManager::ZaltPlayParams(m_cueName, m_sheetName, follow, ZaltAudioManager::ePriorityLevel::High, volume,
                                                             0, pitch, m_is3D, "", 0.0f, m_Selector, m_label, nullptr);
        m_voiceInitiated = true;
    }
    float current = timeline->CurrentTime();
    // For a marker at 12.0 s, a clock at 12.05 gives 0 and the cue plays whole; a clock at 12.5
    // gives 500 ms. A clock before the marker also gives 0, so the next test has to turn it away.
    int64_t offset = SoundEventBase::StartOffset(current - activeStartTime(), 0.0f);
    if (current < activeStartTime())
        return;
    // An empty sheet gives no length, so such a marker never plays.
    int64_t length = audio->getLength(m_cueName, m_sheetName);
    // A cue of 400 ms joined at 500 ms would already be over. A negative length does not block the
    // start.
    if (length >= 0 && offset >= length)
        return;
    // Only a voice that is still playing blocks a new start; a finished one lets the marker sound
    // again.
    if (m_markerToken != nullptr)
        if (ZaltAudioVoice* voice = m_markerToken->GetVoice(m_markerTokenID); voice != nullptr && !ZaltAudioVoice::isDonePlaying(voice))
            return;
    GameMaster* master = GameMaster::Instance();
    // Even an exempt cue needs the game master and its graph manager.
    if (master == nullptr || !master->m_graphManager || (master->m_graphManager->TraversalSkipping() && !exempt))
        return;
    m_markerTokenID = audio->PlaySound(m_voiceParameters, m_markerToken, m_markerTokenID, offset, 0.1f, m_isExempt);
}

}  // namespace PlotloomData
