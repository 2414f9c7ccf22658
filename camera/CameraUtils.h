/*
 * Gathers camera control into static calls that take the camera as their first argument, so
 * callers need no helper object. Most of the main-camera calls ask BrimorMainCamera::main() for
 * the camera at that moment and forward the same values to the general call. Target cameras and
 * their post-processing stacks are looked up through two caches, which keep their entries until
 * ResetAffectedCameras empties them. The two field-of-view factors and the camera parent object
 * are shared by the whole program, so a change to one of them reaches later calls from any caller.
 */
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "camera/BrimorMainCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessingBehaviour.h"

// The one path from story-camera values to rendering state: pose, field of view from a focal length,
// projection, viewport, culling, the post-processing settings, the global fog and the screen fade. Most
// operations reach every camera under the root of the camera given (its linked cameras); post-processing
// settings go to the linked cameras that carry a post-processing stack. A missing camera makes every call
// a no-op, and the guarded ones do nothing while the free debug camera flies. Each SetCamera operation
// has a SetMainCamera twin on the game's main camera.
class CameraUtils
{
public:
    CameraUtils() = delete;

    // Parents the main camera in the VR build: pose operations on the main camera move it instead.
    static inline QuorvEngine::Ref<QuorvEngine::Entity> cameraParentObject;
    // A factor on every field of view before the aspect conversion.
    static inline float fovModifier = 1.0f;
    // The factor every story camera's field of view takes on the main camera: below 1 for a surround
    // display.
    static inline float SurroundViewFOVPercent = 1.0f;
    // 16 / 9, as width over height, so a 4:3 screen (1.3333) counts as narrower. A vertical angle
    // of 60 degrees at 16:9 spans 2 * atan(tan(30) * 1.7777778), about 91.5 degrees across;
    // showing that same width at 4:3 takes 2 * atan(tan(30) * 1.7777778 / 1.3333333), about 75.2
    // degrees vertically.
    static constexpr float c_standardAspectRatio = 1.7777778f;

