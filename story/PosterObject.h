#pragma once

#include <string>

#include "story/JournalBaseObject.h"

namespace PlotloomData {

// A poster the player can find.
class PosterObject : public JournalBaseObject
{
    QUORV_TYPE(PosterObject, JournalBaseObject)

public:
    std::string textureName;
    std::string location;
};

}  // namespace PlotloomData
