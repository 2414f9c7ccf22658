#include "story/FWCompoundConditional.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(FWCompoundConditional::eCompoundOp, "FWCompoundConditional+eCompoundOp")
{
    type
        .Add("kAnd", FWCompoundConditional::eCompoundOp::kAnd)
        .Add("kOr", FWCompoundConditional::eCompoundOp::kOr);
}

QUORV_REGISTER_TYPE(FWCompoundConditional, "FWCompoundConditional", FWConditionalCommand)
{
    type.Field("lhs", &FWCompoundConditional::lhs);
    type.Field("rhs", &FWCompoundConditional::rhs);
    type.Field("compoundOp", &FWCompoundConditional::compoundOp);
}

