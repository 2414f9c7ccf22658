#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// Narrows the story cameras' field of view for a surround display and shows the frame around it.
class CameraSurroundView : public QuorvEngine::Component
{
    QUORV_TYPE(CameraSurroundView, QuorvEngine::Component)

public:
    static inline QuorvEngine::Ref<CameraSurroundView> s_instance;

    static void SetCameraSurroundViewMode(bool enabled);

    QuorvEngine::Ref<QuorvEngine::Entity> surroundViewBox;
    float surroundViewFOVPercent = 0.8f;

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }
};
