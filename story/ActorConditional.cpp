#include "story/ActorConditional.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActorConditional, "PlotloomData.ActorConditional", ConditionalObject) {}

}  // namespace PlotloomData
