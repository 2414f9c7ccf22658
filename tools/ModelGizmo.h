#pragma once

#include "engine/core/Component.h"

namespace PlotloomData {
class SceneObjectEditor;
}

// On the root of a gizmo copy: the editor that placed it, through which the tool's picks reach the
// edited object.
class ModelGizmo : public QuorvEngine::Component
{
    QUORV_TYPE(ModelGizmo, QuorvEngine::Component)

public:
    virtual void BindToObject(PlotloomData::SceneObjectEditor* editor) { m_boundEditor = editor; }
    PlotloomData::SceneObjectEditor* boundEditor() const { return m_boundEditor; }

protected:
    bool TakesFrameSteps() const override { return false; }

    // The editor owns the gizmo and destroys it on unload, so the pointer never outlives it.
    PlotloomData::SceneObjectEditor* m_boundEditor = nullptr;
};
