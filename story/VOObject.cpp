#include "story/VOObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(VOObject, "PlotloomData.VOObject", AudioObject) {}

}  // namespace PlotloomData
