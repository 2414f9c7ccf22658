#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storydata/ModeObject.h"

namespace BrimorData {

// The mode of a combination lock: its code and the story variables it counts in.
class LockPuzzleObject : public DataEditor::ModeObject
{
    QUORV_TYPE(LockPuzzleObject, DataEditor::ModeObject)

public:
    std::vector<int32_t> code;
    std::string successVariable;
    std::string attemptVariable;
    int32_t failsForHintSeq = 0;
};

}  // namespace BrimorData
