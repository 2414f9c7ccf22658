/*
 * Registers the camera's post-processing component, with its profile reference as the one
 * registered field.
 */
#include "engine/render/PostProcessingBehaviour.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(PostProcessingBehaviour, "QuorvEngine.PostProcessingBehaviour", Component)
{
    type.Field("profile", &PostProcessingBehaviour::profile);
}

}  // namespace QuorvEngine
