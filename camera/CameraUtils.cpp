/*
 * Pushes pose, lens, fade, fog and post-processing values onto rendering cameras. A pose goes to
 * one transform; lens and profile values go to the cameras under the same hierarchy root, found
 * once and cached by instance id. Fade and fog are global settings, for which the camera only
 * serves the check. Many setters do nothing for a null camera or while the debug camera flies;
 * those without that check still accept null. ResetAffectedCameras must run when the cameras of a
 * hierarchy change, or the cached lists go on naming the old set.
 */
#include "camera/CameraUtils.h"

#include <cmath>

#include "camera/CameraUpscaler.h"
#include "camera/ScreenFader.h"
#include "engine/render/RenderSettings.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "storydata/LocationInstance.h"

using PlotloomData::LocationInstance;
using QuorvEngine::Camera;
using QuorvEngine::Color;
using QuorvEngine::Color32;
using QuorvEngine::PostProcessingProfile;
using QuorvEngine::Quaternion;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

namespace {

constexpr float c_degToRad = 0.017453292f;

// The free debug camera owns the view while it flies.
bool DebugFlying()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameModeManager && master->m_gameModeManager->isDebugFlying;
}

// Null is tested first, so callers may use the camera once this returns false. A missing game
// master or mode manager counts as not flying.
bool Guarded(const Camera* cam)
{
    return cam == nullptr || DebugFlying();
}

// The camera's own transform, or the VR parent's when the camera is the main one.
Transform* PoseTransform(Camera* cam)
{
    // Only the main camera is redirected; another camera keeps its own transform even while a
    // parent object is set.
    if (QuorvEngine::Entity* parent = CameraUtils::cameraParentObject.get(); parent != nullptr && cam == BrimorMainCamera::main())
        return parent->transform();
    return cam->entity()->transform();
}

// Each linked camera that exists.
template <class Visit>
void ForEachLinked(Camera* cam, Visit&& visit)
{
    // The list is a reference into the cache, so a visitor must not call ResetAffectedCameras,
    // which would destroy it in the middle of the loop.
    for (const QuorvEngine::Ref<Camera>& linked : CameraUtils::GetCamerasToAffect(cam))
        if (Camera* each = linked.get())
            visit(*each);
}

// The profile of each linked camera that has a post-processing stack with one.
template <class Visit>
void ForEachProfile(Camera* cam, Visit&& visit)
{
    // A profile shared by several cameras is visited once for each of them, so a visitor must
    // write plain values and not add to what is there.
    ForEachLinked(cam, [&visit](Camera& each) {
        QuorvEngine::PostProcessingBehaviour* behaviour = CameraUtils::GetPostProcessingBehaviourForCamera(&each);
        if (PostProcessingProfile* profile = behaviour != nullptr ? behaviour->profile.get() : nullptr)
            visit(*profile);
    });
}

// The size is a plain stored number: 1 to 3 map straight to the enum, while 0, 4 or a negative
// number falls back to Small.
QuorvEngine::DepthOfFieldModel::KernelSize Kernel(int32_t size)
{
    return size >= 1 && size <= 3 ? static_cast<QuorvEngine::DepthOfFieldModel::KernelSize>(size)
                                  : QuorvEngine::DepthOfFieldModel::KernelSize::Small;
}

Color ToColor(const Color32& color)
{
    return color;
}

}  // namespace

// Made on the first call, so it is ready whatever order the program's static objects are set up
// in. The key is the id of the camera asked about, not of the cameras listed.
std::unordered_map<int32_t, std::vector<QuorvEngine::Ref<Camera>>>& CameraUtils::AffectedCameras()
{
    static std::unordered_map<int32_t, std::vector<QuorvEngine::Ref<Camera>>> s_affectedCamerasByCam;
    return s_affectedCamerasByCam;
}

std::unordered_map<int32_t, QuorvEngine::Ref<QuorvEngine::PostProcessingBehaviour>>& CameraUtils::AffectedPostProcessing()
{
    static std::unordered_map<int32_t, QuorvEngine::Ref<QuorvEngine::PostProcessingBehaviour>> s_affectedPostProcessingBehaviourByCam;
    return s_affectedPostProcessingBehaviourByCam;
}

