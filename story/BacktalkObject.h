#pragma once

#include <cstdint>
#include <string>

#include "storydata/ModeObject.h"

namespace BrimorData::GraphObjects {
class BacktalkEndGraphObject;
}  // namespace BrimorData::GraphObjects

namespace BrimorData {

// The mode of a backtalk exchange: the value bar, the points needed and the node it ends at.
class BacktalkObject : public DataEditor::ModeObject
{
    QUORV_TYPE(BacktalkObject, DataEditor::ModeObject)

public:
    float DrainRate = 0.0f;
    float StartValue = 0.0f;
    float SucceedValue = 0.0f;
    int32_t RequiredPoints = 0;
    int32_t PointsPossible = 0;
    GraphObjects::BacktalkEndGraphObject* BacktalkEnd = nullptr;
    std::string Opponent;
};

}  // namespace BrimorData
