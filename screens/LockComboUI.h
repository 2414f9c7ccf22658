#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "ui/widgets/ButtonTweener.h"

namespace QuorvEngine {
class Collider;
}

class OmbrelUiLabel;

// One digit wheel of the combination lock: a selectable button with an up and a down arrow and the
// digit between them. A tap on the wheel turns it by whichever arrow the pointer is over.
class LockComboUI : public ButtonTweener
{
    QUORV_TYPE(LockComboUI, ButtonTweener)

public:
    QuorvEngine::Ref<QuorvEngine::Collider> m_upButton;
    QuorvEngine::Ref<QuorvEngine::Collider> m_downButton;
    QuorvEngine::Ref<OmbrelUiLabel> m_numberLabel;

    int32_t CurrentNumber() const { return m_currentNumber; }
    // Sets the digit and its text without a cue.
    void SetNumber(int32_t num);
    // One step round the wheel (9 follows 0 downwards, 0 follows 9 upwards), with the select cue.
    void UpPressed();
    void DownPressed();

    void Clear() override;
    void OnClick() override;

private:
    void ShowNumber();
    void SwitchOwnColliders(bool on);

    int32_t m_currentNumber = 0;
};
