/*
 * Registers the four floats of a length table entry. BezierPath fills the lengths as segments are
 * added and the fractions once the total is known.
 */
#include "storydata/BezierSegInfo.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(BezierSegInfo, "DataEditor.BezierSegInfo", QuorvEngine::Reflected)
{
    type.Field("segLength", &BezierSegInfo::segLength);
    type.Field("priorLength", &BezierSegInfo::priorLength);
    type.Field("parameter", &BezierSegInfo::parameter);
    type.Field("fractionOfWhole", &BezierSegInfo::fractionOfWhole);
}

}  // namespace DataEditor
