#pragma once

#include "story/JournalBaseObject.h"

namespace PlotloomData {

// A character biography.
class CharacterBioObject : public JournalBaseObject
{
    QUORV_TYPE(CharacterBioObject, JournalBaseObject)

public:
    bool unlockedAtStart = false;
};

}  // namespace PlotloomData
