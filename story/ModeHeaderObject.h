#pragma once

#include "story/EntryObject.h"

namespace PlotloomData {

// The header script of a mode, run when the mode is entered or asks for a hint.
class ModeHeaderObject : public EntryObject
{
    QUORV_TYPE(ModeHeaderObject, EntryObject)

public:
};

}  // namespace PlotloomData
