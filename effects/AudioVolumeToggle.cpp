/*
 * Takes a cue and a volume from the story's toggle event and applies them by one of two routes: to
 * the emitter found in Start, or by cue name through the audio manager when there is none.
 * OnToggle picks the route on each event by whether the emitter reference still resolves.
 */
#include "effects/AudioVolumeToggle.h"

#include <algorithm>
#include <vector>

#include "audio/ZaltAudioEmitter.h"
#include "audio/ZaltAudioManager.h"
#include "effects/LevelEffectServices.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "story/OmbrelEventManager.h"

namespace Services = LevelEffectServices;

QUORV_REGISTER_TYPE(AudioVolumeToggle, "AudioVolumeToggle", QuorvEngine::Component) {}

void AudioVolumeToggle::Start()
{
    if (OmbrelEventManager* events = Services::Events())
    {
        events->RegisterCallback(OmbrelEventManager::c_toggleEvent,
                                 OmbrelEventManager::EventCallback::Of(this, &AudioVolumeToggle::OnToggle));
        m_listening = true;
    }
    m_emitter = entity()->GetComponentInParent<ZaltAudioEmitter>();
    if (!m_emitter)
    {
        // The listener stays: without an emitter the toggle still reaches the playing voices.
        entity()->SetActive(false);
        CommonTools::Output::ErrorMsg("AudioVolumeToggle: no ZaltAudioEmitter was found on or above this object: {0}",
                                      Services::NodeName(entity()));
    }
}

void AudioVolumeToggle::OnToggle(const std::string& parameters)
{
    std::vector<std::string_view> words;
    Services::SplitWords(parameters, words);
    // The first word selects the kind of toggle, so toggles of other kinds are ignored here. In
    // "audiovolume rain 0.5" the cue is words[1] and the volume words[2].
    if (words.size() < 3 || !QuorvEngine::EqualsIgnoreCase(words[0], c_eventParam) || words[1].empty())
        return;
    float volume = 0.0f;
    if (!Services::ParseFloat(words[2], volume))
        return;
    if (ZaltAudioEmitter* emitter = m_emitter.get())
    {
        // On this route the volume is limited to 0 to 1, so 1.5 becomes 1.
        if (QuorvEngine::EqualsIgnoreCase(words[1], emitter->m_cueName))
            emitter->setEmitterVolume(std::clamp(volume, 0.0f, 1.0f));
        // Returns even when the cue differs: while an emitter is present, the event must not reach
        // the manager and change voices elsewhere.
        return;
    }
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->SetSoundVolume(std::string(words[1]), volume);
}

void AudioVolumeToggle::OnDestroy()
{
    // The event manager is looked up again, as it may be gone by now; the callback has to name the
    // same object and method as in Start.
    if (m_listening)
        if (OmbrelEventManager* events = Services::Events())
            events->RemoveCallback(OmbrelEventManager::c_toggleEvent,
                                   OmbrelEventManager::EventCallback::Of(this, &AudioVolumeToggle::OnToggle));
    m_listening = false;
}
