#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CommandBuffer.h"

class CameraUpscalerMain;

// Render scaling: picks the device tier once, fixes the frame rate, switches vertical sync off and keeps
// the one "UpresMain" buffer on the UI 3D camera, which blits the main camera's reduced picture onto the
// screen and then writes depth only before the UI draws.
class CameraUpscaler : public QuorvEngine::Component
{
    QUORV_TYPE(CameraUpscaler, QuorvEngine::Component)

public:
    enum class eDevicePerformanceSpec : int32_t
    {
        kHigh = 0,
        kLow = 1,
    };

    static inline QuorvEngine::Ref<QuorvEngine::CommandBuffer> s_upscaleCommandBuffer;
    static inline int32_t s_downResWidth = 768;
    static inline int32_t s_downResHeight = 432;
    // Set for the run once the aspect-ratio clipping wakes: the main camera then draws to the screen.
    static inline bool s_disableClipping = false;

    static eDevicePerformanceSpec GetDevicePerformanceSpec();
    static void SetGraphicsSpec(eDevicePerformanceSpec spec);
    static void RebuildCommandBuffer(CameraUpscalerMain* cameraUpscalerMain);
    static void ResetForTests();

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }
};
