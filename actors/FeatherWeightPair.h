#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/EditableDataObject.h"

namespace PlotloomData {

class FeatherSet;

// One bone of a feather set and its weight.
class FeatherWeightPair : public DataEditor::EditableDataObject
{
    QUORV_TYPE(FeatherWeightPair, DataEditor::EditableDataObject)

public:
    std::string boneName;
    float boneWeight = 0.0f;
    FeatherSet* Parent = nullptr;
    std::vector<FeatherWeightPair*> Children;

    // The first nested entry of exactly that bone name, or none.
    FeatherWeightPair* GetChildWeight(std::string_view name) const
    {
        for (FeatherWeightPair* child : Children)
            if (child != nullptr && child->boneName == name)
                return child;
        return nullptr;
    }
};

}  // namespace PlotloomData
