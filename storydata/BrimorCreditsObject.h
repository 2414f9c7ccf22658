/*
 * Declares a credits line as a type plus a text, with body as the default type. The enum's values
 * are written out, so reordering the enumerators leaves their numbers unchanged.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "storydata/GameDataObject.h"

namespace BrimorData {

// One line of the credits.
class BrimorCreditsObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(BrimorCreditsObject, PlotloomData::GameDataObject)

public:
    enum class CreditType : int32_t
    {
        kHeader = 0,
        kSubheader = 1,
        kTitle = 2,
        kBody = 3,
        kImage = 4,
    };
    QUORV_DECLARE_NESTED_TYPE(CreditType)

    CreditType m_creditsType = CreditType::kBody;
    std::string text;
};

}  // namespace BrimorData
