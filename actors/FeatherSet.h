#pragma once

#include <memory>
#include <vector>

#include "foundation/data/EditableDataObjectTreed.h"

namespace PlotloomData {

class FeatherWeightPair;

// Per-bone weights for laying one animation over another (dialogue over the body, say).
class FeatherSet : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(FeatherSet, DataEditor::EditableDataObjectTreed)

public:
    FeatherSet();
    ~FeatherSet() override;

    std::vector<std::unique_ptr<FeatherWeightPair>> boneWeights;
};

}  // namespace PlotloomData
