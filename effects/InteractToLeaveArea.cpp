/*
 * Shows or hides the leave prompt on the hub as a collider enters or leaves the trigger. Entering
 * first asks Refusal about the hotspot: a reason is logged and stops the prompt, an empty text
 * lets it through. The hub is looked up through the game master at each event, and without it no
 * prompt call is made.
 */
#include "effects/InteractToLeaveArea.h"

#include <fmt/format.h>

#include "actors/FW_Hotspot.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "ui/hub/BrimorUI.h"

QUORV_REGISTER_TYPE(InteractToLeaveArea, "InteractToLeaveArea", QuorvEngine::Component)
{
    type.Field("m_text", &InteractToLeaveArea::m_text);
    type.Field("m_textKey", &InteractToLeaveArea::m_textKey);
    type.Field("m_textSheet", &InteractToLeaveArea::m_textSheet);
    type.Field("m_hotspot", &InteractToLeaveArea::m_hotspot);
}

namespace {

BrimorUI* Hub()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_brimorUI.get() : nullptr;
}

}  // namespace

const char* InteractToLeaveArea::Refusal(const FW_Hotspot* hotspot)
{
    // The null test must come first because the later ones read the hotspot. The two verb tests
    // leave exactly one active verb as the passing case.
    if (hotspot == nullptr)
        return "no hotspot is attached";
    if (hotspot->hotspotObject() == nullptr)
        return "attached hotspot is not active in freeroam";
    if (hotspot->m_activeVerbs.empty())
        return "no verbs are active on this hotspot";
    if (hotspot->m_activeVerbs.size() > 1)
        return "more than one verb is active, this is ambiguous, ensure that only one verb is active.";
    // Empty text rather than null means yes, since the caller dereferences the result to look at
    // its first character.
    return "";
}

void InteractToLeaveArea::Start()
{
    // A hotspot that is already set wins; the one on this node is the fallback.
    if (!m_hotspot)
        m_hotspot = GetComponent<FW_Hotspot>();
    if (!m_hotspot)
        CommonTools::Output::ErrorMsg("InteractToLeaveArea on " + entity()->name() +
                                      ": no FW_Hotspot is set; set one or add an FW_Hotspot to this node.");
}

void InteractToLeaveArea::OnTriggerEnter(QuorvEngine::Collider* /*other*/)
{
    // Judged at entry only: verbs that change while the collider is inside do not update the
    // prompt from here.
    FW_Hotspot* hotspot = m_hotspot.get();
    if (const char* refusal = Refusal(hotspot); *refusal != '\0')
    {
        CommonTools::Output::Msg(fmt::format("InteractToLeave: Trigger entered, but {0}", refusal));
        return;
    }
    if (BrimorUI* hub = Hub())
        hub->ShowInteractToLeave(true, m_text, m_textKey, m_textSheet, hotspot);
}

void InteractToLeaveArea::OnTriggerExit(QuorvEngine::Collider* /*other*/)
{
    // Hides even after a refused entry, so no record of whether the prompt was shown is needed.
    if (BrimorUI* hub = Hub())
        hub->ShowInteractToLeave(false, "", "", "", nullptr);
}
