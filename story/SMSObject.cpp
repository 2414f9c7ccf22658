#include "story/SMSObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SMSObject, "PlotloomData.SMSObject", JournalBaseObject)
{
    type.Field("contact", &SMSObject::contact);
    type.Field("dreamScene", &SMSObject::dreamScene);
    type.Field("unlockedAtStart", &SMSObject::unlockedAtStart);
}

}  // namespace PlotloomData
