/*
 * Registers the editor and ties it to the actor class by type name. The tie is a plain string, so
 * the compiler won't notice a renamed actor type.
 */
#include "storydata/ActorInstanceEditor.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActorInstanceEditor, "PlotloomData.ActorInstanceEditor", SceneObjectEditor)
{
    type.Mark(std::string(DataEditor::EditClassEditorAttribute::c_name), "PlotloomData.ActorInstance");
}

}  // namespace PlotloomData
