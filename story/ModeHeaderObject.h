#pragma once

#include "story/EntryObject.h"

namespace PlotloomData {

// The header script of a mode, run when the mode is entered or asks for a hint.
class ModeHeaderObject : public EntryObject
{
    QUORV_TYPE(ModeHeaderObject, EntryObject)

public:
    // Stops the current hint ambient entry script, when there is one, and forgets it.
    static void HandleAmbientForLevelReload();
};

}  // namespace PlotloomData
