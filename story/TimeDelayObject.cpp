#include "story/TimeDelayObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(TimeDelayObject, "PlotloomData.TimeDelayObject", TriggerableObject)
{
    type.Field("timeDelay", &TimeDelayObject::timeDelay);
    type.Field("minTime", &TimeDelayObject::minTime);
}

void TimeDelayObject::Resume() { CallRecorder::Record("TimeDelayObject.Resume"); }

}  // namespace PlotloomData