// Climbs to the topmost parent and collects the cameras below it, so asking for one camera also
// reaches its siblings. Each camera asked about gets a list of its own. A filled list is reused as
// it is, so a camera added later is missed until ResetAffectedCameras; an empty list is searched
// for again.
const std::vector<QuorvEngine::Ref<Camera>>& CameraUtils::GetCamerasToAffect(Camera* cam)
{
    static const std::vector<QuorvEngine::Ref<Camera>> s_none;
    if (cam == nullptr)
        return s_none;
    std::vector<QuorvEngine::Ref<Camera>>& linked = AffectedCameras()[cam->GetInstanceID()];
    if (linked.empty())
    {
        Transform* root = cam->entity()->transform();
        while (root->parent() != nullptr)
            root = root->parent();
        for (Camera* each : root->entity()->GetComponentsInChildren<Camera>(true))
            linked.emplace_back(each);
    }
    return linked;
}

QuorvEngine::PostProcessingBehaviour* CameraUtils::GetPostProcessingBehaviourForCamera(Camera* cam)
{
    if (cam == nullptr)
        return nullptr;
    auto& cache = AffectedPostProcessing();
    auto found = cache.find(cam->GetInstanceID());
    // A camera without the component is stored as well, so the search is not repeated; a component
    // added afterwards is found only after a reset.
    if (found == cache.end())
        found = cache.emplace(cam->GetInstanceID(), cam->GetComponent<QuorvEngine::PostProcessingBehaviour>()).first;
    return found->second.get();
}

// Also forgets the parent object, so poses for the main camera go to its own transform until a
// parent is set again.
void CameraUtils::ResetAffectedCameras()
{
    CallRecorder::Record("CameraUtils.ResetAffectedCameras");
    AffectedCameras().clear();
    AffectedPostProcessing().clear();
    cameraParentObject = nullptr;
}

// --- pose ---

void CameraUtils::SetCameraPosition(Camera* cam, const Vector3& position)
{
    if (!Guarded(cam))
        PoseTransform(cam)->SetPosition(position);
}

void CameraUtils::SetCameraLocalPosition(Camera* cam, const Vector3& position)
{
    if (!Guarded(cam))
        PoseTransform(cam)->SetLocalPosition(position);
}

void CameraUtils::TranslateCamera(Camera* cam, const Vector3& translation)
{
    if (!Guarded(cam))
        PoseTransform(cam)->Translate(translation);
}

void CameraUtils::SetCameraRotation(Camera* cam, const Quaternion& rotation)
{
    if (!Guarded(cam))
        PoseTransform(cam)->SetLocalRotation(rotation);
}

void CameraUtils::RotateCamera(Camera* cam, const Vector3& eulers, QuorvEngine::Space relativeTo)
{
    if (!Guarded(cam))
        PoseTransform(cam)->Rotate(eulers, relativeTo);
}

// Turns the camera's own transform even when a parent object is set, unlike the setters above,
// which go through PoseTransform.
void CameraUtils::SetCameraLookAt(Camera* cam, const Vector3& point)
{
    if (!Guarded(cam))
        cam->entity()->transform()->LookAt(point);
}

// Reads from the same transform that PoseTransform picks for the main camera, so a local position
// set there comes back here. With neither parent nor main camera the answer is zero.
Vector3 CameraUtils::GetMainCameraLocalPosition()
{
    if (QuorvEngine::Entity* parent = cameraParentObject.get())
        return parent->transform()->localPosition();
    Camera* main = BrimorMainCamera::main();
    return main != nullptr ? main->entity()->transform()->localPosition() : Vector3::zero;
}

Quaternion CameraUtils::GetMainCameraLocalRotation()
{
    if (QuorvEngine::Entity* parent = cameraParentObject.get())
        return parent->transform()->localRotation();
    Camera* main = BrimorMainCamera::main();
    return main != nullptr ? main->entity()->transform()->localRotation() : Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
}

// --- lens ---

