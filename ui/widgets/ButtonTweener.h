#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Value.h"
#include "engine/ui/EventDelegate.h"
#include "ui/input/eGameInput.h"
#include "ui/widgets/WidgetInput.h"

class ButtonMenu;
class CTweenResetter;
class OmbrelUiLabel;

namespace QuorvEngine {
class BoxCollider;
class BoxCollider2D;
class Collider;
class UISprite;
class UIWidget;
}  // namespace QuorvEngine

// The base of every selectable button: a highlighted state reached by hover, touch, the pointer
// selector or a menu; a collider that grows while highlighted; a click delegate; the select cue and a
// short vibration when chosen; an optional game-input shortcut with its glyph under the Controller
// scheme; and a select-scale and pulse-scale tween pair.
class ButtonTweener : public QuorvEngine::Component
{
    QUORV_TYPE(ButtonTweener, QuorvEngine::Component)

public:
    using MenuCallback = std::function<void(bool, ButtonTweener*)>;
    using HighlightCallback = std::function<void(bool selected, bool fromMouse)>;

    static constexpr float m_defaultColliderPaddingX = 50.0f;
    static constexpr float m_defaultColliderPaddingY = 25.0f;
    static constexpr float c_colliderExtra = 10.0f;
    static constexpr float c_selectTweenDuration = 0.25f;
    static constexpr int64_t c_vibrateMilliseconds = 25;

    QuorvEngine::Ref<OmbrelUiLabel> m_label;
    QuorvEngine::Ref<CTweenResetter> m_pulseTween;
    QuorvEngine::Ref<CTweenResetter> m_selectTween;
    QuorvEngine::EventDelegate m_callback;
    eGameInput m_button = eGameInput::kNone;
    bool m_checkMouse = false;
    bool m_checkButtons = true;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_controllerBtn;
    bool m_updateSprite = true;
    bool m_resizeSprite = false;
    bool m_hideOnPC = false;
    bool m_resizeCollider = true;
    QuorvEngine::Vector2 m_colliderPadding;
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_colliderSizeWidget;
    // A mark the layout shows exactly while the button is selected, for a row whose class draws no
    // highlight of its own (a setting's picker, a slider); none leaves the look to the class.
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_selectionMark;
    MenuCallback m_hoverCallback;
    MenuCallback m_mobileTouchCallback;
    HighlightCallback m_highlightCallback;
    bool m_selected = false;
    // The owning menu, set by the menu.
    ButtonMenu* m_menu = nullptr;
    bool m_initialized = false;
    QuorvEngine::Ref<QuorvEngine::BoxCollider> m_collider;
    QuorvEngine::Ref<QuorvEngine::BoxCollider2D> m_trigger;
    bool m_shouldShow = true;
    QuorvEngine::Vector3 m_colliderSize;
    QuorvEngine::Vector3 m_highlightColliderSize;
    bool m_acceptingInput = true;
    bool m_useTweens = true;
    bool m_tweenValuesOverridden = false;
    float m_selectTweenTo = 1.1f;
    float m_pulseTweenTo = 1.2f;
    float m_pulseTweenDuration = 0.5f;

    bool Selected() const { return m_selected; }
    bool AcceptingInput() const { return m_acceptingInput; }
    void SetAcceptingInput(bool accepting);
    // Enabled, on an active entity and accepting input.
    bool Active() const;

    virtual bool UseTweens() const { return false; }
    virtual void SetUseTweens(bool use) { m_useTweens = use; }
    virtual float SelectTweenTo() const { return m_selectTweenTo; }
    virtual void SetSelectTweenTo(float value);
    virtual float PulseTweenTo() const { return m_pulseTweenTo; }
    virtual void SetPulseTweenTo(float value);
    virtual float PulseTweenDuration() const { return m_pulseTweenDuration; }
    virtual void SetPulseTweenDuration(float value);

    // Once: the tweens, the label and the colliders.
    virtual void Init();
    virtual void UpdateTweenValues();
    virtual void Highlight(bool select, bool immediate, bool fromMouse);
    // The select tween finished: the pulse starts while selected.
    virtual void ResizeFinished();
    virtual void Chosen();
    // A press of the key that a party above the button took first (the window manager's back key on
    // the button's modal window): when the button's own input is bound to the key and it would have
    // answered the press, it answers it now. True when it did.
    bool AnswerTakenKey(int32_t keyCode);
    virtual void OnHover(bool isOver);
    virtual void OnClick();
    // Sizes and centres the collider on the size widget.
    virtual void ResizeCollider();
    virtual void Clear();
    virtual void ResetTweens();
    virtual void SetVisible(bool visible);
    virtual void SetControlType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(QuorvEngine::Collider* other) override;
    void OnTriggerStay2D(QuorvEngine::Collider* other) override;
    void OnTriggerExit2D(QuorvEngine::Collider* other) override;

private:
    friend class RemoteButtonTweener;
    // The shortcut key acts only while the button's window takes input.
    WidgetInput::WindowGate m_windowGate;
    void HoverMessage(const QuorvEngine::Value& isOver) { OnHover(isOver.AsBool()); }
    void EnableColliders();
    void ShowSelectionMark();
    // A scale tween with its wrapper added to the entity.
    CTweenResetter* AddScaleTween(float duration, float from, float to, bool pingPong);
};

// Hands its pointer notices on to another button.
class RemoteButtonTweener : public QuorvEngine::Component
{
    QUORV_TYPE(RemoteButtonTweener, QuorvEngine::Component)

public:
    QuorvEngine::Ref<ButtonTweener> m_remoteTarget;

    void OnHover(const QuorvEngine::Value& isOver);
    void OnClick();

protected:
    bool TakesFrameSteps() const override { return false; }
    void OnTriggerEnter2D(QuorvEngine::Collider* other) override;
    void OnTriggerStay2D(QuorvEngine::Collider* other) override;
    void OnTriggerExit2D(QuorvEngine::Collider* other) override;
};

// A pointer-following trigger that highlights the button it overlaps and chooses it with the
// menu-select input.
class ButtonSelector : public QuorvEngine::Component
{
    QUORV_TYPE(ButtonSelector, QuorvEngine::Component)

public:
    QuorvEngine::Ref<ButtonTweener> m_button;
    // Nothing in the game sets it.
    ButtonTweener::MenuCallback m_menuCallback;

    void SelectCurrent();
    void ControllerModePC(bool state);

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(QuorvEngine::Collider* other) override;
    void OnTriggerExit2D(QuorvEngine::Collider* other) override;
};
