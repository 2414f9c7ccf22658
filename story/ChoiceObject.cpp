/*
 * Registers a dialogue option's fields and position names for reflection, and passes the option's
 * project on to its condition. The project also decides the localization sheet.
 */
#include "story/ChoiceObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/ProjectObject.h"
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

// m_owningProject is not among the fields registered here; PostLoadLate copies it to the condition
// by hand.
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

std::string ChoiceObject::LocalizationSheet() const { return m_owningProject != nullptr ? m_owningProject->localizationSheet : std::string("global"); }

void ChoiceObject::PostLoadLate()
{
    // The base step runs first, and the condition follows with the project already set, so its own
    // late step can rely on m_owningProject. An option without a condition needs nothing more.
    DataEditor::EditableDataObjectTreed::PostLoadLate();
    if (conditional)
    {
        conditional->m_owningProject = m_owningProject;
        conditional->PostLoadLate();
    }
}

}  // namespace PlotloomData
