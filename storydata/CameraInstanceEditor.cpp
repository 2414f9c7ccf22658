/*
 * Registers the camera instance editor with the reflection system and marks it, by type name, as
 * the class editor for PlotloomData.CameraInstance.
 */
#include "storydata/CameraInstanceEditor.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CameraInstanceEditor, "PlotloomData.CameraInstanceEditor", SceneObjectEditor)
{
    type.Mark(std::string(DataEditor::EditClassEditorAttribute::c_name), "PlotloomData.CameraInstance");
}

}  // namespace PlotloomData
