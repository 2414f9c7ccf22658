#include "story/ChoiceObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(ChoiceObject::eChoicePositions, "PlotloomData.ChoiceObject+eChoicePositions")
{
    type
        .Add("kAuto", ChoiceObject::eChoicePositions::kAuto)
        .Add("kLeft", ChoiceObject::eChoicePositions::kLeft)
        .Add("kRight", ChoiceObject::eChoicePositions::kRight)
        .Add("kUp", ChoiceObject::eChoicePositions::kUp)
        .Add("kDown", ChoiceObject::eChoicePositions::kDown);
}

QUORV_REGISTER_TYPE(ChoiceObject, "PlotloomData.ChoiceObject", DataEditor::EditableDataObjectTreed)
{
    type.Field("text", &ChoiceObject::text);
    type.Field("graphObject", &ChoiceObject::graphObject).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("preferredChoice", &ChoiceObject::preferredChoice);
    type.Field("conditional", &ChoiceObject::conditional);
    type.Field("isMinorChoice", &ChoiceObject::isMinorChoice);
    type.Field("underlineChoice", &ChoiceObject::underlineChoice);
    type.Field("localizationKey", &ChoiceObject::localizationKey);
}

}  // namespace PlotloomData
