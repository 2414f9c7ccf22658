/*
 * Registers the preset with its name as the one field added here.
 */
#include "actors/EmotionPreset.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(EmotionPreset, "PlotloomData.EmotionPreset", DataEditor::EditableDataObjectTreed)
{
    type.Field("name", &EmotionPreset::name);
}

}  // namespace PlotloomData
