/*
 * Registers the two fields of a mouth shape for reflection; the animation also carries the
 * EditPointer mark, which the feather number does without.
 */
#include "actors/VisemeElement.h"

#include "actors/Animation.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(VisemeElement, "PlotloomData.VisemeElement", DataEditor::EditableDataObject)
{
    type.Field("Animation", &VisemeElement::Animation).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_featherSetModifier", &VisemeElement::m_featherSetModifier);
}

}  // namespace PlotloomData
