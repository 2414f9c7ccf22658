#pragma once

#include "foundation/data/Ptr.h"
#include "story/AmbientObject.h"
#include "story/EntryObject.h"

namespace PlotloomData {

class FreeroamObject;

// The header script of a free-roam mode, evaluated whenever the mode becomes active: it plays the
// mode's voice line once per mode-header request and starts the mode's current hint ambient. A
// header is stopped, never paused.
class ModeHeaderObject : public EntryObject
{
    QUORV_TYPE(ModeHeaderObject, EntryObject)

public:
    void Pause() override { Stop(); }
    // The voice line plays only on request; the first hint ambient met becomes the one in use and is
    // never run as a step of the header.
    bool TriggerInTraversal(TriggerableObject* step) override;
    // Runs the header for the mode: as a priority ambient when a request is set and the header holds
    // a voice line for it, else as a normal one.
    void Evaluate(FreeroamObject* mode);

    // Stops the hint ambient in use, when there is one, and forgets it.
    static void HandleAmbientForLevelReload();
    // The hint ambient now in use, shared by all mode headers, while its record exists.
    static AmbientObject* CurrentHintAmbient() { return s_currentHintAmbient.Get(); }

    static inline DataEditor::Ptr<AmbientObject> s_currentHintAmbient;
    bool m_foundAmbient = false;
};

}  // namespace PlotloomData
