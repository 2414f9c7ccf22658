#include "audio/ZaltAudioManager.h"

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(ZaltAudioManager, "ZaltAudioManager", QuorvEngine::Component) {}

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
