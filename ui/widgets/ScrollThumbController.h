#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Value.h"
#include "engine/ui/UIScrollBar.h"

// Drags a scroll bar's thumb with the pointer while the interact input is held. The component sits on
// the thumb.
class ScrollThumbController : public QuorvEngine::Component
{
    QUORV_TYPE(ScrollThumbController, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::UIScrollBar> m_scrollBar;
    float m_vertOffset = 0.0f;
    // The pointer is on the thumb, or the drag started there.
    bool m_ready = false;

    void OnHover(bool isOver);

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(QuorvEngine::Collider* other) override;
    void OnTriggerStay2D(QuorvEngine::Collider* other) override;
    void OnTriggerExit2D(QuorvEngine::Collider* other) override;

private:
    void HoverMessage(const QuorvEngine::Value& isOver) { OnHover(isOver.AsBool()); }
    // Leaving the thumb drops the readiness only while the drag is not held.
    void Leave();
};
