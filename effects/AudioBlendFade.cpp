/*
 * Fades an emitter's spatial blend after a story event. OnBlend stores the fade's start, target
 * and length and enables the component, the timeline callback adds up story time, and Update turns
 * that time into a blend until the fade ends and it disables the component again. The callbacks
 * registered in Start are taken back in OnDestroy.
 */
#include "effects/AudioBlendFade.h"

#include <algorithm>
#include <vector>

#include "audio/ZaltAudioEmitter.h"
#include "effects/LevelEffectServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "story/OmbrelEventManager.h"
#include "timeline/TimelineManager.h"

namespace Services = LevelEffectServices;

QUORV_REGISTER_TYPE(AudioBlendFade, "AudioBlendFade", QuorvEngine::Component) {}

Timeline::TimeChangedFunc AudioBlendFade::TimeCallback()
{
    // Keyed to this object, so the callback built afresh in OnDestroy stands for the one
    // registered in Start. The Ref is checked on each call, so a call after the component is gone
    // does nothing.
    return Timeline::TimeChangedFunc::Keyed(this, [self = QuorvEngine::Ref<AudioBlendFade>(this)](Timeline::TimelineInfo info) {
        if (AudioBlendFade* live = self.get())
            live->TimeChanged(info);
    });
}

void AudioBlendFade::Start()
{
    if (OmbrelEventManager* events = Services::Events())
    {
        events->RegisterCallback(c_eventParam, OmbrelEventManager::EventCallback::Of(this, &AudioBlendFade::OnBlend));
        m_listening = true;
    }
    m_main = TimelineManager::GetTimeline();
    if (m_main != nullptr)
        m_main->RegisterForTimeChange(TimeCallback(), nullptr);
    m_emitter = entity()->GetComponentInParent<ZaltAudioEmitter>();
    if (!m_emitter)
    {
        CommonTools::Output::ErrorMsg("AudioBlendFade: no ZaltAudioEmitter was found on or above this object: {0}",
                                      Services::NodeName(entity()));
        QuorvEngine::Destroy(this);
    }
    // Update has no work until OnBlend enables the component.
    SetEnabled(false);
}

void AudioBlendFade::OnBlend(const std::string& parameters)
{
    ZaltAudioEmitter* emitter = m_emitter.get();
    std::vector<std::string_view> words;
    Services::SplitWords(parameters, words);
    // An event for another cue, or one with too few words, returns before any field is touched, so
    // a running fade carries on.
    if (emitter == nullptr || words.size() < 3 || !QuorvEngine::EqualsIgnoreCase(words[0], emitter->m_cueName) || words[1].empty())
        return;
    // From here the event replaces a running fade, starting at the emitter's present blend so that
    // nothing jumps. If the length is unreadable or not positive, the divisor stays 0 and Update
    // stops the old fade where it stands.
    m_divisor = 0.0f;
    m_targetBlend = 0.0f;
    m_fadeTime = 0.0f;
    m_currentBlend = emitter->m_spatialBlend;
    float seconds = 0.0f;
    // Written as a negated comparison so that NaN is refused too.
    if (!Services::ParseFloat(words[1], seconds) || !(seconds > 0.0f))
        return;
    m_divisor = seconds;
    if (!Services::ParseFloat(words[2], m_targetBlend))
        m_targetBlend = 0.0f;
    m_isFading = true;
    SetEnabled(true);
}

void AudioBlendFade::TimeChanged(Timeline::TimelineInfo info)
{
    if (m_isFading && info.IsMainTimeline())
        m_fadeTime += info.CurrentTime - info.PreviousTime;
}

void AudioBlendFade::Update()
{
    ZaltAudioEmitter* emitter = m_emitter.get();
    if (!m_isFading || emitter == nullptr || m_divisor <= 0.0f)
    {
        SetEnabled(false);
        return;
    }
    const float t = m_fadeTime / m_divisor;
    // Past the end the target is written exactly, since a long frame can overshoot the length.
    if (t > 1.0f)
    {
        emitter->m_spatialBlend = m_targetBlend;
        m_isFading = false;
        SetEnabled(false);
        return;
    }
    // Going from 0.2 to 1.0 over 4 seconds, 1 second of story time gives t = 0.25 and a blend of
    // 0.4. The lower bound holds the starting blend if the timeline has run backwards past the
    // fade's start.
    emitter->m_spatialBlend = m_currentBlend + std::max(t, 0.0f) * (m_targetBlend - m_currentBlend);
}

void AudioBlendFade::OnDestroy()
{
    if (m_listening)
        if (OmbrelEventManager* events = Services::Events())
            events->RemoveCallback(c_eventParam, OmbrelEventManager::EventCallback::Of(this, &AudioBlendFade::OnBlend));
    m_listening = false;
    // The main timeline of the moment: the one registered with may have been replaced since.
    if (Timeline* main = TimelineManager::GetTimeline(); main != nullptr && main == m_main)
        main->UnregisterForTimeChange(TimeCallback(), nullptr);
    m_main = nullptr;
}
