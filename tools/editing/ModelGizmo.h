#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

namespace PlotloomData {
class SceneObjectEditor;
}
namespace QuorvEngine {
class Transform;
}

// Turns the node towards the main camera, keeping the model's authored tilt; nothing when the
// camera sits on the gizmo (the node keeps its last rotation).
void BillboardTowardsMainCamera(const QuorvEngine::Transform& gizmo, QuorvEngine::Entity& meshNode,
                                const QuorvEngine::Quaternion& beginningRot);

// The small model that marks a scene object in the tool's 3D view, a child of the object's instance.
// It knows the editor that placed it, so that a pick on it reaches the edited object.
class ModelGizmo : public QuorvEngine::Component
{
    QUORV_TYPE(ModelGizmo, QuorvEngine::Component)

public:
    virtual void BindToObject(PlotloomData::SceneObjectEditor* so) { m_boundSceneObject = so; }
    // Draws the gizmo's lines in the current camera's view; nothing here.
    virtual void GlRender() {}

    PlotloomData::SceneObjectEditor* boundSceneObject() const { return m_boundSceneObject; }
    QuorvEngine::Entity* meshGO() const { return m_meshGO.get(); }

    // Set in the template: the model turns to face the camera every frame.
    bool billboard = false;

protected:
    // The node of the first renderer in the gizmo, and its rotation now.
    void Awake() override;
    void Update() override;

    QuorvEngine::Ref<QuorvEngine::Entity> m_meshGO;
    QuorvEngine::Quaternion m_beginningRot = QuorvEngine::Quaternion::identity;
    // The editor owns the gizmo and destroys it on unload, so the pointer never outlives it.
    PlotloomData::SceneObjectEditor* m_boundSceneObject = nullptr;
};

// An actor's gizmo; it adds nothing.
class ActorGizmo : public ModelGizmo
{
    QUORV_TYPE(ActorGizmo, ModelGizmo)

public:
    // Declared for a look-at line that nothing draws.
    QuorvEngine::Ref<QuorvEngine::Entity> m_lookAtLineStart;
    QuorvEngine::Ref<QuorvEngine::Entity> m_lookAtLineEnd;
};

// A gizmo for objects shown by their reach (lights); it adds nothing.
class RadiusGizmo : public ModelGizmo
{
    QUORV_TYPE(RadiusGizmo, ModelGizmo)
};
