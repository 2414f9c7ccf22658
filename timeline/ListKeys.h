#pragma once

#include "timeline/KeyedProperty.h"

#include <memory>
#include <vector>

namespace DataEditor::Keyframe {

// Keys of a list of floats: one keyed property per element. Evaluation joins it with the keyed
// properties.
class ListKeys : public KeyedProperty
{
    QUORV_TYPE(ListKeys, KeyedProperty)

public:
    std::vector<std::unique_ptr<KeyedProperty>> childProperties;
};

}  // namespace DataEditor::Keyframe
