/*
 * Turns a gizmo's model to face the main camera from a rotation captured when the gizmo woke.
 * Awake finds the mesh node and Update calls the shared billboard function, which ModelDebugObject
 * uses as well.
 */
#include "tools/editing/ModelGizmo.h"

#include "camera/BrimorMainCamera.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

QUORV_REGISTER_TYPE(ModelGizmo, "ModelGizmo", QuorvEngine::Component)
{
    type.Field("billboard", &ModelGizmo::billboard);
}
QUORV_REGISTER_TYPE(ActorGizmo, "ActorGizmo", ModelGizmo) {}
QUORV_REGISTER_TYPE(RadiusGizmo, "RadiusGizmo", ModelGizmo) {}

using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

void BillboardTowardsMainCamera(const QuorvEngine::Transform& gizmo, QuorvEngine::Entity& meshNode, const Quaternion& beginningRot)
{
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    if (camera == nullptr || camera->entity() == nullptr)
        return;
    const Vector3 d = camera->entity()->transform()->position() - gizmo.position();
    if (d.magnitude() <= 0.0f)
        return;
    const Vector3 direction = d.normalized();
    // A tiny offset can pass the length test and still normalise to zero, which gives LookRotation
    // no direction to work with.
    if (direction == Vector3::zero)
        return;
    // With beginningRot on the right, the model takes its starting rotation first and the look
    // rotation turns the result. Swapping the factors would apply the tilt about the outer axes
    // instead.
    meshNode.transform()->SetRotation(Quaternion::LookRotation(direction, Vector3::up) * beginningRot);
}

void ModelGizmo::Awake()
{
    QuorvEngine::Renderer* renderer = entity()->GetComponentInChildren<QuorvEngine::Renderer>(true);
    m_meshGO = renderer != nullptr ? renderer->entity() : nullptr;
    if (QuorvEngine::Entity* mesh = m_meshGO.get())
        m_beginningRot = mesh->transform()->localRotation();
}

void ModelGizmo::Update()
{
    if (!billboard)
        return;
    // A gizmo without a renderer is skipped silently, so billboard may be set on one that has no
    // model.
    if (QuorvEngine::Entity* mesh = m_meshGO.get())
        BillboardTowardsMainCamera(*transform(), *mesh, m_beginningRot);
}
