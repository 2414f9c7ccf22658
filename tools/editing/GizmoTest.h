#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {
class Material;
class Mesh;
}

// A bench for the gizmo pieces: its own line material and a large cone, the cursor each frame, and
// the cursor's screen fraction when Space goes down.
class GizmoTest : public QuorvEngine::Component
{
    QUORV_TYPE(GizmoTest, QuorvEngine::Component)

public:
    float coneRadius = 0.2f;
    float coneHeight = 0.5f;
    float handleLength = 2.0f;
    QuorvEngine::Vector3 startVertex;
    QuorvEngine::Vector3 cursor;

    QuorvEngine::Material* lineMaterial() const { return m_lineMaterial.get(); }
    QuorvEngine::Mesh* cone() const { return m_cone.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    QuorvEngine::Ref<QuorvEngine::Material> m_lineMaterial;
    QuorvEngine::Ref<QuorvEngine::Mesh> m_cone;
};