    static void SetCameraPosition(QuorvEngine::Camera* cam, const QuorvEngine::Vector3& position);
    static void SetCameraLocalPosition(QuorvEngine::Camera* cam, const QuorvEngine::Vector3& position);
    // The vector is an offset, not a destination, so repeated calls add up: (0, 0, 1) passed twice
    // moves the camera by 2 units, where a repeated SetCameraPosition leaves it in place.
    static void TranslateCamera(QuorvEngine::Camera* cam, const QuorvEngine::Vector3& translation);
    static void SetCameraRotation(QuorvEngine::Camera* cam, const QuorvEngine::Quaternion& rotation);
    // The angles are a turn added to the present orientation, while SetCameraRotation replaces it.
    // relativeTo picks the space whose axes the angles refer to, so the same eulers can give
    // different results once the camera is tilted.
    static void RotateCamera(QuorvEngine::Camera* cam, const QuorvEngine::Vector3& eulers, QuorvEngine::Space relativeTo);
    // Takes a point to face, not a direction. To look along a direction, add it to the camera's
    // position first: from (10, 0, 0) along (0, 0, 1) the point is (10, 0, 1).
    static void SetCameraLookAt(QuorvEngine::Camera* cam, const QuorvEngine::Vector3& point);
    // The far plane comes before the near plane, and the neighbouring floats convert silently, so
    // swapped arguments still compile. viewHeight stands last but belongs with focalLength: the
    // two together give the field of view.
    static void SetCameraViewValues(QuorvEngine::Camera* cam, float focalLength, float farClip, float nearClip, bool ortho, float orthoSize, float viewHeight);
    static void SetCameraFOV(QuorvEngine::Camera* cam, float fov);
    // For callers that hold a lens value; SetCameraFOV takes the angle itself. Passing a focal
    // length there, such as 50, would be read as 50 degrees.
    static void SetCameraFOVFromFocalLength(QuorvEngine::Camera* cam, float focalLength, float viewHeight);
    static void SetCameraFarClip(QuorvEngine::Camera* cam, float farClip);
    static void SetCameraNearClip(QuorvEngine::Camera* cam, float nearClip);
    static void SetCameraOrthographic(QuorvEngine::Camera* cam, bool ortho);
    // The size shapes the picture just in orthographic projection; a perspective camera takes its
    // extent from the field of view. Setting it does not replace the call to
    // SetCameraOrthographic.
    static void SetCameraOrthographicSize(QuorvEngine::Camera* cam, float size);
    static void SetCameraViewRect(QuorvEngine::Camera* cam, const QuorvEngine::Rect& rect);
    // The mask is a signed bit set: -1 has all 32 bits on, 0 has none, and a mask that uses the
    // top bit is negative, so test bits with & and not by comparing sizes.
    static void SetCameraCullingMask(QuorvEngine::Camera* cam, int32_t mask);
    static void SetCameraFadeValue(QuorvEngine::Camera* cam, float value, const QuorvEngine::Color32& color);
    // Two strokes, each given as position, size and color. Position and size share a type, so the
    // compiler will not notice if they are exchanged.
    static void SetCameraColorStrokesValues(QuorvEngine::Camera* cam, bool active, const QuorvEngine::Vector3& position0, const QuorvEngine::Vector3& size0, const QuorvEngine::Color32& color0, const QuorvEngine::Vector3& position1, const QuorvEngine::Vector3& size1, const QuorvEngine::Color32& color1);
    // This setter and the five below carry no active flag. Switching the effect on or off goes
    // through SetCameraColorStrokesValues, which wants the values of both strokes along with the
    // flag.
    static void SetCameraColorStrokesPosition0(QuorvEngine::Camera* cam, const QuorvEngine::Vector3& value);
    static void SetCameraColorStrokesSize0(QuorvEngine::Camera* cam, const QuorvEngine::Vector3& value);
    static void SetCameraColorStrokesColor0(QuorvEngine::Camera* cam, const QuorvEngine::Color32& value);
    static void SetCameraColorStrokesPosition1(QuorvEngine::Camera* cam, const QuorvEngine::Vector3& value);
    static void SetCameraColorStrokesSize1(QuorvEngine::Camera* cam, const QuorvEngine::Vector3& value);
    static void SetCameraColorStrokesColor1(QuorvEngine::Camera* cam, const QuorvEngine::Color32& value);
    // dofFocalLength is a separate value from the focalLength of SetCameraViewValues, which serves
    // the field of view; changing the one does not pass through the other's parameter. The three
    // floats in a row are focal distance, focal length and aperture, in that order.
    static void SetCameraDOFValues(QuorvEngine::Camera* cam, bool active, bool visActive, float focalDist, float dofFocalLength, float aperture, int32_t kernelSize, bool renderBeforeAlpha);
    static void SetCameraDOFActive(QuorvEngine::Camera* cam, bool active);
    static void SetCameraDOFVisualizeActive(QuorvEngine::Camera* cam, bool visActive);
    static void SetCameraDOFFocalDist(QuorvEngine::Camera* cam, float focalDist);
    static void SetCameraDOFFocalLength(QuorvEngine::Camera* cam, float dofFocalLength);
    static void SetCameraDOFAperture(QuorvEngine::Camera* cam, float aperture);
    static void SetCameraDOFKernelSize(QuorvEngine::Camera* cam, int32_t kernelSize);
    static void SetCameraDOFRenderBeforeAlpha(QuorvEngine::Camera* cam, bool renderBeforeAlpha);
    // Brightness is not among these values, so a caller that applies a whole set must also call
    // SetCameraCCBrightness.
    static void SetCameraCCValues(QuorvEngine::Camera* cam, bool debugActive, float falloffStart, float falloffWidth, float weight);
    static void SetCameraCCDebug(QuorvEngine::Camera* cam, bool debugActive);
    static void SetCameraCCFallofStart(QuorvEngine::Camera* cam, float falloffStart);
    static void SetCameraCCFallofWidth(QuorvEngine::Camera* cam, float falloffWidth);
    static void SetCameraCCFallofWeight(QuorvEngine::Camera* cam, float weight);
    static void SetCameraCCBrightness(QuorvEngine::Camera* cam, float brightness);
    // useCustomeVignette travels with this call alone; the three single setters below take just
    // their own value and cannot express the choice.
    static void SetCameraVignetteAndChromaticAberrationValues(QuorvEngine::Camera* cam, bool useCustomeVignette, float vignetting, float smoothness, float chromaticAberration);
    static void SetCameraVignetting(QuorvEngine::Camera* cam, float vignetting);
    static void SetCameraSmoothness(QuorvEngine::Camera* cam, float smoothness);
    static void SetCameraChromaticAberration(QuorvEngine::Camera* cam, float chromaticAberration);
    // The flag comes first here but last in the three single fog setters, so arguments cannot be
    // copied from one form to the other unchanged.
    static void SetCameraGlobalFogValues(QuorvEngine::Camera* cam, bool useCustomGlobalFog, const QuorvEngine::Color32& globalFogColor, float globalFogMinDistance, float globalFogMaxDistance);
    static void SetCameraGlobalFogColor(QuorvEngine::Camera* cam, const QuorvEngine::Color32& globalFogColor, bool useCustomGlobalFog);
    // Float and bool convert to each other silently. Passing (cam, true, 10.0f) compiles and
    // arrives as a distance of 1 with the flag true, and the 10 is lost.
    static void SetCameraGlobalFogMinDistance(QuorvEngine::Camera* cam, float globalFogMinDistance, bool useCustomGlobalFog);
    static void SetCameraGlobalFogMaxDistance(QuorvEngine::Camera* cam, float globalFogMaxDistance, bool useCustomGlobalFog);

