/*
 * Aligns the node with the main camera in the late step, after the ordinary updates; without a
 * camera it keeps its last rotation.
 */
#include "effects/CameraFacingBillboard.h"

#include "camera/BrimorMainCamera.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

QUORV_REGISTER_TYPE(CameraFacingBillboard, "CameraFacingBillboard", QuorvEngine::Component) {}

void CameraFacingBillboard::LateUpdate()
{
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    if (camera == nullptr)
        return;
    const QuorvEngine::Transform* view = camera->transform();
    QuorvEngine::Transform* node = transform();
    // Offsetting from the node's own position makes the result depend on the camera's direction
    // alone, so neighbouring billboards stay parallel.
    node->LookAt(node->position() + view->forward(), view->up());
}
