#pragma once

#include <string>
#include <vector>

#include "effects/GameObjActivator.h"

// An activator of effects attached to a character's bone; keyed like any activator, under its own
// class name. Before its objects are first switched it attaches every active effect below it to the
// rig of its target character.
class ParticleAttachController : public GameObjActivator
{
    QUORV_TYPE(ParticleAttachController, GameObjActivator)

public:
    // Part of the rig's node name that marks the character.
    std::string m_targetCharacter;
    // Parts of rig names that tell the character's versions (outfits) apart, by index.
    std::vector<std::string> m_targetCharacterVersions;

protected:
    void Start() override;
};
