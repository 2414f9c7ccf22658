#pragma once

#include "engine/core/Component.h"

namespace PlotloomData {

class Path3dEditor;

// On the handle nodes of a path gizmo: the path editor that a pick on the handle reaches.
class BoundPath3dEditorPointer : public QuorvEngine::Component
{
    QUORV_TYPE(BoundPath3dEditorPointer, QuorvEngine::Component)

public:
    // The editor owns the gizmo and its handles, so the pointer never outlives it.
    Path3dEditor* Editor = nullptr;

protected:
    bool TakesFrameSteps() const override { return false; }
};

}  // namespace PlotloomData
