#include "effects/ParticleAttachController.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ParticleAttachController, "ParticleAttachController", GameObjActivator) {}