float CameraUtils::GetCameraFOVFromFocalLength(float focalLength, float viewHeight)
{
    // The ratio is scaled by c_degToRad before the arctangent, and 114.59156 is twice 57.29578,
    // which doubles the half angle and turns it into degrees. Focal length 50 and view height 3000
    // give 3000 / 100 = 30, scaled 0.5236, and so about 55.3 degrees.
    return std::atan(viewHeight / (2.0f * focalLength) * c_degToRad) * 114.59156f;
}

float CameraUtils::GetCameraFocalLengthFromFOV(const Camera* cam, float viewHeight)
{
    return cam != nullptr ? GetCameraFocalLengthFromFOV(cam->fieldOfView, viewHeight) : 0.0f;
}

// The inverse of GetCameraFOVFromFocalLength, with the surround factor divided out again: a stored
// 50 pushed to the main camera as 40 under a factor of 0.8 reads back as 40 / 0.8 = 50.
// fovModifier and the aspect conversion are not undone, so the round trip holds only while they
// leave the angle alone.
float CameraUtils::GetCameraFocalLengthFromFOV(float fov, float viewHeight)
{
    const float a = std::tan(fov * 0.5f * c_degToRad);
    return viewHeight / (2.0f * a) * c_degToRad / SurroundViewFOVPercent;
}

// Keeps the picture as wide as it would be at the standard aspect, by scaling the tangent of the
// half angle. At half the standard aspect an angle of 40 degrees becomes 2 * atan(2 * tan 20),
// about 72.1 degrees. The main camera's aspect is used whichever camera the angle is meant for;
// with no main camera the ratio is 1.
float CameraUtils::ConvertFOVForAspectRatio(float fov)
{
    const Camera* main = BrimorMainCamera::main();
    const float aspect = main != nullptr ? main->aspect() : c_standardAspectRatio;
    // While clipping is in use, a picture at or above the standard aspect keeps its angle; with
    // clipping disabled, wider pictures are converted too, to a smaller angle.
    if (!CameraUpscaler::s_disableClipping && aspect >= c_standardAspectRatio)
        return fov;
    return 2.0f * std::atan(std::tan(fov * 0.5f * c_degToRad) * c_standardAspectRatio / aspect) * 57.29578f;
}

void CameraUtils::SetCameraFOV(Camera* cam, float fov)
{
    if (Guarded(cam))
        return;
    // A zero view height over a zero focal length, for example, gives not-a-number here; the
    // cameras then keep the angle they had.
    const float converted = ConvertFOVForAspectRatio(fovModifier * fov);
    // A lens that gives no number never reaches a camera.
    if (!std::isfinite(converted))
        return;
    ForEachLinked(cam, [converted](Camera& each) { each.fieldOfView = converted; });
}

void CameraUtils::SetCameraFOVFromFocalLength(Camera* cam, float focalLength, float viewHeight)
{
    if (Guarded(cam))
        return;
    // Only the main camera takes the surround factor. A factor below 1 shortens the focal length
    // and so widens the angle: at view height 3000, 50 * 0.8 = 40 turns about 55.3 degrees into
    // about 66.4.
    if (cam == BrimorMainCamera::main())
        focalLength *= SurroundViewFOVPercent;
    SetCameraFOV(cam, GetCameraFOVFromFocalLength(focalLength, viewHeight));
}

void CameraUtils::SetCameraViewValues(Camera* cam, float focalLength, float, float, bool ortho, float orthoSize, float viewHeight)
{
    // This check also covers the two orthographic setters called below, which do not look at the
    // debug camera themselves and so take effect during its flight when called directly.
    if (Guarded(cam))
        return;
    SetCameraFOVFromFocalLength(cam, focalLength, viewHeight);
    SetCameraOrthographic(cam, ortho);
    SetCameraOrthographicSize(cam, orthoSize);
}

// A story camera's clip planes never reach the rendering camera.
void CameraUtils::SetCameraFarClip(Camera*, float) {}
void CameraUtils::SetCameraNearClip(Camera*, float) {}

