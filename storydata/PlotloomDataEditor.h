#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Value.h"
#include "foundation/data/DataInstanceEditor.h"

class Manipulator;

namespace PlotloomData {

// Base of the authoring tool's editors of story data: the switches for gizmos and debug objects, the
// tags that name them, and the route of a manipulator's edit into the data object.
class PlotloomDataEditor : public DataEditor::DataInstanceEditor
{
    QUORV_TYPE(PlotloomDataEditor, DataEditor::DataInstanceEditor)

public:
    // Off unless the tool turns them on: with gizmos off, editors place nothing in the scene.
    static inline bool UseGizmos = false;
    static inline bool UseDebugObjects = false;

    // The gizmo library's tag of this editor's gizmo, or none.
    virtual std::string GizmoTag() const { return {}; }
    virtual std::string DebugObjectTag() const { return {}; }
    // With a component name the bound object's component form, else its plain form.
    virtual void SetAttribute(const std::string& propertyName, const std::string& componentName,
                              const QuorvEngine::Value& value, int32_t index);
    virtual void CommitChangeAttribute(Manipulator*) {}
};

}  // namespace PlotloomData
