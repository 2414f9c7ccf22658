#pragma once

#include <cstdint>
#include <string>

#include "story/JournalBaseObject.h"

namespace PlotloomData {

// A journal page.
class JournalObject : public JournalBaseObject
{
    QUORV_TYPE(JournalObject, JournalBaseObject)

public:
    int32_t day = 0;
    std::string dreamScene;
    bool unlockedAtStart = false;
};

}  // namespace PlotloomData
