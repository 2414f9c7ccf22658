#include "story/CharacterBioObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CharacterBioObject, "PlotloomData.CharacterBioObject", JournalBaseObject)
{
    type.Field("unlockedAtStart", &CharacterBioObject::unlockedAtStart);
}

}  // namespace PlotloomData
