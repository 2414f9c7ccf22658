/*
 * Fires a story event with its stored text when the player character enters, and also listens for
 * that event and carries out its commands. Start registers EmitterTriggerHit with the event bus
 * and OnDestroy removes it. A command acts on the emitter named in the text, looked up among all
 * emitters, and not on the one above the trigger.
 */
#include "audio/ZaltAudioEventTrigger.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "audio/AudioEventText.h"
#include "audio/AudioTriggerChecks.h"
#include "audio/ZaltAudioEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/OmbrelEventManager.h"

QUORV_REGISTER_TYPE(ZaltAudioEventTrigger, "ZaltAudioEventTrigger", QuorvEngine::Component)
{
    type.Field("m_perams", &ZaltAudioEventTrigger::m_perams);
}

namespace {

OmbrelEventManager* EventBus()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_eventManager.get() : nullptr;
}

OmbrelEventManager::EventCallback TriggerCallback(ZaltAudioEventTrigger* trigger)
{
    return OmbrelEventManager::EventCallback::Of(trigger, &ZaltAudioEventTrigger::EmitterTriggerHit);
}

// The whole word as a finite number in the invariant format, so a command means the same whatever
// the device's language; false for anything else ("nan" and "inf" included).
bool ReadNumber(std::string_view word, float& value)
{
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    // The parse must use up the whole word: "0.5x" stops at the x and fails, although value has
    // already been set to 0.5.
    return !word.empty() && error == std::errc() && stop == end && std::isfinite(value);
}

}  // namespace

void ZaltAudioEventTrigger::Start()
{
    m_emitterParent = entity()->GetComponentInParent<ZaltAudioEmitter>();
    if (!m_emitterParent)
    {
        CommonTools::Output::WarningMsg(entity()->name() + " must exist under an Emitter");
        QuorvEngine::Engine::Destroy(entity());
    }
    MakeTriggerVolume(entity(), true);
    m_color = QuorvEngine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    m_Loc = transform()->position();
    m_Rot = transform()->eulerAngles();
    if (OmbrelEventManager* bus = EventBus())
    {
        bus->RegisterCallback(c_callbackName, TriggerCallback(this));
        m_registered = true;
    }
}

void ZaltAudioEventTrigger::OnDestroy()
{
    if (m_registered)
        if (OmbrelEventManager* bus = EventBus())
            bus->RemoveCallback(c_callbackName, TriggerCallback(this));
    m_registered = false;
}

void ZaltAudioEventTrigger::OnTriggerEnter(QuorvEngine::Collider* other)
{
    if (!IsMainCharacter(other))
        return;
    if (OmbrelEventManager* bus = EventBus())
        bus->FireCallbacks(c_callbackName, m_perams);
}

void ZaltAudioEventTrigger::EmitterTriggerHit(const std::string& perams)
{
    const std::vector<std::string_view> words = SplitAtBlanks(perams);
    // In "Emitter Radio PLAY 2" the first word repeats the event's name, then come the emitter,
    // the command and its number.
    if (words.size() < 2 || !QuorvEngine::EqualsIgnoreCase(words[0], c_callbackName))
        return;
    ZaltAudioEmitter* target = nullptr;
    // Emitter names must match in case, unlike the event name and the command; of several with the
    // same name the first is taken.
    for (ZaltAudioEmitter* emitter : ZaltAudioEmitter::s_emitters)
        if (emitter->entity()->name() == words[1])
        {
            target = emitter;
            break;
        }
    if (target == nullptr || words.size() < 3)
        return;
    const std::string command = QuorvEngine::ToUpperInvariant(words[2]);
    float number = -1.0f;
    const bool hasNumber = words.size() > 3 && ReadNumber(words[3], number);
    // A failed read may have left a value behind, so it is reset. PLAY and STOP then go ahead with
    // -1, while VOLUME refuses.
    if (!hasNumber)
        number = -1.0f;
    if (command == "PLAY")
        target->PlayZaltSound(false, number, 0);
    else if (command == "STOP")
        target->StopZaltSound(false, number);
    else if (command == "VOLUME")
    {
        if (words.size() < 4)
            return;
        if (!hasNumber)
        {
            CommonTools::Output::WarningMsg("Set Volume on " + target->entity()->name() + " failed");
            return;
        }
        // A volume of 1.7 becomes 1 and one of -3 becomes 0.
        target->setEmitterVolume(QuorvEngine::Mathf::Clamp01(number));
    }
    else if (command == "PERAMS")
    {
        if (words.size() < 4)
            return;
        auto* trigger = target->entity()->GetComponentInChildren<ZaltAudioEventTrigger>(true);
        if (trigger == nullptr)
            return;
        // Single blanks rejoin the words, empty ones included, so the rest of the text is kept
        // exactly: "Emitter Radio PERAMS Emitter Bell STOP" stores "Emitter Bell STOP". The text
        // is built apart from m_perams because the words are views into perams, which may be the
        // very string being replaced.
        std::string text(words[3]);
        for (size_t i = 4; i < words.size(); ++i)
        {
            text += ' ';
            text += words[i];
        }
        trigger->m_perams = std::move(text);
    }
}
