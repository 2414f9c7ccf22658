#include "storydata/Path3D.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(Path3D, "DataEditor.Path3D", SceneObject)
{
    type.Field("bezier", &Path3D::bezier);
    type.Field("closed", &Path3D::closed);
}

}  // namespace DataEditor
