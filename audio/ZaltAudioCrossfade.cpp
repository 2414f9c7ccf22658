/*
 * Switches the emitter found by the parent lookup to another cue when the player character enters.
 * Start finds the emitter and makes the collider a trigger; OnTriggerEnter stops the old cue with
 * one fade time, rewrites the emitter's cue and sheet, and plays the new cue with the other.
 */
#include "audio/ZaltAudioCrossfade.h"

#include "audio/AudioTriggerChecks.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(ZaltAudioCrossfade, "ZaltAudioCrossfade", QuorvEngine::Component)
{
    type.Field("m_cueName", &ZaltAudioCrossfade::m_cueName);
    type.Field("m_CueSheetName", &ZaltAudioCrossfade::m_CueSheetName);
    type.Field("m_fadeOutTime", &ZaltAudioCrossfade::m_fadeOutTime);
    type.Field("m_fadeInTime", &ZaltAudioCrossfade::m_fadeInTime);
}

void ZaltAudioCrossfade::Start()
{
    m_emitter = entity()->GetComponentInParent<ZaltAudioEmitter>();
    if (auto* collider = entity()->GetComponent<QuorvEngine::Collider>())
        collider->SetIsTrigger(true);
}

void ZaltAudioCrossfade::OnTriggerEnter(QuorvEngine::Collider* other)
{
    if (!HasMainCharacter())
        return;
    if (m_cueName.empty())
    {
        CommonTools::Output::WarningMsg("Please add a Cue Name for " + entity()->name() + ": Will Not Crossfade");
        return;
    }
    ZaltAudioEmitter* target = m_emitter.get();
    if (!IsMainCharacter(other) || target == nullptr)
        return;
    // Walking in again while the emitter already has this cue and sheet must not restart the
    // sound.
    if (target->m_cueName == m_cueName && target->m_sheet == m_CueSheetName)
        return;
    // The stop is issued while the emitter still names the old cue.
    target->StopZaltSound(false, m_fadeOutTime);
    target->m_cueName = m_cueName;
    target->SetCueMinMax();  // still with the previous sheet
    target->m_sheet = m_CueSheetName;
    target->PlayZaltSound(false, m_fadeInTime, 0);
}