    // A focal length alone does not fix an angle; the height of the view is needed too. In a
    // pinhole camera the angle is 2 * atan(viewHeight / (2 * focalLength)), so a height of 24 and
    // a focal length of 50 give about 27 degrees.
    static float GetCameraFOVFromFocalLength(float focalLength, float viewHeight);
    // Use the same viewHeight as in the conversion to an angle, or the focal length that comes
    // back will differ from the one that went in.
    static float GetCameraFocalLengthFromFOV(const QuorvEngine::Camera* cam, float viewHeight);
    // The first argument's type selects the overload: a float is an angle, a pointer is a camera.
    // A literal 0 converts equally well to both and is rejected as ambiguous, so write 0.0f for an
    // angle.
    static float GetCameraFocalLengthFromFOV(float fov, float viewHeight);
    // The vertical field of view that keeps the 16:9 horizontal one on a narrower screen, or whenever
    // clipping is disabled.
    static float ConvertFOVForAspectRatio(float fov);

    // Returned by value, so editing the result does not move the camera; it has to be handed back
    // through SetMainCameraLocalPosition.
    static QuorvEngine::Vector3 GetMainCameraLocalPosition();
    // Also a copy. Position has a separate local setter but rotation has none, so check which
    // space SetMainCameraRotation works in before passing this value back.
    static QuorvEngine::Quaternion GetMainCameraLocalRotation();

    // Every camera under the root of cam's hierarchy, cam included; cached per camera while not empty,
    // so cameras added to a rig later are seen only after ResetAffectedCameras. Destroyed ones read as
    // none and are skipped by the operations.
    static const std::vector<QuorvEngine::Ref<QuorvEngine::Camera>>& GetCamerasToAffect(QuorvEngine::Camera* cam);
    // The cached post-processing stack of one camera (its absence cached too), or none.
    static QuorvEngine::PostProcessingBehaviour* GetPostProcessingBehaviourForCamera(QuorvEngine::Camera* cam);
    // Empties both caches and forgets the camera parent object; called on every scene unload.
    static void ResetAffectedCameras();

