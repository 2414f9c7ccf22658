/*
 * Swaps a character's three walk animations when it enters a trigger area and resets them when it
 * leaves. The set of colliders ties the callbacks together: entry adds a collider only once the
 * override is made, stay retries those not yet in it, and exit undoes only those that are.
 */
#include "actors/WalkAnimationArea.h"

#include "actors/CharController.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(WalkAnimationArea, "WalkAnimationArea", QuorvEngine::Component)
{
    type.Field("m_partialStickWalk", &WalkAnimationArea::m_partialStickWalk);
    type.Field("m_fullStickWalk", &WalkAnimationArea::m_fullStickWalk);
    type.Field("m_shiftWalk", &WalkAnimationArea::m_shiftWalk);
}

// Areas always walk at the full-stick pace on a partly pushed stick, whatever the editor gave.
void WalkAnimationArea::Start() { m_partialStickWalk = CharAnimSet::kWalk; }

void WalkAnimationArea::OnTriggerEnter(QuorvEngine::Collider* other)
{
    if (other == nullptr)
        return;
    CharController* character = other->entity()->GetComponent<CharController>();
    // A character whose default animations are not ready stays out of the set, so a later
    // OnTriggerStay tries again.
    if (character == nullptr || !character->DefaultAnimsInitialized())
        return;
    character->SetWalkAnims(m_partialStickWalk, m_fullStickWalk, m_shiftWalk);
    m_collidersSet.insert(other);
}

void WalkAnimationArea::OnTriggerStay(QuorvEngine::Collider* other)
{
    if (other != nullptr && !m_collidersSet.contains(other))
        OnTriggerEnter(other);
}

void WalkAnimationArea::OnTriggerExit(QuorvEngine::Collider* other)
{
    if (other == nullptr || !m_collidersSet.contains(other))
        return;
    if (CharController* character = other->entity()->GetComponent<CharController>())
        character->ResetWalkAnims();
    // Erased even if the character component is gone by now, so that no stale entry blocks a later
    // entry.
    m_collidersSet.erase(other);
}
