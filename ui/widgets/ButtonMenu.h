#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "foundation/util/CTimer.h"
#include "ui/widgets/WidgetInput.h"

class ButtonTweener;

namespace QuorvEngine {
class Transform;
class UITable;
}  // namespace QuorvEngine

// A list of buttons laid out by a table, walked as a menu: one current button, moved by the menu
// navigation inputs with a repeat delay, made current by hover and touch and chosen by the
// menu-select input. The ends wrap, or hand the move on through the nav-off callbacks.
class ButtonMenu : public QuorvEngine::Component
{
    QUORV_TYPE(ButtonMenu, QuorvEngine::Component)

public:
    enum class eMenuDirection : int32_t
    {
        kVertical = 0,
        kHorizontal = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(eMenuDirection)

    static constexpr float c_delayTime = 0.5f;
    // The smallest cross-axis value a direction must beat, so a resting stick decides nothing.
    static constexpr float c_minAxis = 0.1f;

    eMenuDirection m_allowedDir = eMenuDirection::kVertical;
    bool m_wraps = true;
    bool m_keepSelected = false;
    bool m_inverse = false;
    bool m_acceptSubmit = true;
    std::vector<QuorvEngine::Ref<ButtonTweener>> m_buttons;
    bool m_resetOnEnable = true;
    QuorvEngine::Ref<QuorvEngine::UITable> m_table;
    std::function<void()> m_navOffTopCB;
    std::function<void()> m_navOffBottomCB;
    bool m_firstReposition = true;
    int32_t m_currentButton = -1;
    CTimer m_moveTimer;
    bool m_acceptingInput = true;
    // The frame input was last handed back to the menu, whose submit press belongs to what handed it.
    int32_t m_inputReturnedFrame = -1;
    // This frame's up, right, down and left.
    float m_dirs[4] = {};

    int32_t SelectedButtonIndex() const { return m_currentButton; }
    // None for no current button or an index out of range.
    ButtonTweener* SelectedButton() const;
    void SetSelectedButton(ButtonTweener* button);
    void SetCurrentToFirst();
    void ResetMenu();
    void RefreshButtons();
    // Lays the table out with every child at scale one, so a highlighted button never widens it.
    void RepositionTable();
    void PostLanguageChanged() { RepositionTable(); }
    void UpdateAcceptingInput(bool accepting);
    void SelectCurrent();
    virtual void MoveUp();
    virtual void MoveDown();
    // Appends when index is below 0, else inserts at index.
    void AddButton(ButtonTweener* button, int32_t index);
    void RemoveButton(ButtonTweener* button, bool unhighlight);
    void ClearButtons();
    // The touch and hover callback of the menu's buttons.
    virtual void SelectorCallback(bool enter, ButtonTweener* button);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    int32_t IndexOf(const ButtonTweener* button) const;
    bool IsActiveAt(int32_t index) const;
    // Steps from the current button towards the previous (-1) or next (+1) active one.
    void Move(int32_t step);
    void PlayHoverCue() const;
    void Attach(ButtonTweener* button);

    // Keys reach the menu only while its window takes input, whether or not the screen passes the flag on.
    WidgetInput::WindowGate m_windowGate;
    std::vector<QuorvEngine::Transform*> m_tempChildren;
    std::vector<QuorvEngine::Vector3> m_storedTempScales;
};
