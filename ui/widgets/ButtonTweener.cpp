/*
 * Runs a single button: its highlight, its collider and the action behind it. The ways of pressing
 * it, such as its own key, a click, its menu or a ButtonSelector, meet in Chosen, which runs the
 * callback; hover, menu and trigger overlap meet in Highlight, which drives a select tween
 * followed by a pulse. Both depend on m_acceptingInput, m_selected and the set-up done once by
 * Init. RemoteButtonTweener forwards its events to another button, and ButtonSelector is a
 * pointer-following trigger that highlights the button it touches.
 */
#include "ui/widgets/ButtonTweener.h"

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/AndroidVibration.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CFollowMouse.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/widgets/WidgetInput.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(ButtonTweener, "ButtonTweener", Component)
{
    type.Field("m_label", &ButtonTweener::m_label);
    type.Field("m_pulseTween", &ButtonTweener::m_pulseTween);
    type.Field("m_selectTween", &ButtonTweener::m_selectTween);
    type.Field("m_callback", &ButtonTweener::m_callback);
    type.Field("m_button", &ButtonTweener::m_button);
    type.Field("m_checkMouse", &ButtonTweener::m_checkMouse);
    type.Field("m_checkButtons", &ButtonTweener::m_checkButtons);
    type.Field("m_controllerBtn", &ButtonTweener::m_controllerBtn);
    type.Field("m_updateSprite", &ButtonTweener::m_updateSprite);
    type.Field("m_resizeSprite", &ButtonTweener::m_resizeSprite);
    type.Field("m_hideOnPC", &ButtonTweener::m_hideOnPC);
    type.Field("m_resizeCollider", &ButtonTweener::m_resizeCollider);
    type.Field("m_colliderPadding", &ButtonTweener::m_colliderPadding);
    type.Field("m_colliderSizeWidget", &ButtonTweener::m_colliderSizeWidget);
    type.Field("m_selectionMark", &ButtonTweener::m_selectionMark);
    type.Field("m_selectTweenTo", &ButtonTweener::m_selectTweenTo);
    type.Field("m_pulseTweenTo", &ButtonTweener::m_pulseTweenTo);
    type.Field("m_pulseTweenDuration", &ButtonTweener::m_pulseTweenDuration);
    type.Message("OnHover", &ButtonTweener::HoverMessage);
    type.Message("OnClick", &ButtonTweener::OnClick);
    // The select tween's finish calls it by name: a named record is copied (a finish list runs each
    // record through a copy) without the heap, where a bound function holding the button would not.
    type.Message("ResizeFinished", &ButtonTweener::ResizeFinished);
}

QUORV_REGISTER_TYPE(RemoteButtonTweener, "RemoteButtonTweener", Component)
{
    type.Field("m_remoteTarget", &RemoteButtonTweener::m_remoteTarget);
    type.Message("OnHover", &RemoteButtonTweener::OnHover);
    type.Message("OnClick", &RemoteButtonTweener::OnClick);
}

QUORV_REGISTER_TYPE(ButtonSelector, "ButtonSelector", Component) {}

namespace {

// Gives null both for an empty wrapper and for a wrapper without a tween.
UITweener* TweenOf(const Ref<CTweenResetter>& wrapper) { return wrapper ? wrapper->m_tween.get() : nullptr; }

void Disable(UITweener* tween)
{
    if (tween != nullptr)
        tween->SetEnabled(false);
}

bool InputDown(eGameInput input, bool checkJoysticks, bool checkMouse, bool checkKeys)
{
    return WidgetInput::InputState(input, checkJoysticks, checkMouse, checkKeys) == eInputState::kDown;
}

}  // namespace

// ----------------------------------------------------------------------------------- properties

bool ButtonTweener::Active() const { return enabled() && entity()->activeInHierarchy() && m_acceptingInput; }

