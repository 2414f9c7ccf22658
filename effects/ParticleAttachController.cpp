/*
 * Initializes the active effects below this entity with its character settings, then lets the base
 * activator start.
 */
#include "effects/ParticleAttachController.h"

#include <vector>

#include "effects/ParticleAttach.h"
#include "engine/core/Entity.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ParticleAttachController, "ParticleAttachController", GameObjActivator)
{
    type.Field("m_targetCharacter", &ParticleAttachController::m_targetCharacter);
    type.Field("m_targetCharacterVersions", &ParticleAttachController::m_targetCharacterVersions);
}

void ParticleAttachController::Start()
{
    std::vector<ParticleAttach*> attached;
    entity()->GetComponentsInChildren(attached, false);
    for (ParticleAttach* attach : attached)
        attach->Initialize(*this);
    // Comes last because Initialize leaves its effect switched off, which would undo any
    // activation made here beforehand.
    GameObjActivator::Start();
}
