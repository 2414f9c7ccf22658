#include "effects/LightShowManager.h"

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(LightShowManager, "LightShowManager", QuorvEngine::Component)
{
    type.Field("m_songs", &LightShowManager::m_songs);
    type.Field("m_loop", &LightShowManager::m_loop);
}

void LightShowManager::Awake() { s_instance = this; }

void LightShowManager::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void LightShowManager::StartSong(int32_t song)
{
    m_activeSong = song;
    m_songTime = 0.0f;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("LightShowManager.StartSong {}", song));
}