void CameraUtils::SetCameraOrthographic(Camera* cam, bool ortho)
{
    ForEachLinked(cam, [ortho](Camera& each) { each.orthographic = ortho; });
}

void CameraUtils::SetCameraOrthographicSize(Camera* cam, float size)
{
    if (std::isfinite(size))
        ForEachLinked(cam, [size](Camera& each) { each.orthographicSize = size; });
}

void CameraUtils::SetCameraViewRect(Camera* cam, const QuorvEngine::Rect& rect)
{
    ForEachLinked(cam, [&rect](Camera& each) { each.rect = rect; });
}

void CameraUtils::SetCameraCullingMask(Camera* cam, int32_t mask)
{
    if (cam != nullptr)
        cam->cullingMask = mask;
}

// The fade goes to ScreenFader and not to one camera, so the last call decides, whichever camera
// it names.
void CameraUtils::SetCameraFadeValue(Camera* cam, float value, const Color32& color)
{
    if (!Guarded(cam))
        ScreenFader::SetFade(value, ToColor(color));
}

// --- colour strokes ---

void CameraUtils::SetCameraColorStrokesValues(Camera* cam, bool active, const Vector3& position0, const Vector3& size0,
                                              const Color32& color0, const Vector3& position1, const Vector3& size1,
                                              const Color32& color1)
{
    if (Guarded(cam))
        return;
    // Inactive means that the location defaults are written, not that the strokes are switched
    // off, so an earlier camera's values do not stay behind.
    const auto& defaults = LocationInstance::s_defaultColorStrokesSettings;
    ForEachProfile(cam, [&](PostProcessingProfile& profile) {
        QuorvEngine::ColorStrokesModel& strokes = profile.colorStrokes;
        strokes.lightSrcPos0 = active ? position0 : defaults.m_colorStroke0Position;
        strokes.lightSrcSize0 = active ? size0 : defaults.m_colorStroke0Size;
        strokes.lightSrcColor0 = ToColor(active ? color0 : defaults.m_colorStroke0Color);
        strokes.lightSrcPos1 = active ? position1 : defaults.m_colorStroke1Position;
        strokes.lightSrcSize1 = active ? size1 : defaults.m_colorStroke1Size;
        strokes.lightSrcColor1 = ToColor(active ? color1 : defaults.m_colorStroke1Color);
    });
}

// The single-value stroke setters write what they are given, without the choice of defaults made
// above, so the caller must know that custom strokes are in use.
void CameraUtils::SetCameraColorStrokesPosition0(Camera* cam, const Vector3& value)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [&value](PostProcessingProfile& p) { p.colorStrokes.lightSrcPos0 = value; });
}

void CameraUtils::SetCameraColorStrokesSize0(Camera* cam, const Vector3& value)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [&value](PostProcessingProfile& p) { p.colorStrokes.lightSrcSize0 = value; });
}

void CameraUtils::SetCameraColorStrokesColor0(Camera* cam, const Color32& value)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [&value](PostProcessingProfile& p) { p.colorStrokes.lightSrcColor0 = ToColor(value); });
}

void CameraUtils::SetCameraColorStrokesPosition1(Camera* cam, const Vector3& value)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [&value](PostProcessingProfile& p) { p.colorStrokes.lightSrcPos1 = value; });
}

void CameraUtils::SetCameraColorStrokesSize1(Camera* cam, const Vector3& value)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [&value](PostProcessingProfile& p) { p.colorStrokes.lightSrcSize1 = value; });
}

void CameraUtils::SetCameraColorStrokesColor1(Camera* cam, const Color32& value)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [&value](PostProcessingProfile& p) { p.colorStrokes.lightSrcColor1 = ToColor(value); });
}

// --- depth of field ---

