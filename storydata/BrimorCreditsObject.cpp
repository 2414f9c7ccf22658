/*
 * Registers the credits line and its nested line type with reflection. The enum is registered
 * value by value, so a new enumerator also needs its own Add call here; the two fields then expose
 * the line's type and text.
 */
#include "storydata/BrimorCreditsObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_ENUM(BrimorCreditsObject::CreditType, "BrimorData.BrimorCreditsObject+CreditType")
{
    type
        .Add("kHeader", BrimorCreditsObject::CreditType::kHeader)
        .Add("kSubheader", BrimorCreditsObject::CreditType::kSubheader)
        .Add("kTitle", BrimorCreditsObject::CreditType::kTitle)
        .Add("kBody", BrimorCreditsObject::CreditType::kBody)
        .Add("kImage", BrimorCreditsObject::CreditType::kImage);
}

QUORV_REGISTER_TYPE(BrimorCreditsObject, "BrimorData.BrimorCreditsObject", PlotloomData::GameDataObject)
{
    type.Field("m_creditsType", &BrimorCreditsObject::m_creditsType);
    type.Field("text", &BrimorCreditsObject::text);
}

}  // namespace BrimorData
