#include "story/SMSTextObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SMSTextObject, "PlotloomData.SMSTextObject", TriggerableObject)
{
    type.Field("sender", &SMSTextObject::sender);
    type.Field("content", &SMSTextObject::content);
}

}  // namespace PlotloomData
