#include "story/FWGenericConditional.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FWGenericConditional, "FWGenericConditional", FWConditionalCommand)
{
    type.Field("flag", &FWGenericConditional::flag);
}

