#pragma once

#include "effects/GameObjActivator.h"

// An activator of effects attached to a character; keyed like any activator, under its own class name.
class ParticleAttachController : public GameObjActivator
{
    QUORV_TYPE(ParticleAttachController, GameObjActivator)
};
