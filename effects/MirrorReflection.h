#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

class MirrorReflectionCamera;

// A flat mirror: a companion camera renders the scene mirrored in the object's plane (its up direction
// through its position) into a square texture that the mirror's materials read as "_ReflectionTex".
// The reflection follows the main camera, is switched off beyond a draw distance and while a level
// loads, and every mirror can be blocked at once.
class MirrorReflection : public QuorvEngine::Component
{
    QUORV_TYPE(MirrorReflection, QuorvEngine::Component)

public:
    static constexpr const char* c_logPrefix = "*****************************************";

    int32_t m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_objectsToDisable;
    float m_farClip = -1.0f;
    float m_drawDistance = -1.0f;
    int32_t m_ReflectLayers = -1;
    QuorvEngine::Ref<QuorvEngine::Camera> m_reflectionCamera;
    QuorvEngine::Ref<QuorvEngine::Renderer> m_renderer;
    QuorvEngine::Ref<QuorvEngine::RenderTexture> m_ReflectionTexture;
    QuorvEngine::Ref<MirrorReflectionCamera> m_mirrorReflectionCamera;
    static inline bool s_blockMirrorRenders = false;
    int32_t m_renderCount = 0;
    QuorvEngine::Vector3 m_oldpos;
    bool m_initialized = false;
    static inline int32_t s_mirrorCount = 0;
    std::string m_cameraName;

    // The reflection in the plane (nx, ny, nz, d).
    static void CalculateReflectionMatrix(QuorvEngine::Matrix4x4& matrix, const QuorvEngine::Vector4& plane);
    // The plane through position (moved out along normal by the clip-plane offset) in the camera's space.
    QuorvEngine::Vector4 CameraSpacePlane(const QuorvEngine::Camera& camera, const QuorvEngine::Vector3& position,
                                          const QuorvEngine::Vector3& normal, float sideSign) const;
    // Gives the target the source's lens; the far clip is a tenth of the source's unless m_farClip is set.
    void UpdateCameraModes(const QuorvEngine::Camera* source, QuorvEngine::Camera* target) const;

    // The companion camera's steps: before culling, and after rendering.
    void PrerenderSetup();
    void PostRenderCleanup();

protected:
    void Awake() override;
    void Update() override;
    void OnWillRenderObject() override;

private:
    void CreateMirrorObjects();
};
