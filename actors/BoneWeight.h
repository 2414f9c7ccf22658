#pragma once

#include <string>

#include "foundation/data/EditableDataObjectTreed.h"

namespace PlotloomData {

// One bone of a bone-weight set and its weight.
class BoneWeight : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(BoneWeight, DataEditor::EditableDataObjectTreed)

public:
    std::string boneName;
    float Weight = 0.0f;
};

}  // namespace PlotloomData