void CameraUtils::SetCameraDOFValues(Camera* cam, bool active, bool visActive, float focalDist, float dofFocalLength,
                                     float aperture, int32_t kernelSize, bool)
{
    if (Guarded(cam))
        return;
    ForEachProfile(cam, [&](PostProcessingProfile& profile) {
        QuorvEngine::DepthOfFieldModel& dof = profile.depthOfField;
        // Only this flag depends on active: the other values are written even when it is off, so
        // SetCameraDOFActive can later switch the effect on with them in place.
        dof.enabled = active;
        dof.focusDistance = focalDist;
        dof.aperture = aperture;
        dof.focalLength = dofFocalLength;
        dof.kernelSize = Kernel(kernelSize);
        // The profile has one debug view slot, shared with colour correction. Turning this view
        // off writes None and so also ends a user LUT view; of two calls the later one decides.
        profile.debugViews.mode = visActive ? QuorvEngine::DebugViewMode::FocusPlane : QuorvEngine::DebugViewMode::None;
    });
}

void CameraUtils::SetCameraDOFActive(Camera* cam, bool active)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [active](PostProcessingProfile& p) { p.depthOfField.enabled = active; });
}

void CameraUtils::SetMainCameraDOFActive(bool active)
{
    CallRecorder::Record(active ? "CameraUtils.SetMainCameraDOFActive true" : "CameraUtils.SetMainCameraDOFActive false");
    SetCameraDOFActive(BrimorMainCamera::main(), active);
}

void CameraUtils::SetCameraDOFVisualizeActive(Camera* cam, bool visActive)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [visActive](PostProcessingProfile& p) {
            p.debugViews.mode = visActive ? QuorvEngine::DebugViewMode::FocusPlane : QuorvEngine::DebugViewMode::None;
        });
}

void CameraUtils::SetCameraDOFFocalDist(Camera* cam, float focalDist)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [focalDist](PostProcessingProfile& p) { p.depthOfField.focusDistance = focalDist; });
}

void CameraUtils::SetCameraDOFFocalLength(Camera* cam, float dofFocalLength)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [dofFocalLength](PostProcessingProfile& p) { p.depthOfField.focalLength = dofFocalLength; });
}

void CameraUtils::SetCameraDOFAperture(Camera* cam, float aperture)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [aperture](PostProcessingProfile& p) { p.depthOfField.aperture = aperture; });
}

void CameraUtils::SetCameraDOFKernelSize(Camera* cam, int32_t kernelSize)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [kernelSize](PostProcessingProfile& p) { p.depthOfField.kernelSize = Kernel(kernelSize); });
}

void CameraUtils::SetCameraDOFRenderBeforeAlpha(Camera*, bool) {}

// --- colour correction and brightness ---

void CameraUtils::SetCameraCCValues(Camera* cam, bool debugActive, float falloffStart, float falloffWidth, float weight)
{
    // This check holds the values back during debug flight; the single colour correction setters
    // below have none and write at any time.
    if (Guarded(cam))
        return;
    ForEachProfile(cam, [&](PostProcessingProfile& profile) {
        profile.userLut.weight = weight;
        profile.userLut.falloffStart = falloffStart;
        profile.userLut.falloffWidth = falloffWidth;
        profile.debugViews.mode = debugActive ? QuorvEngine::DebugViewMode::UserLut : QuorvEngine::DebugViewMode::None;
    });
}

void CameraUtils::SetCameraCCDebug(Camera* cam, bool debugActive)
{
    ForEachProfile(cam, [debugActive](PostProcessingProfile& p) {
        p.debugViews.mode = debugActive ? QuorvEngine::DebugViewMode::UserLut : QuorvEngine::DebugViewMode::None;
    });
}

void CameraUtils::SetCameraCCFallofStart(Camera* cam, float falloffStart)
{
    ForEachProfile(cam, [falloffStart](PostProcessingProfile& p) { p.userLut.falloffStart = falloffStart; });
}

void CameraUtils::SetCameraCCFallofWidth(Camera* cam, float falloffWidth)
{
    ForEachProfile(cam, [falloffWidth](PostProcessingProfile& p) { p.userLut.falloffWidth = falloffWidth; });
}

void CameraUtils::SetCameraCCFallofWeight(Camera* cam, float weight)
{
    ForEachProfile(cam, [weight](PostProcessingProfile& p) { p.userLut.weight = weight; });
}

