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

    // Asked by the lock window.
    // Not solved yet: the success variable reads 0.
    bool IsLocked() const;
    // One more failed attempt; at the hint threshold the node moves on to the hint, before it the
    // character reacts through the puzzle's scripts.
    void AttemptFailed();
    // Solved: the success variable reads 1 and the node moves on.
    void AttemptSucceeded();
};

}  // namespace BrimorData
