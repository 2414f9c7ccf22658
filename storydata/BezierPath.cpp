#include "storydata/BezierPath.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(BezierPath, "DataEditor.BezierPath", QuorvEngine::Reflected)
{
    type.Abstract();
    type.Field("pathLength", &BezierPath::pathLength);
    type.Field("segInfo", &BezierPath::segInfo);
}

BezierPath::BezierPath() = default;
BezierPath::~BezierPath() = default;

}  // namespace DataEditor
