/*
 * Keeps a debug object's model turned to the main camera when billboarding is on, and draws lines
 * from an actor's eyes to what it looks at. Awake stores the mesh node and its starting rotation,
 * and Update passes both to BillboardTowardsMainCamera. The actor variant also registers itself
 * with DebugObjectLibrary and releases itself again when it goes. Its GlRender looks up the
 * camera, the timeline and the look-at event afresh on every call, so no drawing state is carried
 * between frames.
 */
#include "tools/editing/ModelDebugObject.h"

#include <vector>

#include "actors/ActorInstance.h"
#include "actors/ActorLookatEvent.h"
#include "camera/BrimorMainCamera.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "foundation/output/DebugSupport.h"
#include "foundation/util/GLUtil.h"
#include "storydata/SceneObjectEditor.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "tools/editing/DebugObjectLibrary.h"
#include "tools/editing/ModelGizmo.h"

QUORV_REGISTER_TYPE(ModelDebugObject, "ModelDebugObject", QuorvEngine::Component)
{
    type.Field("billboard", &ModelDebugObject::billboard);
}
QUORV_REGISTER_TYPE(ActorDebugObject, "ActorDebugObject", ModelDebugObject)
{
    type.Field("mEyeBeamColor", &ActorDebugObject::mEyeBeamColor);
}

using QuorvEngine::Vector3;

void ModelDebugObject::Awake()
{
    QuorvEngine::Renderer* renderer = entity()->GetComponentInChildren<QuorvEngine::Renderer>(true);
    m_meshGO = renderer != nullptr ? renderer->entity() : nullptr;
    // With no renderer below the entity, the object's own rotation is stored instead; Update then
    // has no mesh to turn and does not use it.
    m_beginningRot = (m_meshGO ? m_meshGO->transform() : transform())->localRotation();
}

void ModelDebugObject::Update()
{
    if (!billboard)
        return;
    CommonTools::DebugSupport::Assert(m_meshGO.get(), "ModelDebugObject: a billboard needs a model to turn");
    if (QuorvEngine::Entity* mesh = m_meshGO.get())
        BillboardTowardsMainCamera(*transform(), *mesh, m_beginningRot);
}

ActorDebugObject::~ActorDebugObject()
{
    // Both OnDestroy and the destructor release the object, so ReleaseDebugObject can be called
    // twice with the same pointer and has to accept that.
    if (DebugObjectLibrary* library = DebugObjectLibrary::Singleton)
        library->ReleaseDebugObject(this);
}

void ActorDebugObject::Awake()
{
    // The base runs first, so the mesh node and starting rotation are already set when the library
    // receives the object.
    ModelDebugObject::Awake();
    if (DebugObjectLibrary* library = DebugObjectLibrary::Singleton)
        library->RegisterDebugObject(this);
}

void ActorDebugObject::OnDestroy()
{
    if (DebugObjectLibrary* library = DebugObjectLibrary::Singleton)
        library->ReleaseDebugObject(this);
}

void ActorDebugObject::GlRender()
{
    if (m_boundSceneObject == nullptr || !m_boundSceneObject->GizmoVisible())
        return;
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    const int32_t gizmoLayer = QuorvEngine::LayerMask::NameToLayer("EditorGizmo");
    // The layer number becomes a shift count, so a negative one is turned away before the shift.
    // Layer 8, for example, tests bit 256 of the culling mask.
    if (camera == nullptr || gizmoLayer < 0 || (camera->cullingMask & (1 << gizmoLayer)) == 0)
        return;
    auto* actor = dynamic_cast<PlotloomData::ActorInstance*>(m_boundSceneObject->boundSceneObject());
    CommonTools::DebugSupport::Assert(actor, "ActorDebugObject: the bound scene object is not an actor");
    const Timeline* timeline = TimelineManager::s_mainTimeline.get();
    if (actor == nullptr || timeline == nullptr)
        return;
    const float time = timeline->CurrentTime();
    const PlotloomData::ActorLookatEvent* lookAt = actor->GetLookAtEventAtTime(time);
    if (lookAt == nullptr || lookAt->target == nullptr || !lookAt->target->active() || !lookAt->enabled())
        return;
    bool targetSet = false;
    const Vector3 target = actor->GetLookAtTargetPositionAtTime(time, targetSet, true);
    // The target is worked out once and shared by all the eyes; an empty list of eyes draws
    // nothing.
    for (const Vector3& eye : actor->GetEyePositions(time))
        GLUtil::DrawLine(eye, target, mEyeBeamColor);
}
