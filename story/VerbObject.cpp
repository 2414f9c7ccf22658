/*
 * Registers the verb's fields and its slot enum with the type registry under their text names.
 */
#include "story/VerbObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/EditableDataObjectGraphed.h"
#include "story/StoryVerb.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(VerbObject::eInteractionLoc, "PlotloomData.VerbObject+eInteractionLoc")
{
    // The values match the integer form of the slot: SetVerbPosition(2) stores kBottom, and
    // verbPosition() then returns 2.
    type
        .Add("kTop", VerbObject::eInteractionLoc::kTop)
        .Add("kRight", VerbObject::eInteractionLoc::kRight)
        .Add("kBottom", VerbObject::eInteractionLoc::kBottom)
        .Add("kLeft", VerbObject::eInteractionLoc::kLeft);
}

QUORV_REGISTER_TYPE(VerbObject, "PlotloomData.VerbObject", DataEditor::EditableDataObjectTreed)
{
    type.Field("verbPositionEnum", &VerbObject::verbPositionEnum);
    // Shares its storage with verbPositionEnum above, so when both are written the later write
    // wins.
    type.Property("verbPosition", &VerbObject::verbPosition, &VerbObject::SetVerbPosition);
    type.Field("tagReference", &VerbObject::tagReference);
    // This field and storyVerb are raw pointers to other objects, and the only two that carry the
    // EditPointer mark.
    type.Field("exitTarget", &VerbObject::exitTarget).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("storyVerb", &VerbObject::storyVerb).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_active", &VerbObject::m_active);
    type.Field("ignoreLookAt", &VerbObject::ignoreLookAt);
    type.Field("localizationKey", &VerbObject::localizationKey);
}

}  // namespace PlotloomData
