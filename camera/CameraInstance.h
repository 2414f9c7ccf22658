#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "storydata/SceneObject.h"

namespace QuorvEngine {
class Camera;
class Transform;
}
namespace DataEditor {
class TimelineDurationEvent;
}

namespace PlotloomData {

class CameraTransitionEvent;

// A story camera placed in a scene: lens, depth of field, clipping, vignette, fog and colour strokes.
// Several stored values are kept for the authoring tool only; the ones between the listed ids were
// dropped from the data long ago and are passed over when old files still carry them.
class CameraInstance : public DataEditor::SceneObject
{
    QUORV_TYPE(CameraInstance, DataEditor::SceneObject)

public:
    // Depth-of-field blur samples; kept with the camera, not pushed to rendering.
    enum class eBlurSamples : int32_t
    {
        kOff = 0,
        kCamera_Default = 1,
        k8 = 2,
        k16 = 3,
        k32 = 4,
        k64 = 5,
        k128 = 6,
        k256 = 7,
    };
    QUORV_DECLARE_NESTED_TYPE(eBlurSamples)

    // Whether the camera drives the main rendering camera; only the camera registry changes it.
    enum class eCameraControl : int32_t
    {
        kNone = 0,
        kMain = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(eCameraControl)

    // Pushes one property of a camera onto one rendering camera.
    using SetFunc = void (*)(CameraInstance&, QuorvEngine::Camera*);

    static constexpr const char* c_focalLengthPropertyName = "focalLength";
    static constexpr const char* c_orbitRotationPropertyName = "orbitRotation";
    static constexpr const char* c_orbitPositionPropertyName = "orbitPosition";
    // Raised while a scene change is under way: the last fade then stays until the next scene starts.
    static inline bool m_sceneTransition = false;
    static constexpr float s_clipNear = 0.1f;
    static constexpr float s_clipFar = 50000.0f;
    static constexpr float s_focalLength = 50.0f;
    static constexpr float s_orthoSize = 5.0f;
    static constexpr QuorvEngine::Vector3 s_defaultPosition{-10.0f, 10.0f, 10.0f};
    // Property name to the push onto rendering; a name without an entry reaches nothing.
    static const std::unordered_map<std::string, SetFunc>& s_setFuncs();

    CameraInstance();
    ~CameraInstance() override;

    eCameraControl controlMode() const { return m_cameraControlMode; }
    // A camera taking main control while active pushes everything at once; the picture-in-picture
    // source re-applies itself whenever its mode changes.
    void SetControlMode(eCameraControl mode);
    // Every value onto one rendering camera, pose with shake first and the fade last.
    void ApplyValues(QuorvEngine::Camera* cam);
    void ApplyPosRotValues(QuorvEngine::Camera* cam);
    void SetAsPIPCamera();
    void SetLookAt(const QuorvEngine::Vector3& point);
    // The pose of cam (or of overrideTrans when given) matches this camera's pose with shake.
    bool CheckControllableValuesMatch(QuorvEngine::Camera* cam, const QuorvEngine::Transform* overrideTrans) const;
    virtual void InitValues();
    // Combines the active shake and handheld events for time t; once per time unless forced.
    void UpdateShake(float t, bool force);
    // The active transitions' fade onto cam.
    void ApplyCameraTransitions(QuorvEngine::Camera* cam, float t);

    float orthographicSize() const { return m_orthoSize; }
    void SetOrthographicSize(float value) { m_orthoSize = value; }
    const QuorvEngine::Vector3& currentShakePosition() const { return m_currentShakePosition; }
    const QuorvEngine::Quaternion& currentShakeRotation() const { return m_currentShakeRotation; }
    QuorvEngine::Vector3 ShakenPosition() const { return localPosition() + m_currentShakePosition; }
    QuorvEngine::Quaternion ShakenRotation() const { return localRotation() * m_currentShakeRotation; }

    void PostLoadLate() override;
    void PostCreate() override;
    void Unload() override;
    void PropertyChanged(const std::string& propertyName) override;
    bool NeedsPostTimeAlert() const override { return true; }
    void PostTimeChange(Timeline::TimelineInfo info) override;
    void TimeChanged(Timeline::TimelineInfo info) override;

