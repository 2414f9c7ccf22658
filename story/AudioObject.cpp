#include "story/AudioObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AudioObject, "PlotloomData.AudioObject", TriggerableObject) {}

}  // namespace PlotloomData
