#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class CharController;

namespace QuorvEngine {
class Camera;
class PostProcessingBehaviour;
class Renderer;
class RenderTexture;
class Transform;
}  // namespace QuorvEngine

// The surface on the player character that shows the current objective's text.
class QuennaReminderDisplay : public QuorvEngine::Component
{
    QUORV_TYPE(QuennaReminderDisplay, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Renderer> m_reminderRenderer;

    // The texture becomes the material's main texture unless it is none or already shown.
    void SetReminder(QuorvEngine::RenderTexture* texture);
    // Keeps the colour, takes the alpha.
    void SetAlpha(float alpha);
    float Alpha() const;

protected:
    bool TakesFrameSteps() const override { return false; }
};

// On the player character: the player holds the objective button, the character looks at her notes,
// the camera moves over her shoulder with a narrow view and a shallow focus, and the objective's text
// shows on her display. Asked for and dismissed through the two statics; the rest is this component's
// own frame step.
class ObjectiveReminder : public QuorvEngine::Component
{
    QUORV_TYPE(ObjectiveReminder, QuorvEngine::Component)

public:
    static constexpr float c_inactiveAlpha = 0.5f;
    static constexpr float c_activeAlpha = 1.0f;
    static constexpr float c_focalLength = 120.0f;
    static constexpr float c_focusDistance = 1.0f;
    static constexpr float c_aperture = 3.696f;
    static constexpr float c_lockProgress = 0.55f;
    static constexpr float c_lockedFieldOfView = 10.0f;
    static constexpr float c_zoomedFieldOfView = 9.0f;
    static constexpr float c_zoomStep = 0.0075f;
    static constexpr int32_t c_textureSize = 256;

    QuorvEngine::Ref<CharController> charController;
    QuorvEngine::Ref<QuennaReminderDisplay> m_reminderDisplay;
    float m_enterAnimationProgress = 0.0f;
    QuorvEngine::RenderTexture* m_objectiveTexture = nullptr;
    QuorvEngine::Ref<QuorvEngine::Transform> mainCamTrans;
    QuorvEngine::Ref<QuorvEngine::Transform> shoulderCamTrans;
    QuorvEngine::Vector3 followCameraSave;
    QuorvEngine::Ref<QuorvEngine::Camera> mainCam;
    float fovSave = 60.0f;
    QuorvEngine::Ref<QuorvEngine::PostProcessingBehaviour> m_postProcessingBehaviour;
    QuorvEngine::Coroutine savedCo;
    float c_fadeTimeMax = 1.0f;

    static inline bool m_inObjectiveReminder = false;
    static inline bool cameraLocked = false;

    // Wanted, except in episode 4 and in scene "E1_S08" of episode 1.
    static void EnterObjectiveReminder();
    static void ExitObjectiveReminder();
    static bool InObjectiveReminder() { return m_inObjectiveReminder; }
    static bool IsInObjectiveReminder() { return m_inObjectiveReminder; }
    static bool IsCameraLocked() { return cameraLocked; }
    // Where the reminder may not open at all.
    static bool ReminderBarred();
    static void ResetStatics();

    // Renders the current objective into the texture (not in zen jukebox mode) and shows it.
    void SetObjectiveText();
    void HandleCameraZoom(bool held);
    void PlayAnimation(int32_t state, bool earlyExit, bool forceOut);
    void CameraCutIn();
    void CameraCutOut();
    void LockCameraToShoulder();
    void UnlockCameraFromShoulder();
    void SetCameraDOF();
    // The checkpoint-restore callback: leaves the reminder at once.
    void ForceOutOfReminder(int32_t ignored);

    // The shoulder point made when the character has none.
    static constexpr const char* c_shoulderName = "ShoulderCam";
    static const QuorvEngine::Vector3 c_defaultShoulderPosition;
    static const QuorvEngine::Vector3 c_defaultShoulderEuler;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    QuorvEngine::Routine CameraInSequence();
    QuorvEngine::Routine CameraOutSequence();
    void StopSavedRoutine();
    void SetDisplayAlpha(float alpha);
    bool m_subscribed = false;
};
