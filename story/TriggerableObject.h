#pragma once

#include "story/ImportedObject.h"

namespace PlotloomData {

// A step of an entry script: something a traversal can trigger.
class TriggerableObject : public ImportedObject
{
    QUORV_TYPE(TriggerableObject, ImportedObject)

public:
};

}  // namespace PlotloomData