void ButtonTweener::SetAcceptingInput(bool accepting)
{
    m_acceptingInput = accepting;
    // A disabled button keeps its colliders off even when input is accepted; OnEnable brings them
    // back through EnableColliders.
    const bool on = accepting && enabled();
    if (BoxCollider* collider = m_collider.get())
    {
        collider->SetEnabled(on);
        collider->SetSize(m_colliderSize);
    }
    if (BoxCollider2D* trigger = m_trigger.get())
        trigger->SetEnabled(on);
    // The selection is dropped in both directions, also when input returns, and the highlight
    // callback does not run. An owner that wants the button highlighted calls Highlight
    // afterwards, as ButtonMenu::UpdateAcceptingInput does.
    m_selected = false;
    if (!accepting)
        ResetTweens();
}

void ButtonTweener::SetSelectTweenTo(float value)
{
    m_selectTweenTo = value;
    // One flag covers all three values: after any of these setters, the select size, pulse size
    // and pulse duration are all taken from their fields. ButtonMenu::Awake therefore sets the
    // three together.
    m_tweenValuesOverridden = true;
    UpdateTweenValues();
}

void ButtonTweener::SetPulseTweenTo(float value)
{
    m_pulseTweenTo = value;
    m_tweenValuesOverridden = true;
    UpdateTweenValues();
}

void ButtonTweener::SetPulseTweenDuration(float value)
{
    m_pulseTweenDuration = value;
    m_tweenValuesOverridden = true;
    UpdateTweenValues();
}

// --------------------------------------------------------------------------------- set-up

CTweenResetter* ButtonTweener::AddScaleTween(float duration, float from, float to, bool pingPong)
{
    TweenScale* tween = entity()->AddComponent<TweenScale>();
    tween->SetDuration(duration);
    // The scale is uniform: a from of 1.0 gives (1, 1, 1).
    tween->from = Vector3::one * from;
    tween->to = Vector3::one * to;
    if (pingPong)
        tween->style = UITweener::Style::PingPong;
    CTweenResetter* wrapper = entity()->AddComponent<CTweenResetter>();
    wrapper->m_tween = tween;
    wrapper->SetEnabled(true);
    return wrapper;
}

void ButtonTweener::Awake() { Init(); }

void ButtonTweener::Init()
{
    // Highlight, Clear and ResetTweens call this too, so a button that is used before its own
    // Awake still has its tweens and colliders. Later calls do nothing.
    if (m_initialized)
        return;
    // Set before the work starts, because ResetTweens at the end can call Init again.
    m_initialized = true;
    // Tweens already assigned are kept; only missing ones are made. The pulse starts at the size
    // where the select tween ends.
    if (!m_selectTween)
        m_selectTween = AddScaleTween(c_selectTweenDuration, 1.0f, SelectTweenTo(), false);
    if (!m_pulseTween)
        m_pulseTween = AddScaleTween(PulseTweenDuration(), SelectTweenTo(), PulseTweenTo(), true);
    if (!m_label)
        m_label = entity()->GetComponentInChildren<OmbrelUiLabel>(true);
    m_collider = entity()->GetComponent<BoxCollider>();
    m_trigger = entity()->GetComponent<BoxCollider2D>();
    if (OmbrelUiLabel* label = m_label.get())
    {
        // A labelled button with no collider of either kind gets one, sized by the label.
        if (!m_trigger && !m_collider)
        {
            m_collider = entity()->AddComponent<BoxCollider>();
            label->autoResizeBoxCollider = true;
            label->ResizeCollider();
        }
        if (m_resizeCollider && !m_colliderSizeWidget)
        {
            m_colliderSizeWidget = label;
            // From here this button sizes the collider from the widget, so the label must stop
            // doing it or the two would overwrite each other.
            label->autoResizeBoxCollider = false;
        }
    }
    if (UIWidget* sizeWidget = m_colliderSizeWidget.get(); m_resizeCollider && sizeWidget != nullptr)
    {
        // Later size changes come through the subscription; the direct call below covers the size
        // the widget has now.
        sizeWidget->onDimensionsChanged.SubscribeOnce(this, &ButtonTweener::ResizeCollider);
        ResizeCollider();
    }
    else if (BoxCollider* collider = m_collider.get())
    {
        // With no widget to measure, the collider's present size becomes the normal size, and the
        // highlighted size is derived from it.
        m_colliderSize = collider->size();
        m_highlightColliderSize = m_colliderSize + Vector3(c_colliderExtra, c_colliderExtra, 0.0f);
    }
    // This is the link from select to pulse: ResizeFinished starts the pulse once growing has
    // ended.
    if (UITweener* select = TweenOf(m_selectTween))
        select->onFinished.emplace_back(this, "ResizeFinished");
    // The wrappers go off with their tweens: a wrapper left on would restart its tween every time the
    // button is shown again, and every button would pulse as if it were the selected one.
    for (const Ref<CTweenResetter>& wrapper : {m_selectTween, m_pulseTween})
        if (CTweenResetter* resetter = wrapper.get())
            resetter->EnableTween(false);
    m_selected = false;
    ShowSelectionMark();
    ResetTweens();
}