    // The one main-camera setter here without an inline body, so do not assume that it merely
    // forwards to SetCameraDOFActive as its neighbours do to their general calls.
    static void SetMainCameraDOFActive(bool active);
    // main() is asked anew on each call and its result is not kept, so a change of main camera
    // takes effect with the next call. If it yields no camera, the null pointer is passed on and
    // the general call does nothing.
    static void SetMainCameraPosition(const QuorvEngine::Vector3& position) { SetCameraPosition(BrimorMainCamera::main(), position); }
    static void SetMainCameraLocalPosition(const QuorvEngine::Vector3& position) { SetCameraLocalPosition(BrimorMainCamera::main(), position); }
    static void TranslateMainCamera(const QuorvEngine::Vector3& translation) { TranslateCamera(BrimorMainCamera::main(), translation); }
    static void SetMainCameraRotation(const QuorvEngine::Quaternion& rotation) { SetCameraRotation(BrimorMainCamera::main(), rotation); }
    static void RotateMainCamera(const QuorvEngine::Vector3& eulers, QuorvEngine::Space relativeTo) { RotateCamera(BrimorMainCamera::main(), eulers, relativeTo); }
    static void SetMainCameraLookAt(const QuorvEngine::Vector3& point) { SetCameraLookAt(BrimorMainCamera::main(), point); }
    // Arguments are forwarded by position. A parameter added to the general call must be added
    // here at the same place, since a mix-up among the floats would still compile.
    static void SetMainCameraViewValues(float focalLength, float farClip, float nearClip, bool ortho, float orthoSize, float viewHeight) { SetCameraViewValues(BrimorMainCamera::main(), focalLength, farClip, nearClip, ortho, orthoSize, viewHeight); }
    static void SetMainCameraFOV(float fov) { SetCameraFOV(BrimorMainCamera::main(), fov); }
    static void SetMainCameraFOVFromFocalLength(float focalLength, float viewHeight) { SetCameraFOVFromFocalLength(BrimorMainCamera::main(), focalLength, viewHeight); }
    // The argument is ignored and the far plane stays as it is. SetMainCameraViewValues does pass
    // a farClip on for the main camera, and so does SetCameraFarClip when given that camera
    // directly.
    static void SetMainCameraFarClip(float) {}
    static void SetMainCameraNearClip(float) {}
    static void SetMainCameraOrthographic(bool ortho) { SetCameraOrthographic(BrimorMainCamera::main(), ortho); }
    static void SetMainCameraOrthographicSize(float size) { SetCameraOrthographicSize(BrimorMainCamera::main(), size); }
    static void SetMainCameraViewRect(const QuorvEngine::Rect& rect) { SetCameraViewRect(BrimorMainCamera::main(), rect); }
    static void SetMainCameraCullingMask(int32_t mask) { SetCameraCullingMask(BrimorMainCamera::main(), mask); }
    static void SetMainCameraFadeValue(float value, const QuorvEngine::Color32& color) { SetCameraFadeValue(BrimorMainCamera::main(), value, color); }
    static void SetMainCameraColorStrokesValues(bool active, const QuorvEngine::Vector3& position0, const QuorvEngine::Vector3& size0, const QuorvEngine::Color32& color0, const QuorvEngine::Vector3& position1, const QuorvEngine::Vector3& size1, const QuorvEngine::Color32& color1) { SetCameraColorStrokesValues(BrimorMainCamera::main(), active, position0, size0, color0, position1, size1, color1); }
    static void SetMainCameraColorStrokesPosition0(const QuorvEngine::Vector3& value) { SetCameraColorStrokesPosition0(BrimorMainCamera::main(), value); }
    static void SetMainCameraColorStrokesSize0(const QuorvEngine::Vector3& value) { SetCameraColorStrokesSize0(BrimorMainCamera::main(), value); }
    static void SetMainCameraColorStrokesColor0(const QuorvEngine::Color32& value) { SetCameraColorStrokesColor0(BrimorMainCamera::main(), value); }
    static void SetMainCameraColorStrokesPosition1(const QuorvEngine::Vector3& value) { SetCameraColorStrokesPosition1(BrimorMainCamera::main(), value); }
    static void SetMainCameraColorStrokesSize1(const QuorvEngine::Vector3& value) { SetCameraColorStrokesSize1(BrimorMainCamera::main(), value); }
    static void SetMainCameraColorStrokesColor1(const QuorvEngine::Color32& value) { SetCameraColorStrokesColor1(BrimorMainCamera::main(), value); }
    static void SetMainCameraDOFValues(bool active, bool visActive, float focalDist, float dofFocalLength, float aperture, int32_t kernelSize, bool renderBeforeAlpha) { SetCameraDOFValues(BrimorMainCamera::main(), active, visActive, focalDist, dofFocalLength, aperture, kernelSize, renderBeforeAlpha); }
    static void SetMainCameraDOFVisualizeActive(bool visActive) { SetCameraDOFVisualizeActive(BrimorMainCamera::main(), visActive); }
    static void SetMainCameraDOFFocalDist(float focalDist) { SetCameraDOFFocalDist(BrimorMainCamera::main(), focalDist); }
    static void SetMainCameraDOFFocalLength(float dofFocalLength) { SetCameraDOFFocalLength(BrimorMainCamera::main(), dofFocalLength); }
    static void SetMainCameraDOFAperture(float aperture) { SetCameraDOFAperture(BrimorMainCamera::main(), aperture); }
    static void SetMainCameraDOFKernelSize(int32_t kernelSize) { SetCameraDOFKernelSize(BrimorMainCamera::main(), kernelSize); }
    // Ignores its argument too; for the main camera, renderBeforeAlpha is passed on by
    // SetMainCameraDOFValues.
    static void SetMainCameraDOFRenderBeforeAlpha(bool) {}
    static void SetMainCameraCCValues(bool debugActive, float falloffStart, float falloffWidth, float weight) { SetCameraCCValues(BrimorMainCamera::main(), debugActive, falloffStart, falloffWidth, weight); }
    static void SetMainCameraCCDebug(bool debugActive) { SetCameraCCDebug(BrimorMainCamera::main(), debugActive); }
    static void SetMainCameraCCFallofStart(float falloffStart) { SetCameraCCFallofStart(BrimorMainCamera::main(), falloffStart); }
    static void SetMainCameraCCFallofWidth(float falloffWidth) { SetCameraCCFallofWidth(BrimorMainCamera::main(), falloffWidth); }
    static void SetMainCameraCCFallofWeight(float weight) { SetCameraCCFallofWeight(BrimorMainCamera::main(), weight); }
    static void SetMainCameraCCBrightness(float brightness) { SetCameraCCBrightness(BrimorMainCamera::main(), brightness); }
    static void SetMainCameraVignetteAndChromaticAberrationValues(bool useCustomeVignette, float vignetting, float smoothness, float chromaticAberration) { SetCameraVignetteAndChromaticAberrationValues(BrimorMainCamera::main(), useCustomeVignette, vignetting, smoothness, chromaticAberration); }
    static void SetMainCameraVignetting(float vignetting) { SetCameraVignetting(BrimorMainCamera::main(), vignetting); }
    static void SetMainCameraSmoothness(float smoothness) { SetCameraSmoothness(BrimorMainCamera::main(), smoothness); }
    static void SetMainCameraChromaticAberration(float chromaticAberration) { SetCameraChromaticAberration(BrimorMainCamera::main(), chromaticAberration); }
    static void SetMainCameraGlobalFogValues(bool useCustomGlobalFog, const QuorvEngine::Color32& globalFogColor, float globalFogMinDistance, float globalFogMaxDistance) { SetCameraGlobalFogValues(BrimorMainCamera::main(), useCustomGlobalFog, globalFogColor, globalFogMinDistance, globalFogMaxDistance); }
    static void SetMainCameraGlobalFogColor(const QuorvEngine::Color32& globalFogColor, bool useCustomGlobalFog) { SetCameraGlobalFogColor(BrimorMainCamera::main(), globalFogColor, useCustomGlobalFog); }
    static void SetMainCameraGlobalFogMinDistance(float globalFogMinDistance, bool useCustomGlobalFog) { SetCameraGlobalFogMinDistance(BrimorMainCamera::main(), globalFogMinDistance, useCustomGlobalFog); }
    static void SetMainCameraGlobalFogMaxDistance(float globalFogMaxDistance, bool useCustomGlobalFog) { SetCameraGlobalFogMaxDistance(BrimorMainCamera::main(), globalFogMaxDistance, useCustomGlobalFog); }

private:
    // Both caches are keyed by the camera's instance id, so a destroyed camera's entry never answers
    // for a new camera, wherever it lives.
    static std::unordered_map<int32_t, std::vector<QuorvEngine::Ref<QuorvEngine::Camera>>>& AffectedCameras();
    // A key that is present with an empty Ref means the camera was looked up and has no stack, so
    // a lookup must test for the key and not for the value. The reference returned is to the cache
    // itself, so changes made through it persist.
    static std::unordered_map<int32_t, QuorvEngine::Ref<QuorvEngine::PostProcessingBehaviour>>& AffectedPostProcessing();
};
