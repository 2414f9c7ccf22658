#include "story/JournalObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(JournalObject, "PlotloomData.JournalObject", JournalBaseObject)
{
    type.Field("day", &JournalObject::day);
    type.Field("dreamScene", &JournalObject::dreamScene);
    type.Field("unlockedAtStart", &JournalObject::unlockedAtStart);
}

}  // namespace PlotloomData
