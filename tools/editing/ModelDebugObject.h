#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

namespace PlotloomData {
class SceneObjectEditor;
}

// A debug drawing bound to a scene object's editor, shaped like a gizmo; it may have no model.
class ModelDebugObject : public QuorvEngine::Component
{
    QUORV_TYPE(ModelDebugObject, QuorvEngine::Component)

public:
    virtual void BindToObject(PlotloomData::SceneObjectEditor* so) { m_boundSceneObject = so; }
    virtual void GlRender() {}

    PlotloomData::SceneObjectEditor* boundSceneObject() const { return m_boundSceneObject; }
    QuorvEngine::Entity* meshGO() const { return m_meshGO.get(); }

    bool billboard = false;

protected:
    void Awake() override;
    void Update() override;

    QuorvEngine::Ref<QuorvEngine::Entity> m_meshGO;
    QuorvEngine::Quaternion m_beginningRot = QuorvEngine::Quaternion::identity;
    PlotloomData::SceneObjectEditor* m_boundSceneObject = nullptr;
};

// An actor's eye beams: a line from each eye to the point its current look-at event looks at.
class ActorDebugObject : public ModelDebugObject
{
    QUORV_TYPE(ActorDebugObject, ModelDebugObject)

public:
    ~ActorDebugObject() override;

    void GlRender() override;

    QuorvEngine::Color mEyeBeamColor = QuorvEngine::Color(1.0f, 1.0f, 0.0f, 0.5f);

protected:
    void Awake() override;
    void OnDestroy() override;
};
