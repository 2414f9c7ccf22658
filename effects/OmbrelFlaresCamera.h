#pragma once

#include <cstdint>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

// The camera that measures whether each lens flare's light is hidden: an orthographic camera on layer
// 31 draws one quad per flare into pixel i of the manager's active result target, where the blocking
// shader compares the flare's depth with the scene's and fades the previous brightness up or down.
class OmbrelFlaresCamera : public QuorvEngine::Component
{
    QUORV_TYPE(OmbrelFlaresCamera, QuorvEngine::Component)

public:
    static constexpr int32_t c_maxNumLights = 128;
    static constexpr float c_fadeSpeed = 12.0f;
    static constexpr int32_t c_blockerLayer = 31;

    QuorvEngine::Ref<QuorvEngine::Shader> m_lensflareBlockingShader;
    QuorvEngine::Ref<QuorvEngine::Material> m_brightnessMaterial;
    QuorvEngine::Ref<QuorvEngine::Camera> m_camera;
    QuorvEngine::Ref<QuorvEngine::Mesh> m_mesh;
    QuorvEngine::Ref<QuorvEngine::MeshFilter> m_meshFilter;
    QuorvEngine::Ref<QuorvEngine::MeshRenderer> m_meshRenderer;
    QuorvEngine::Ref<QuorvEngine::Entity> m_childMesh;
    bool m_initialized = false;
    int32_t m_countDown = 2;

protected:
    void Update() override;
    void OnPreRender() override;
    void OnPostRender() override;

private:
    // Needs a manager with targets for at least one flare; true once set up.
    bool InitBuffers();
    void BuildBlockerMesh(float h);
};
