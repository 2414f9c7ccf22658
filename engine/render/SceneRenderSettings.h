#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/FogMode.h"

namespace QuorvEngine {

class Material;

// A scene's own render settings, read with the scene (its "renderSettings" object, field by field); the
// settings in force are the active scene's (RenderSettings).
struct SceneRenderSettings
{
    bool fog = false;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight = Color(0.2f, 0.2f, 0.2f, 1.0f);
    Ref<Material> skybox;
    float haloStrength = 0.5f;
    float flareStrength = 1.0f;
    float flareFadeSpeed = 3.0f;
};
QUORV_DECLARE_TYPE(SceneRenderSettings)

}  // namespace QuorvEngine
