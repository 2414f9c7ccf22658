/*
 * Finds out whether an entering collider belongs to the player character, and turns a node's
 * colliders into trigger volumes.
 */
#include "audio/AudioTriggerChecks.h"

#include <vector>

#include "actors/CharController.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/master/GameMaster.h"

bool HasMainCharacter()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->mainCharacter() != nullptr;
}

bool IsMainCharacter(const QuorvEngine::Collider* other)
{
    GameMaster* master = GameMaster::Instance();
    const CharController* character = master != nullptr ? master->mainCharacter() : nullptr;
    // Nodes are compared, not colliders: a collider on a child node of the character does not
    // count. A missing master, character or collider gives false.
    return character != nullptr && other != nullptr && other->entity() == character->entity();
}

void MakeTriggerVolume(QuorvEngine::Entity* node, bool onlyBox)
{
    if (onlyBox)
    {
        // A node without a box collider is left as it is.
        if (auto* box = node->GetComponent<QuorvEngine::BoxCollider>())
            box->SetIsTrigger(true);
        return;
    }
    std::vector<QuorvEngine::Collider*> colliders;
    node->GetComponents(colliders);
    for (QuorvEngine::Collider* collider : colliders)
        collider->SetIsTrigger(true);
}