void ButtonTweener::ShowSelectionMark()
{
    if (UIWidget* mark = m_selectionMark.get())
        mark->entity()->SetActive(m_selected);
}

void ButtonTweener::UpdateTweenValues()
{
    const float selectTo = m_tweenValuesOverridden ? m_selectTweenTo : SelectTweenTo();
    const float pulseTo = m_tweenValuesOverridden ? m_pulseTweenTo : PulseTweenTo();
    const float pulseDuration = m_tweenValuesOverridden ? m_pulseTweenDuration : PulseTweenDuration();
    // An assigned tween that does not scale fails the cast and keeps its own values.
    if (auto* select = dynamic_cast<TweenScale*>(TweenOf(m_selectTween)))
    {
        select->SetDuration(c_selectTweenDuration);
        select->from = Vector3::one;
        select->to = Vector3::one * selectTo;
    }
    if (auto* pulse = dynamic_cast<TweenScale*>(TweenOf(m_pulseTween)))
    {
        pulse->SetDuration(pulseDuration);
        // The pulse begins at the select target, so there is no jump between the two. With a
        // select size of 1.05 and a pulse size of 1.1, the button grows from 1 to 1.05 and then
        // swings between 1.05 and 1.1.
        pulse->from = Vector3::one * selectTo;
        pulse->to = Vector3::one * pulseTo;
    }
}

void ButtonTweener::EnableColliders()
{
    // The same condition as in SetAcceptingInput, but without dropping the selection or the
    // tweens.
    const bool on = m_acceptingInput && enabled();
    if (BoxCollider* collider = m_collider.get())
        collider->SetEnabled(on);
    if (BoxCollider2D* trigger = m_trigger.get())
        trigger->SetEnabled(on);
}

void ButtonTweener::OnEnable()
{
    m_windowGate.Forget();
    Init();
    EnableColliders();
}

void ButtonTweener::OnDisable() { Clear(); }

// --------------------------------------------------------------------------------- behaviour

void ButtonTweener::Update()
{
    // A button in a menu never reads its own key; the menu reads the select input and calls Chosen
    // on the current button. A button without an input or a callback has nothing to do here.
    if (!m_acceptingInput || m_menu != nullptr || m_button == eGameInput::kNone || !m_callback.hasMethod() || !m_windowGate.Open(*this))
        return;
    // A press another party acted on earlier this frame (the menu entry that opened this button's
    // popup) is not this button's to act on as well.
    if (InputDown(m_button, m_checkButtons, m_checkMouse, m_checkButtons) && !WidgetInput::InputTaken(m_button))
    {
        // Whoever reads the same key later this frame must not act on the press too.
        WidgetInput::TakeInput(m_button);
        Chosen();
    }
}

bool ButtonTweener::AnswerTakenKey(int32_t keyCode)
{
    // The conditions of Update, for a key code handed in by the caller. Active() adds the enabled
    // and hierarchy tests, since this can be called on a button that is switched off. True means
    // that Chosen has run.
    if (!Active() || m_menu != nullptr || m_button == eGameInput::kNone || !m_checkButtons || !m_callback.hasMethod() ||
        !m_windowGate.Open(*this) || !WidgetInput::BindsKey(m_button, keyCode))
        return false;
    Chosen();
    return true;
}

