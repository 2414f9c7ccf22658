/*
 * Makes the entity's collider a trigger, then answers the main character's entry by turning the
 * camera, notifying the current free-roam area and raising a flag on the character.
 */
#include "actors/Boundary.h"

#include "actors/CharController.h"
#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/FreeroamObject.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "timeline/Timeline.h"

QUORV_REGISTER_TYPE(Boundary, "Boundary", QuorvEngine::Component) {}

void Boundary::Start()
{
    if (QuorvEngine::Collider* collider = GetComponent<QuorvEngine::Collider>())
        collider->SetIsTrigger(true);
}

void Boundary::OnTriggerEnter(QuorvEngine::Collider* other)
{
    GameMaster* master = GameMaster::Instance();
    CharController* main = master != nullptr ? master->mainCharacter() : nullptr;
    // While m_boundaryAnim is set further entries are ignored, so one turn cannot start another.
    // Other entities are ignored too.
    if (main == nullptr || main->m_boundaryAnim || other == nullptr || other->entity() != main->entity())
        return;
    if (FollowCamera* camera = master->followCamera())
    {
        // The separate rotation transform, when there is one, supplies the facing in place of the
        // character's own.
        const QuorvEngine::Transform* facing = main->m_rotateTrans ? main->m_rotateTrans.get() : main->transform();
        camera->AimCamera(-facing->forward());
        camera->m_isInteractionBlocked = true;
        camera->Halt();
        if (master->m_graphManager)
            if (auto* area = master->m_graphManager->GetCurrentMode<PlotloomData::FreeroamObject>())
                area->TriggerBoundary();
    }
    // Set even when there is no follow camera, so the character's reaction does not depend on one.
    main->m_boundaryAnim = true;
}
