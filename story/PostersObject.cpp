/*
 * Registers the poster mode and its list of posters as a reflected field.
 */
#include "story/PostersObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(PostersObject, "PlotloomData.PostersObject", DataEditor::ModeObject)
{
    type.Field("posters", &PostersObject::posters);
}

}  // namespace PlotloomData