void ButtonTweener::Highlight(bool select, bool immediate, bool fromMouse)
{
    Init();
    const bool wasSelected = m_selected;
    // A disabled button cannot become selected, so a request to select it ends as not selected.
    m_selected = select && enabled();
    // Tweens start on a change alone: repeating the same state does not restart the animation,
    // though the collider size, mark and callback below are still handled.
    if (UseTweens() && wasSelected != m_selected)
    {
        UITweener* selectTween = TweenOf(m_selectTween);
        UITweener* pulse = TweenOf(m_pulseTween);
        if (m_selected)
        {
            if (immediate && selectTween != nullptr)
            {
                // The immediate form jumps to the full size and switches the tween off. The pulse
                // is started right here, without waiting for ResizeFinished.
                selectTween->Sample(1.0f, true);
                selectTween->SetEnabled(false);
                CTweenResetter::Reset(pulse, true, true);
            }
            else if (selectTween != nullptr)
            {
                selectTween->PlayForward();
            }
        }
        else
        {
            // Both tweens scale the same entity, so the pulse has to stop before the select tween
            // takes the button back to its normal size.
            CTweenResetter::Reset(pulse, true, false);
            if (immediate && selectTween != nullptr)
            {
                selectTween->Sample(0.0f, true);
                selectTween->SetEnabled(false);
            }
            else if (selectTween != nullptr)
            {
                selectTween->PlayReverse();
            }
        }
    }
    if (BoxCollider* collider = m_collider.get())
        collider->SetSize(m_selected ? m_highlightColliderSize : m_colliderSize);
    ShowSelectionMark();
    // Passes the resulting state, not the requested one, and runs on repeated calls as well.
    if (m_highlightCallback)
        m_highlightCallback(m_selected, fromMouse);
}

void ButtonTweener::ResizeFinished()
{
    // The select tween also finishes after shrinking, hence the direction test. The m_selected
    // test covers a selection dropped while the button was still growing.
    const UITweener* select = TweenOf(m_selectTween);
    if (select != nullptr && select->direction() == UITweener::Direction::Forward && m_selected)
        CTweenResetter::Reset(TweenOf(m_pulseTween), true, true);
}

void ButtonTweener::Chosen()
{
    if (m_acceptingInput)
    {
        // A button on its own stops its animation when pressed; one in a menu stays highlighted,
        // because the menu decides when that ends.
        if (UseTweens() && m_menu == nullptr)
        {
            Disable(TweenOf(m_selectTween));
            Disable(TweenOf(m_pulseTween));
        }
        // The touch callback may destroy this button, so the action runs only if the reference
        // still holds. The action may destroy it too, which is why the code after it reads none of
        // the button's fields.
        Ref<ButtonTweener> self(this);
        if (m_mobileTouchCallback)
            m_mobileTouchCallback(true, this);
        if (self)
            m_callback.Execute();
    }
    // The cue and the buzz answer the touch even when the button refuses it.
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->Play(BrimorUI::GetCurrentSelectSound(), 0, -1.0f, false);
    if (BrimorSettingsManager::ControlSettingsManager::GetVibration() > 0)
        AndroidVibration::Vibrate(c_vibrateMilliseconds);
}

void ButtonTweener::OnHover(bool isOver)
{
    // In a menu, the hover callback below reaches SelectorCallback, which also takes the highlight
    // off the previous button. Highlighting here as well would get ahead of the menu's index.
    if (m_menu == nullptr)
        Highlight(isOver, false, true);
    if (m_hoverCallback)
        m_hoverCallback(isOver, this);
}

void ButtonTweener::OnClick() { Chosen(); }

void ButtonTweener::OnTriggerEnter2D(Collider* other)
{
    if (other != nullptr && other->entity()->activeInHierarchy())
        Highlight(true, false, true);
}

