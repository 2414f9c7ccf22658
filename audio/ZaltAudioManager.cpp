#include "audio/ZaltAudioManager.h"

#include <fmt/format.h>

#include <utility>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(ZaltAudioManager, "ZaltAudioManager", QuorvEngine::Component) {}

ZaltAudioManager::ZaltPlayParams::ZaltPlayParams(std::string cue, std::string sheet, QuorvEngine::Ref<QuorvEngine::Entity> follow,
                                                 ePriorityLevel priority, float volume, int32_t loopCount, float pitch, bool spatial,
                                                 std::string sonvexName, float sonvexValue, std::string selector, std::string label,
                                                 const PlotloomData::MonologueClip* clip)
    : ClipName(std::move(cue)),
      cueSheet(std::move(sheet)),
      FollowObject(std::move(follow)),
      Priority(priority),
      VolumeModifier(volume),
      LoopCount(loopCount),
      Pitch(pitch),
      SpatialBlend(spatial),
      SonvexName(std::move(sonvexName)),
      SonvexValue(sonvexValue),
      Selector(std::move(selector)),
      Label(std::move(label)),
      AudioClip(clip)
{
}

void ZaltAudioManager::Play(const ZaltPlayParams& playParams, int64_t time, float fadeTime, bool unloadExemption)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.Play {} {} {} {} {}", playParams.ClipName, playParams.cueSheet,
                                         time < 0 ? 0 : time, fadeTime, unloadExemption));
}

void ZaltAudioManager::Awake() { s_audioManager = this; }

void ZaltAudioManager::OnDestroy()
{
    if (s_audioManager == this)
        s_audioManager = nullptr;
}

void ZaltAudioManager::PauseAllSounds(bool PauseExemptList, bool pauseNewPlayedSounds)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.PauseAllSounds {} {}", PauseExemptList, pauseNewPlayedSounds));
}

void ZaltAudioManager::UnpauseAllSounds() { CallRecorder::Record("ZaltAudioManager.UnpauseAllSounds"); }

void ZaltAudioManager::RestartAmbienceAtTime(float time)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.RestartAmbienceAtTime {}", time));
}

void ZaltAudioManager::AdvanceAllSounds(float seconds)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.AdvanceAllSounds {}", seconds));
}

void ZaltAudioManager::SetTimeAllSounds(float seconds)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.SetTimeAllSounds {}", seconds));
}

void ZaltAudioManager::SetMasterVolume(float volume)
{
    m_masterVolume = volume;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ZaltAudioManager.masterVolume {}", volume));
}

void ZaltAudioManager::StopAllSounds(bool clearExempt)
{
    m_soundsBlocked = true;
    CallRecorder::Record(clearExempt ? "ZaltAudioManager.StopAllSounds clearExempt" : "ZaltAudioManager.StopAllSounds");
}

void ZaltAudioManager::startAllSounds()
{
    m_soundsBlocked = false;
    CallRecorder::Record("ZaltAudioManager.startAllSounds");
}

void ZaltAudioManager::unregisterListenerTransform() { CallRecorder::Record("ZaltAudioManager.unregisterListenerTransform"); }
