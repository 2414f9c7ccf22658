/*
 * Registers the emitter's scene fields and stores its volume, which changes only while an audio
 * service exists and is taken as given, so callers bring it into range.
 */
#include "audio/ZaltAudioEmitter.h"

#include "audio/ZaltAudioManager.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ZaltAudioEmitter, "ZaltAudioEmitter", QuorvEngine::Component)
{
    type.Field("m_cueName", &ZaltAudioEmitter::m_cueName);
    type.Field("m_volume", &ZaltAudioEmitter::m_volume);
    type.Field("m_useSpatialBlend", &ZaltAudioEmitter::m_useSpatialBlend);
    type.Field("m_spatialBlend", &ZaltAudioEmitter::m_spatialBlend);
}

void ZaltAudioEmitter::setEmitterVolume(float volume)
{
    if (ZaltAudioManager::s_audioManager == nullptr)
        return;
    m_volume = volume;
}
