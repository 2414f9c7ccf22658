/*
 * Derives a camera's matrices from its public lens fields on each call, so a changed field takes
 * effect at once unless an override set through a setter stands in its place. The point
 * conversions chain through those matrices: screen to viewport fractions, to view space, to world,
 * and back. Enabled cameras share the static list s_enabled, which OnEnable appends to, main()
 * searches, and OnDisable and the destructor remove from. Drawing amounts to filling the viewport
 * with the background colour.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTexture.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Camera, "QuorvEngine.Camera", Component)
{
    // The strings are the names reflection knows the fields by. The aspect and matrix overrides
    // and the command buffers are not registered here.
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("depth", &Camera::depth);
    type.Field("cullingMask", &Camera::cullingMask);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("clearFlags", &Camera::clearFlags);
    type.Field("rect", &Camera::rect);
    type.Field("targetTexture", &Camera::targetTexture);
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("renderingPath", &Camera::renderingPath);
    type.Field("allowHDR", &Camera::allowHDR);
    type.Field("useOcclusionCulling", &Camera::useOcclusionCulling);
    type.Field("depthTextureMode", &Camera::depthTextureMode);
}

namespace {
bool IsFiniteMatrix(const Matrix4x4& matrix, const char* what)
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(matrix[i]))
        {
            Debug::LogWarning(std::string(what) + ": a matrix holding a NaN or an infinity is left out");
            return false;
        }
    return true;
}

// Zero stays zero, so a plane facing straight along the view axis picks the centre of the far
// plane rather than one of its corners.
float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }
}  // namespace

// s_enabled holds plain pointers, so a camera must leave it before its memory goes; erasing one
// that is not listed does nothing.
Camera::~Camera() { std::erase(s_enabled, this); }

Camera* Camera::main()
{
    // Enabling order alone decides between several tagged cameras; depth plays no part.
    for (Camera* camera : s_enabled)
        if (camera->entity() != nullptr && camera->entity()->CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

void Camera::TargetSize(float& width, float& height) const
{
    if (const RenderTexture* target = targetTexture.get())
    {
        width = static_cast<float>(target->width());
        height = static_cast<float>(target->height());
        return;
    }
    width = static_cast<float>(Screen::width);
    height = static_cast<float>(Screen::height);
}

Rect Camera::pixelRect() const
{
    float width = 0.0f;
    float height = 0.0f;
    TargetSize(width, height);
    return Rect(rect.x * width, rect.y * height, rect.width * width, rect.height * height);
}

float Camera::aspect() const
{
    // An override stays until ResetAspect and ignores later changes of the target or rect.
    // Otherwise a 1920 by 1080 target with a rect of half width gives 960 / 1080, about 0.89.
    if (m_aspect)
        return *m_aspect;
    const Rect pixels = pixelRect();
    // An empty viewport has no shape; a square keeps the projection finite.
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float value)
{
    if (!std::isfinite(value) || value <= 0.0f)
    {
        Debug::LogWarning("Camera.aspect: " + std::to_string(value) + " is not a width over a height; left out");
        return;
    }
    m_aspect = value;
}

Matrix4x4 Camera::projectionMatrix() const
{
    if (m_projection)
        return *m_projection;
    const float ratio = aspect();
    // Only the height is given by orthographicSize; the width follows from the aspect. Size 5 at
    // ratio 2 spans -5 to 5 vertically and -10 to 10 horizontally.
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * ratio, orthographicSize * ratio, -orthographicSize, orthographicSize,
                                nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, ratio, nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& matrix)
{
    // A refused matrix leaves the earlier override, or the computed projection, in force.
    if (IsFiniteMatrix(matrix, "Camera.projectionMatrix"))
        m_projection = matrix;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& matrix)
{
    if (IsFiniteMatrix(matrix, "Camera.worldToCameraMatrix"))
        m_worldToCamera = matrix;
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const
{
    Matrix4x4 projection = projectionMatrix();
    // The corner of the view volume farthest on the plane's side, taken back into view space, fixes the
    // scale: the new near plane is the clip plane, the far plane passes through that corner.
    const Vector4 corner = projection.inverse() * Vector4(Sign(clipPlane.x), Sign(clipPlane.y), 1.0f, 1.0f);
    const float along = clipPlane.x * corner.x + clipPlane.y * corner.y + clipPlane.z * corner.z + clipPlane.w * corner.w;
    // A plane of all zeros ends here with along at 0, which would otherwise divide by zero below.
    if (!std::isfinite(along) || along == 0.0f)
    {
        Debug::LogWarning("Camera.CalculateObliqueMatrix: the plane cannot bound the view; the projection is kept");
        return projection;
    }
    const float scale = 2.0f / along;
    const Vector4 row3 = projection.GetRow(3);
    // With this row, clip z is scale * dot(plane, point) - w. On the plane the dot is 0, so z / w
    // is -1, the near limit. At the corner the dot is along and w is 1, so z is 2 - 1 = 1, the far
    // limit. The other rows are untouched, so x, y and w project as before.
    projection.SetRow(2, Vector4(clipPlane.x * scale - row3.x, clipPlane.y * scale - row3.y, clipPlane.z * scale - row3.z,
                                 clipPlane.w * scale - row3.w));
    return projection;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const
{
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector3 clip = projectionMatrix().MultiplyPoint(view);
    // Clip x and y run from -1 to 1 and become 0 to 1, so 0 lands at 0.5. View space looks down
    // negative z, so the negated z is positive in front of the camera and negative behind it.
    return Vector3((clip.x + 1.0f) * 0.5f, (clip.y + 1.0f) * 0.5f, -view.z);
}

// Callers pass the inverted projection in, so one inversion can serve several points. The result
// is in view space, still to be taken through cameraToWorldMatrix for a world position.
Vector3 Camera::ViewportToView(float x, float y, float distance, const Matrix4x4& clipToView) const
{
    // Every point of one viewport position lies on a line in view space: take its ends on the near and
    // far planes and go along it to the wanted distance.
    const float ndcX = x * 2.0f - 1.0f;
    const float ndcY = y * 2.0f - 1.0f;
    const Vector3 nearPoint = clipToView.MultiplyPoint(Vector3(ndcX, ndcY, -1.0f));
    const Vector3 farPoint = clipToView.MultiplyPoint(Vector3(ndcX, ndcY, 1.0f));
    const float span = nearPoint.z - farPoint.z;
    if (span == 0.0f || !std::isfinite(span))
        return nearPoint;
    // Solves for the point whose view z is -distance. With planes at 0.3 and 1000, nearPoint.z is
    // -0.3 and span is 999.7; distance 10.3 gives t = 10 / 999.7, and the point's z comes out at
    // -10.3. The same line serves perspective and orthographic projections.
    const float t = (distance + nearPoint.z) / span;
    return nearPoint + (farPoint - nearPoint) * t;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const
{
    const Vector3 view = ViewportToView(position.x, position.y, position.z, projectionMatrix().inverse());
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const
{
    const Vector3 viewport = WorldToViewportPoint(position);
    const Rect pixels = pixelRect();
    return Vector3(pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const
{
    const Rect pixels = pixelRect();
    // An empty viewport would divide by zero, so the camera's own position is the answer.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f)
        return cameraToWorldMatrix().GetPosition();
    return ViewportToWorldPoint(
        Vector3((position.x - pixels.x) / pixels.width, (position.y - pixels.y) / pixels.height, position.z));
}

void Camera::CalculateFrustumCorners(const Rect& viewport, float z, std::array<Vector3, 4>& outCorners) const
{
    const Matrix4x4 clipToView = projectionMatrix().inverse();
    const float xs[4] = {viewport.xMin(), viewport.xMin(), viewport.xMax(), viewport.xMax()};
    const float ys[4] = {viewport.yMin(), viewport.yMax(), viewport.yMax(), viewport.yMin()};
    for (size_t i = 0; i < 4; ++i)
    {
        const Vector3 view = ViewportToView(xs[i], ys[i], z, clipToView);
        // View space has forward at -z, while the corners are promised with forward at +z.
        outCorners[i] = Vector3(view.x, view.y, -view.z);
    }
}

void Camera::AddCommandBuffer(CameraEvent event, CommandBuffer* buffer)
{
    if (buffer == nullptr)
    {
        Debug::LogError("Camera.AddCommandBuffer: the buffer is null");
        return;
    }
    m_commandBuffers.emplace_back(event, buffer);
}

void Camera::RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer)
{
    // Only the first match goes, so a buffer added twice at one event still runs once after a
    // single removal.
    auto found = std::find_if(m_commandBuffers.begin(), m_commandBuffers.end(),
                              [&](const auto& entry) { return entry.first == event && entry.second.get() == buffer; });
    if (found != m_commandBuffers.end())
        m_commandBuffers.erase(found);
}

void Camera::RemoveCommandBuffers(CameraEvent event)
{
    std::erase_if(m_commandBuffers, [event](const auto& entry) { return entry.first == event; });
}

std::vector<CommandBuffer*> Camera::GetCommandBuffers(CameraEvent event) const
{
    std::vector<CommandBuffer*> out;
    // Listings whose buffer no longer exists are skipped here but remain in m_commandBuffers, so
    // commandBufferCount can exceed what this returns.
    for (const auto& [at, buffer] : m_commandBuffers)
        if (at == event && buffer.get() != nullptr)
            out.push_back(buffer.get());
    return out;
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    if (m_worldToCamera)
        return *m_worldToCamera;
    // Position and rotation only: a camera under a scaled parent (the UI camera under its root) sees
    // world units, not its own scaled ones.
    const Transform* view = transform();
    const Matrix4x4 worldToView =
        view != nullptr ? Matrix4x4::TRS(view->position(), view->rotation(), Vector3::one).inverse() : Matrix4x4::identity;
    // The flip is on the left, so it applies after the move into the camera's space: a point 10
    // units ahead has z = 10 there and -10 in view space.
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * worldToView;
}

void Camera::Render() { DrawInto(targetTexture.get()); }

RenderTexture* const* Camera::ChainImages()
{
    float width = 0.0f;
    float height = 0.0f;
    TargetSize(width, height);
    for (size_t i = 0; i < 2; ++i)
    {
        std::unique_ptr<RenderTexture>& image = m_chain.owned[i];
        // An image is kept from frame to frame while its size fits. A size change deletes the old
        // one, so pointers taken from an earlier call must not be used after this one.
        if (image == nullptr || image->width() != static_cast<int32_t>(width) || image->height() != static_cast<int32_t>(height))
        {
            image = std::make_unique<RenderTexture>(static_cast<int32_t>(width), static_cast<int32_t>(height), 24);
            image->SetName(entity() != nullptr ? entity()->name() + " image" : "Camera image");
            // The plain pointers mirror owned so that the pair can be returned as an array; both
            // must change together.
            m_chain.images[i] = image.get();
        }
    }
    return m_chain.images;
}

void Camera::DrawInto(RenderTexture* target) const
{
    // Skybox and SolidColor both go on to the fill.
    if (target == nullptr || clearFlags == CameraClearFlags::Depth || clearFlags == CameraClearFlags::Nothing)
        return;
    const float width = static_cast<float>(target->width());
    const float height = static_cast<float>(target->height());
    // Pixel edges round to nearest, so two viewports that share an edge share no pixel.
    auto edge = [](float fraction, float size) { return static_cast<int32_t>(std::nearbyint(fraction * size)); };
    target->Fill(edge(rect.xMin(), width), edge(rect.yMin(), height), edge(rect.xMax(), width), edge(rect.yMax(), height),
                 Color32(backgroundColor));
}

void Camera::OnEnable()
{
    RenderPass::Install();
    // The check keeps a camera listed once. Disabling and enabling again moves it to the end,
    // which can change what main() returns.
    if (std::find(s_enabled.begin(), s_enabled.end(), this) == s_enabled.end())
        s_enabled.push_back(this);
}

void Camera::OnDisable() { std::erase(s_enabled, this); }

}  // namespace QuorvEngine
