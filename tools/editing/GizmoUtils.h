#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace QuorvEngine {
class Material;
class Mesh;
}

// How a manipulator applies its values; stored by the manipulators and read by nothing.
enum class TransformSpace : int32_t
{
    Global = 0,
    Local = 1,
};

// The shared drawing pieces of the gizmos, made on first use.
class GizmoUtils
{
public:
    GizmoUtils() = delete;

    static constexpr float c_coneRadius = 0.004f;
    static constexpr float c_coneHeight = 0.01f;

    static QuorvEngine::Material* GetLineMaterial();
    static QuorvEngine::Mesh* GetConeMesh();

    // A material of the built-in "LineMaterial", hidden and never saved; none (logged) without it.
    static QuorvEngine::Material* MakeLineMaterial();
    // A cone standing on the XZ plane: ten base vertices, the apex, the base centre; ten side and ten
    // base triangles.
    static QuorvEngine::Mesh* MakeCone(float radius, float height);

    static void Reset();

private:
    static inline QuorvEngine::Ref<QuorvEngine::Material> s_lineMaterial;
    static inline QuorvEngine::Ref<QuorvEngine::Mesh> s_coneMesh;
};