void CameraUtils::SetCameraCCBrightness(Camera* cam, float brightness)
{
    // Through the grading settings as a whole, so the grading is rebuilt.
    ForEachProfile(cam, [brightness](PostProcessingProfile& p) {
        // A copy of the current settings, so the other grading values go back unchanged.
        QuorvEngine::ColorGradingModel::Settings settings = p.colorGrading.settings;
        settings.brightnessAdjust = brightness;
        p.colorGrading.SetSettings(settings);
    });
}

// --- vignette ---

void CameraUtils::SetCameraVignetteAndChromaticAberrationValues(Camera* cam, bool useCustomeVignette, float vignetting,
                                                                float smoothness, float chromaticAberration)
{
    if (Guarded(cam))
        return;
    const auto& defaults = LocationInstance::s_defaultVignetteSettings;
    ForEachProfile(cam, [&](PostProcessingProfile& profile) {
        profile.vignette.intensity = useCustomeVignette ? vignetting : defaults.m_vignetting;
        profile.vignette.smoothness = useCustomeVignette ? smoothness : defaults.m_smoothness;
        profile.chromaticAberration.intensity = useCustomeVignette ? chromaticAberration : defaults.m_chromaticAberration;
    });
}

void CameraUtils::SetCameraVignetting(Camera* cam, float vignetting)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [vignetting](PostProcessingProfile& p) { p.vignette.intensity = vignetting; });
}

void CameraUtils::SetCameraSmoothness(Camera* cam, float smoothness)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [smoothness](PostProcessingProfile& p) { p.vignette.smoothness = smoothness; });
}

void CameraUtils::SetCameraChromaticAberration(Camera* cam, float chromaticAberration)
{
    if (!Guarded(cam))
        ForEachProfile(cam, [chromaticAberration](PostProcessingProfile& p) { p.chromaticAberration.intensity = chromaticAberration; });
}

// --- fog ---

void CameraUtils::SetCameraGlobalFogValues(Camera* cam, bool useCustomGlobalFog, const Color32& globalFogColor,
                                           float globalFogMinDistance, float globalFogMaxDistance)
{
    if (Guarded(cam))
        return;
    const auto& defaults = LocationInstance::s_defaultFogSettings;
    // Fog belongs to the render settings as a whole, not to a camera or profile, so the last push
    // decides it for everything drawn with them.
    QuorvEngine::RenderSettings::SetFogColor(useCustomGlobalFog ? ToColor(globalFogColor) : defaults.m_globalFogColor);
    QuorvEngine::RenderSettings::SetFogStartDistance(useCustomGlobalFog ? globalFogMinDistance : defaults.m_globalFogMinDistance);
    QuorvEngine::RenderSettings::SetFogEndDistance(useCustomGlobalFog ? globalFogMaxDistance : defaults.m_globalFogMaxDistance);
}

// The flag comes along with the colour so that changing a custom colour that is not in use writes
// the default again and does not show. The two distance setters below work the same way.
void CameraUtils::SetCameraGlobalFogColor(Camera* cam, const Color32& globalFogColor, bool useCustomGlobalFog)
{
    if (!Guarded(cam))
        QuorvEngine::RenderSettings::SetFogColor(useCustomGlobalFog ? ToColor(globalFogColor)
                                                                    : LocationInstance::s_defaultFogSettings.m_globalFogColor);
}

void CameraUtils::SetCameraGlobalFogMinDistance(Camera* cam, float globalFogMinDistance, bool useCustomGlobalFog)
{
    if (!Guarded(cam))
        QuorvEngine::RenderSettings::SetFogStartDistance(
            useCustomGlobalFog ? globalFogMinDistance : LocationInstance::s_defaultFogSettings.m_globalFogMinDistance);
}

void CameraUtils::SetCameraGlobalFogMaxDistance(Camera* cam, float globalFogMaxDistance, bool useCustomGlobalFog)
{
    if (!Guarded(cam))
        QuorvEngine::RenderSettings::SetFogEndDistance(
            useCustomGlobalFog ? globalFogMaxDistance : LocationInstance::s_defaultFogSettings.m_globalFogMaxDistance);
}