void ButtonTweener::OnTriggerStay2D(Collider* other)
{
    // Brings the highlight back when the selection was dropped while the pointer stayed on the
    // button, for example by SetAcceptingInput. The m_selected test keeps this from repeating on
    // each step.
    if (!m_selected && other != nullptr && other->entity()->activeInHierarchy())
        Highlight(true, false, true);
}

void ButtonTweener::OnTriggerExit2D(Collider* /*other*/) { Highlight(false, false, true); }

void ButtonTweener::ResizeCollider()
{
    UIWidget* sizeWidget = m_colliderSizeWidget.get();
    BoxCollider* collider = m_collider.get();
    if (!m_resizeCollider || sizeWidget == nullptr || collider == nullptr)
        return;
    const UIWidget* measured = sizeWidget;
    // When the label shows its text through a localized label, that one has the real extent and is
    // measured in its place.
    if (OmbrelUiLabel* label = m_label.get(); label != nullptr && sizeWidget == label && label->LocalizedLabel() != nullptr)
        measured = label->LocalizedLabel();
    float x = 0.0f;
    float y = 0.0f;
    // The collider's centre is given in this entity's space, so a widget on another entity adds
    // its local position; a widget on the same entity starts from zero.
    if (sizeWidget->entity() != entity())
    {
        const Vector3 local = sizeWidget->transform()->localPosition();
        x = local.x;
        y = local.y;
    }
    const float w = static_cast<float>(measured->width());
    const float h = static_cast<float>(measured->height());
    // To the middle of the widget, from where its pivot puts its position.
    const Vector2 pivot = measured->pivotOffset();
    // For a width of 200, a pivot at 0 moves the centre by +100, a pivot at 0.5 leaves it and a
    // pivot at 1 moves it by -100.
    x += (0.5f - pivot.x) * w;
    y += (0.5f - pivot.y) * h;
    collider->SetCenter(Vector3(x, y, 0.0f));
    // Both sizes are stored, since Highlight, Clear and SetAcceptingInput set the collider from
    // them later.
    m_colliderSize = Vector3(w + m_colliderPadding.x + m_defaultColliderPaddingX, h + m_colliderPadding.y + m_defaultColliderPaddingY, 0.0f);
    m_highlightColliderSize = m_colliderSize + Vector3(c_colliderExtra, c_colliderExtra, 0.0f);
    // The widget can change size while the button is selected, so the size for the present state
    // is applied.
    collider->SetSize(m_selected ? m_highlightColliderSize : m_colliderSize);
}

void ButtonTweener::Clear()
{
    // OnDisable leads here and may come before any other set-up.
    Init();
    // Cleared directly and not through Highlight, so nothing is animated and the highlight
    // callback does not run.
    m_selected = false;
    ShowSelectionMark();
    ResetTweens();
    if (BoxCollider* collider = m_collider.get())
    {
        collider->SetEnabled(false);
        collider->SetSize(m_colliderSize);
    }
    if (BoxCollider2D* trigger = m_trigger.get())
        trigger->SetEnabled(false);
}

void ButtonTweener::ResetTweens()
{
    if (!m_pulseTween)
        Init();
    if (!UseTweens())
        return;
    CTweenResetter::Reset(TweenOf(m_pulseTween), true, false);
    CTweenResetter::Reset(TweenOf(m_selectTween), true, false);
}

void ButtonTweener::SetVisible(bool visible)
{
    // The wish is stored apart from the result: with m_hideOnPC set and no controller in use,
    // SetVisible(true) leaves the entity off, and a later SetControlType under the controller
    // scheme shows it.
    m_shouldShow = visible;
    SetControlType();
}

void ButtonTweener::SetControlType()
{
    const bool controller = BrimorUI::CurrentScheme() == UICamera::ControlScheme::Controller;
    entity()->SetActive(m_shouldShow && (!m_hideOnPC || controller));
    UISprite* glyph = m_controllerBtn.get();
    if (glyph == nullptr)
        return;
    if (!controller)
    {
        // The glyph is hidden by its alpha and its entity stays active, so switching back to a
        // controller just restores the alpha.
        glyph->SetAlpha(0.0f);
        return;
    }
    glyph->SetAlpha(1.0f);
    // With m_updateSprite off, the glyph keeps the sprite it already has.
    if (m_button != eGameInput::kNone && m_updateSprite)
        BrimorUI::SetSprite(glyph, m_button, m_resizeSprite);
}

