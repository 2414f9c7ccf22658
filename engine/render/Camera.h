#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/CameraEvent.h"
#include "engine/render/DepthTextureMode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderingPath.h"

namespace QuorvEngine {

class CommandBuffer;

// A view into the scene. Nothing of the scene is drawn: a camera keeps its settings, matrices and command
// buffers as inspectable state, takes part in the choice of the main camera, and draws only its clear
// colour into a target. The engine's render pass (RenderPass) runs every enabled camera once a frame.
class Camera : public Component
{
    QUORV_TYPE(Camera, Component)

public:
    Camera() = default;
    // A copy lists the same command buffers and has no images of its own yet.
    Camera(const Camera& other) = default;
    ~Camera() override;

    // The first enabled camera, in the order they were enabled, on an active entity tagged
    // "MainCamera"; none when there is no such camera.
    static Camera* main();
    // Every enabled camera on an active entity, in the order they were enabled.
    static const std::vector<Camera*>& allCameras() { return s_enabled; }

    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float fieldOfView = 60.0f;
    float depth = 0.0f;
    // Layers the camera sees, one bit per layer; every layer by default.
    int32_t cullingMask = -1;
    Color backgroundColor = Color(0.192157f, 0.301961f, 0.474510f, 0.0f);
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // The part of the target drawn into, in fractions of its width and height from the lower left.
    Rect rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    // Where the camera draws; none is the screen, which keeps no image.
    Ref<RenderTexture> targetTexture;
    bool orthographic = false;
    // Half the height of an orthographic view, in world units.
    float orthographicSize = 5.0f;
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;
    bool allowHDR = true;
    bool useOcclusionCulling = true;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    // Width over height of the viewport: the target's (or the screen's) size through rect, unless set.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { m_aspect.reset(); }
    // The viewport in pixels of the target (or the screen).
    Rect pixelRect() const;

    // From view space into clip space: computed from the lens (field of view or orthographic size, aspect,
    // clip planes) unless set. A matrix holding a NaN or an infinity is refused with a warning.
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& matrix);
    void ResetProjectionMatrix() { m_projection.reset(); }
    // From world space into the camera's view space, which looks down its negative z axis: the inverse of
    // the node's placement with z flipped, unless set.
    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& matrix);
    void ResetWorldToCameraMatrix() { m_worldToCamera.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // The projection with its near plane moved onto clipPlane (a plane in view space, xyz the normal and
    // w the distance term), so nothing behind the plane is drawn; the far plane tilts to match.
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

    // Screen points are pixels of the target from its lower left, with z the distance in world units in
    // front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    // Viewport points are fractions of the camera's viewport, with z as for screen points.
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    // The four corners of the part viewport of the view at distance z, in the camera node's own space
    // (forward is +z): lower left, upper left, upper right, lower right.
    void CalculateFrustumCorners(const Rect& viewport, float z, std::array<Vector3, 4>& outCorners) const;

    // Command buffers run at an event, in the order added; the same buffer may be added more than once.
    void AddCommandBuffer(CameraEvent event, CommandBuffer* buffer);
    // Takes out one listing of the buffer at the event; a buffer not listed there is ignored.
    void RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer);
    void RemoveCommandBuffers(CameraEvent event);
    void RemoveAllCommandBuffers() { m_commandBuffers.clear(); }
    std::vector<CommandBuffer*> GetCommandBuffers(CameraEvent event) const;
    int32_t commandBufferCount() const { return static_cast<int32_t>(m_commandBuffers.size()); }

    // The camera the render pass is drawing now; none outside its camera steps.
    static Camera* current() { return s_current; }

    // Draws the camera once now. Headless, drawing is clearing: unless the camera clears only depth
    // or nothing, its viewport of the target is filled with the background colour (there is no sky).
    void Render();

    // Clears the camera's viewport of the given image; none is the screen, which keeps no image. The
    // UI picture starts from it too.
    void DrawInto(RenderTexture* target) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool TakesFrameSteps() const override { return false; }

private:
    friend class RenderPass;

    // The size drawn into: the target's, or the screen's for none.
    void TargetSize(float& width, float& height) const;
    // The two images of the image chain, made (or remade) at the size drawn into. Headless their
    // pixels exist only once something draws into them.
    RenderTexture* const* ChainImages();
    // From viewport fractions (x, y) and view distance to world space, through the inverse of the
    // view-to-clip and world-to-view matrices.
    Vector3 ViewportToView(float x, float y, float distance, const Matrix4x4& clipToView) const;

    std::optional<float> m_aspect;
    std::optional<Matrix4x4> m_projection;
    std::optional<Matrix4x4> m_worldToCamera;
    std::vector<std::pair<CameraEvent, Ref<CommandBuffer>>> m_commandBuffers;
    // The images the render pass hands between the camera's image steps, kept for the next frame. A copy
    // of the camera starts without them.
    struct ChainTextures
    {
        ChainTextures() = default;
        ChainTextures(const ChainTextures&) {}
        ChainTextures& operator=(const ChainTextures&) = delete;
        std::unique_ptr<RenderTexture> owned[2];
        RenderTexture* images[2] = {nullptr, nullptr};
    };
    ChainTextures m_chain;

    static inline std::vector<Camera*> s_enabled;
    static inline Camera* s_current = nullptr;
};

}  // namespace QuorvEngine
