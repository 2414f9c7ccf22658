#pragma once

#include "story/EntryObject.h"

namespace PlotloomData {

class AmbientObject;

// The header script of a mode, run when the mode is entered or asks for a hint.
class ModeHeaderObject : public EntryObject
{
    QUORV_TYPE(ModeHeaderObject, EntryObject)

public:
    // Stops the current hint ambient entry script, when there is one, and forgets it.
    static void HandleAmbientForLevelReload();
    // The hint ambient now in use, shared by all mode headers; none until a mode header starts one.
    static AmbientObject* CurrentHintAmbient() { return s_currentHintAmbient; }

    static inline AmbientObject* s_currentHintAmbient = nullptr;
};

}  // namespace PlotloomData