// ------------------------------------------------------------------------------- remote button

void RemoteButtonTweener::OnHover(const Value& isOver)
{
    // An unset or vanished target makes this event do nothing, and the same goes for the other
    // forwarders below.
    if (ButtonTweener* target = m_remoteTarget.get())
        target->OnHover(isOver.AsBool());
}

void RemoteButtonTweener::OnClick()
{
    if (ButtonTweener* target = m_remoteTarget.get())
        target->OnClick();
}

void RemoteButtonTweener::OnTriggerEnter2D(Collider* other)
{
    // The collider that touched this entity is passed along unchanged, so the target tests its
    // active state itself.
    if (ButtonTweener* target = m_remoteTarget.get())
        target->OnTriggerEnter2D(other);
}

void RemoteButtonTweener::OnTriggerStay2D(Collider* other)
{
    if (ButtonTweener* target = m_remoteTarget.get())
        target->OnTriggerStay2D(other);
}

void RemoteButtonTweener::OnTriggerExit2D(Collider* other)
{
    if (ButtonTweener* target = m_remoteTarget.get())
        target->OnTriggerExit2D(other);
}

// ------------------------------------------------------------------------------------ selector

void ButtonSelector::Awake()
{
    Entity* self = entity();
    // Each component is added only when missing, so one that is already there keeps its own
    // settings. A new trigger takes the widget's size if there is a widget.
    if (self->GetComponent<BoxCollider2D>() == nullptr)
    {
        BoxCollider2D* trigger = self->AddComponent<BoxCollider2D>();
        trigger->SetIsTrigger(true);
        if (UIWidget* widget = self->GetComponent<UIWidget>())
            trigger->SetSize(Vector2(static_cast<float>(widget->width()), static_cast<float>(widget->height())));
    }
    // Kinematic, because CFollowMouse places the entity and the physics must not move it.
    if (self->GetComponent<Rigidbody2D>() == nullptr)
        self->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
    if (self->GetComponent<CFollowMouse>() == nullptr)
        self->AddComponent<CFollowMouse>()->m_relative = false;
}

void ButtonSelector::Update()
{
    if (InputDown(eGameInput::kMenuSelect, true, true, true))
        SelectCurrent();
}

void ButtonSelector::SelectCurrent()
{
    if (ButtonTweener* button = m_button.get())
        button->Chosen();
}

void ButtonSelector::OnTriggerEnter2D(Collider* other)
{
    if (other == nullptr || !other->entity()->activeInHierarchy())
        return;
    // A collider without a ButtonTweener on the same entity is ignored and leaves the earlier
    // choice in place.
    ButtonTweener* entered = other->entity()->GetComponent<ButtonTweener>();
    if (entered == nullptr)
        return;
    // The old button goes off before the new one goes on, so two overlapping buttons are not both
    // highlighted by this selector.
    if (ButtonTweener* previous = m_button.get())
        previous->Highlight(false, false, true);
    m_button = entered;
    entered->Highlight(true, false, true);
    if (m_menuCallback)
        m_menuCallback(true, entered);
}

void ButtonSelector::OnTriggerExit2D(Collider* other)
{
    ButtonTweener* button = m_button.get();
    // Only leaving the remembered button counts. If the selector reaches B while still over A, B
    // is remembered and the later exit from A changes nothing.
    if (button == nullptr || other == nullptr || other->entity() != button->entity())
        return;
    if (m_menuCallback)
        m_menuCallback(false, button);
    button->Highlight(false, false, true);
    m_button = nullptr;
}

void ButtonSelector::ControllerModePC(bool state)
{
    // The button is remembered while the selector is off, so switching it on again highlights the
    // same one unless an exit has cleared it.
    if (ButtonTweener* button = m_button.get())
        button->Highlight(state, false, true);
    entity()->SetActive(state);
}
