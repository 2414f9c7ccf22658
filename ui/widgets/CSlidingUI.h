#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "ui/widgets/CDragDropUI.h"

// A panel that slides or jumps on and off the screen. The slide distances are the local scale of
// m_sliderDistance: x for left and right, y for up and down.
class CSlidingUI : public QuorvEngine::Component
{
    QUORV_TYPE(CSlidingUI, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Transform> m_sliderDistance;
    float m_slideSpeed = 100.0f;
    eUIDirection m_offScreenDir = eUIDirection::kDown;
    bool m_showing = true;
    // Called with the panel's entity when a slide or jump ends.
    std::function<void(QuorvEngine::Entity*)> m_callback;
    bool m_sliding = false;
    float m_xDistanceRemaining = 0.0f;
    float m_yDistanceRemaining = 0.0f;
    float m_currentSpeed = 0.0f;

    void SlidePanel(eUIDirection direction);
    void ToggleHideShow();
    void ToggleHideShow(bool show);
    // Button hook: ToggleHideShow without argument.
    void OnHideShowClicked() { ToggleHideShow(); }
    void JumpPanel(bool show);
    void JumpPanel(eUIDirection direction);
    // Moves at once by what a running slide still had to go plus the distances.
    void JumpPanel(float x, float y);

protected:
    void Update() override;

private:
    QuorvEngine::Vector3 Distances() const;
    void Finished();
};
