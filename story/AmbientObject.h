#pragma once

#include <vector>

#include "story/EntryObject.h"

namespace PlotloomData {

class BehaviorObject;

// An entry script used as the hint ambient of a free-roam mode.
class AmbientObject : public EntryObject
{
    QUORV_TYPE(AmbientObject, EntryObject)

public:
    // The behaviours the script switches to exist on their targets before it first triggers them.
    void SetupBehaviorComponents() override;

    std::vector<BehaviorObject*> m_behaviorObjsTempList;
};

}  // namespace PlotloomData
