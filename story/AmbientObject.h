#pragma once

#include "story/EntryObject.h"

namespace PlotloomData {

// An entry script that runs as an ambient.
class AmbientObject : public EntryObject
{
    QUORV_TYPE(AmbientObject, EntryObject)

public:
};

}  // namespace PlotloomData
