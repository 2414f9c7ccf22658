#include "story/FWSingleUseConditional.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FWSingleUseConditional, "FWSingleUseConditional", FWConditionalCommand)
{
    type.Field("flag", &FWSingleUseConditional::flag);
}