    QuorvEngine::Vector3 m_internalOrbitPosition;
    float focalLength = 0.0f;
    bool useDepthOfField = false;
    float focalDistance = 0.0f;
    float focalSize = 0.0f;
    float aperture = 0.0f;
    float maxBlurDistance = 0.0f;
    bool nearBlur = false;
    float nearBlurOverlapSize = 0.0f;
    bool renderBeforeAlpha = false;
    float colorCorrectionFalloffStart = 0.0f;
    float colorCorrectionFalloffWidth = 0.0f;
    float colorCorrectionWeight = 0.0f;
    float clippingNear = 0.0f;
    float clippingFar = 0.0f;
    eBlurSamples blurSamples = eBlurSamples::kOff;
    bool orthographic = false;
    float m_orthoSize = 5.0f;
    bool useCustomVignette = false;
    float vignetting = 0.0f;
    float blurredCorners = 0.0f;
    float blurDistance = 0.0f;
    float chromaticAberration = 0.0f;
    bool useCustomGlobalFog = false;
    QuorvEngine::Color32 globalFogColor;
    float globalFogMinDistance = 0.0f;
    float globalFogMaxDistance = 0.0f;
    float dofFocalLength = 0.0f;
    int32_t kernelSize = 0;
    bool useColorStrokes = false;
    QuorvEngine::Color32 m_colorStroke0Color{4, 23, 187, 206};
    QuorvEngine::Color32 m_colorStroke1Color{0, 82, 29, 15};
    float smoothness = 0.0f;
    QuorvEngine::Vector3 m_colorStroke0Position{0.0f, 1.2f, 0.2f};
    QuorvEngine::Vector3 m_colorStroke0Size{2.4f, 1.24f, 0.2f};
    QuorvEngine::Vector3 m_colorStroke1Position{0.0f, -1.2f, 0.4f};
    QuorvEngine::Vector3 m_colorStroke1Size{3.0f, 1.0f, 0.5f};
    // Set by a mode that builds its own camera record; not part of a placed camera's stored data.
    bool dofVisualize = false;
    bool colorCorrectionDebug = false;
    bool lockedToTopDown = false;
    float fadeValue = 0.0f;
    QuorvEngine::Color fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Raised by the authoring navigation while it writes this camera: pushes are ignored meanwhile.
    bool m_updatingFromCamNav = false;
    // A fade driven from code (zen moments); it takes part in a tick's fade while the flag is up.
    std::unique_ptr<CameraTransitionEvent> m_camTransOverride;
    bool m_usedCameraTransOverrideThisFrame = false;

private:
    // Pushes one property to cam, unless the camera is inactive, the debug camera flies or the
    // authoring navigation is writing the camera.
    void PushProperty(const std::string& propertyName, QuorvEngine::Camera* cam);
    bool PushesSuppressed() const;
    void RegisterHandlers();
    void OnLookAtEvent(DataEditor::TimelineDurationEvent& event, const Timeline::TimelineInfo& info);
    void OnShakeEvent(DataEditor::TimelineDurationEvent& event, const Timeline::TimelineInfo& info);
    void CollectShakeEvent(DataEditor::TimelineDurationEvent& event, float time);
    void CollectShakesOf(const Timeline* timeline);
    // True when this camera is the registry's picture-in-picture source.
    bool IsPIPInstance() const;

    eCameraControl m_cameraControlMode = eCameraControl::kNone;
    std::vector<CameraTransitionEvent*> m_transitionEvents;
    float m_cameraShakeDictionaryTime = -1.0f;
    // Shake and handheld events active now, by unique id in the order found; they belong to their
    // project. Reused, so a warm tick allocates nothing.
    std::vector<std::pair<const std::string*, DataEditor::TimelineDurationEvent*>> m_cameraShakes;
    std::vector<const Timeline*> m_timelinesToSearch;
    float m_currentShakeTime = -1.0f;
    QuorvEngine::Vector3 m_currentShakePosition;
    QuorvEngine::Quaternion m_currentShakeRotation = QuorvEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
};

}  // namespace PlotloomData
