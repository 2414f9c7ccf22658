#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ButtonTweener;

namespace QuorvEngine {
class UITable;
}

// The corner strip of context buttons (back, select, options) that many windows show. It is shown
// only while its window accepts input and nobody asked it hidden.
class BottomRightButtons : public QuorvEngine::Component
{
    QUORV_TYPE(BottomRightButtons, QuorvEngine::Component)

public:
    std::vector<QuorvEngine::Ref<ButtonTweener>> m_buttons;
    QuorvEngine::Ref<QuorvEngine::UITable> m_table;
    bool m_acceptingInput = true;
    bool m_shouldShow = true;

    void SetControlType();
    bool ShouldShow() const { return m_shouldShow; }
    void SetShouldShow(bool show);
    void UpdateAcceptingInput(bool accepting);
    void Show();
    void Hide() { SetShouldShow(false); }
    // Indices outside the strip do nothing.
    void SetVisible(int32_t index, bool visible, bool reposition);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    void Reposition();
    void UpdateActive();
};
