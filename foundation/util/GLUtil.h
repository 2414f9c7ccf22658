#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {
class Material;
class Transform;
}

// Debug lines in the main camera's view, for the actor drawing of the authoring tools.
class GLUtil
{
public:
    GLUtil() = delete;

    // Makes the line material once, from the built-in resource "LineMaterial".
    static void CreateMaterials();
    // One line drawn at once into the frame: begin and end in the parent's space, or in world space
    // without a parent. Without a main camera nothing is drawn and the message front says so.
    static void DrawLine(const QuorvEngine::Vector3& begin, const QuorvEngine::Vector3& end, const QuorvEngine::Color& colour,
                         const QuorvEngine::Transform* parentTransform = nullptr);

    static QuorvEngine::Material* lineMaterial() { return s_lineMaterial.get(); }

private:
    static inline QuorvEngine::Ref<QuorvEngine::Material> s_lineMaterial;
};
