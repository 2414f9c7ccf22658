#pragma once

#include "camera/eAspectRatioMode.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Settles how the picture meets the screen: classifies the screen's ratio when it wakes (which also
// switches viewport clipping off for the run), keeps the main camera's viewport full-screen, places the
// tool's picture-in-picture view and has render scaling rebuild after every change.
class CameraAspectRatioClipping : public QuorvEngine::Component
{
    QUORV_TYPE(CameraAspectRatioClipping, QuorvEngine::Component)

public:
    static inline QuorvEngine::Ref<CameraAspectRatioClipping> s_instance;

    // Stores the mode's target ratio (a value outside the table keeps the old one) and re-clips.
    static void SetAspectRatioMode(eAspectRatioMode mode);
    void ReClipAspectRatio();
    void setClippingVariance(float value);

    float targetAspectRatioWidth = 16.0f;
    float targetAspectRatioHeight = 9.0f;
    float m_minCliping = 0.0f;
    float m_maxClipping = 1.0f;
    // Share of the UI camera's viewport, and the gap to its edge, of the picture-in-picture view.
    float m_pipScale = 0.3f;
    float m_pipSpacing = 0.01f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
