#include "storydata/BezierPath3D.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(BezierPath3D, "DataEditor.BezierPath3D", BezierPath)
{
    type.Field("points", &BezierPath3D::points);
}

}  // namespace DataEditor
