#pragma once

#include "foundation/data/PrefabData.h"

// A character animation set: the template of clips a free-roam character moves with.
class FWCharAnimSet : public EngineData::PrefabData
{
    QUORV_TYPE(FWCharAnimSet, EngineData::PrefabData)

public:
};
