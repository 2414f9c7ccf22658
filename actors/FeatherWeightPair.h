#pragma once

#include <string>

#include "foundation/data/EditableDataObject.h"

namespace PlotloomData {

// One bone of a feather set and its weight.
class FeatherWeightPair : public DataEditor::EditableDataObject
{
    QUORV_TYPE(FeatherWeightPair, DataEditor::EditableDataObject)

public:
    std::string boneName;
    float boneWeight = 0.0f;
};

}  // namespace PlotloomData
