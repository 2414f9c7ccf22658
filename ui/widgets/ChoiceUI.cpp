/*
 * Runs a menu of up to four choices, from the key press to the report that the choice is done. The
 * selection polls the four action directions and passes a press to the button in that slot, which
 * plays its chosen tweens and starts a wait on the window manager. The tween's finish event or
 * that wait, whichever comes first, ends the choice and calls back into the selection, which then
 * informs its owner. The selection also decides when key glyphs and the interact prompt are shown,
 * depending on the control scheme. A separate option row shows stored percentages and marks the
 * chosen answer.
 */
#include "ui/widgets/ChoiceUI.h"

#include <algorithm>
#include <cmath>

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISpriteAnimation.h"
#include "screens/UIJitter.h"
#include "ui/input/KeyBinding.h"
#include "ui/input/SpriteKeyboundSwapper.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_ENUM(eInteractMenu, "eInteractMenu")
{
    type.Add("kUp", eInteractMenu::kUp).Add("kRight", eInteractMenu::kRight).Add("kDown", eInteractMenu::kDown).Add("kLeft", eInteractMenu::kLeft);
}

QUORV_REGISTER_TYPE(ChoiceUI, "ChoiceUI", ButtonTweener)
{
    type.Field("m_controllerBtnAnim", &ChoiceUI::m_controllerBtnAnim);
    type.Field("m_jitter", &ChoiceUI::m_jitter);
    type.Field("m_joyButton", &ChoiceUI::m_joyButton);
    type.Field("m_chosenTween", &ChoiceUI::m_chosenTween);
    type.Field("m_fadeOutTween", &ChoiceUI::m_fadeOutTween);
    type.Field("m_disabledAlpha", &ChoiceUI::m_disabledAlpha);
    type.Field("m_underline", &ChoiceUI::m_underline);
    // The name must match the one Awake and HoldChosenTween write into the tween's finish records.
    type.Message("ChosenTweenFinished", &ChoiceUI::ChosenTweenFinished);
}

QUORV_REGISTER_TYPE(ChoiceSelectionUI, "ChoiceSelectionUI", Component)
{
    type.Field("m_choices", &ChoiceSelectionUI::m_choices);
    type.Field("m_mouse", &ChoiceSelectionUI::m_mouse);
    type.Field("m_mouseSprite", &ChoiceSelectionUI::m_mouseSprite);
    type.Field("m_selector", &ChoiceSelectionUI::m_selector);
    type.Field("m_reqMouseClick", &ChoiceSelectionUI::m_reqMouseClick);
}

QUORV_REGISTER_TYPE(ChoiceOptionUI, "ChoiceOptionUI", Component)
{
    type.Field("m_dash", &ChoiceOptionUI::m_dash);
    type.Field("m_choice", &ChoiceOptionUI::m_choice);
    type.Field("m_percent", &ChoiceOptionUI::m_percent);
    type.Field("m_chosen", &ChoiceOptionUI::m_chosen);
    type.Field("m_choiceValues", &ChoiceOptionUI::m_choiceValues);
    type.Field("m_tag", &ChoiceOptionUI::m_tag);
}

namespace {

// The first tween stands for its group when asking whether it plays or when it finishes. The
// result can be null even for a filled list, because the first reference may be empty.
UITweener* FirstTween(const Ref<CTweensResetter>& group)
{
    if (!group || group->m_tweens.empty())
        return nullptr;
    return group->m_tweens.front().get();
}

const InputManager* Input()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_inputManager.get() : nullptr;
}

bool MouseScheme() { return BrimorUI::CurrentScheme() == UICamera::ControlScheme::Mouse; }

bool InteractDownOrHeld()
{
    const InputManager* input = Input();
    if (input == nullptr)
        return false;
    const eInputState state = input->GetInputState(eGameInput::kInteract);
    return state == eInputState::kDown || state == eInputState::kHeld;
}

}  // namespace

// ------------------------------------------------------------------------------------ ChoiceUI

void ChoiceUI::Awake()
{
    ButtonTweener::Awake();
    if (CTweensResetter* chosen = m_chosenTween.get())
    {
        // Enabling the group component would start its tweens from its own OnEnable. It is kept
        // off here, and Chosen plays the tweens directly through ResetTweens.
        chosen->SetEnabled(false);
        if (UITweener* first = FirstTween(m_chosenTween))
            first->onFinished.emplace_back(this, "ChosenTweenFinished");
        // The fallback wait must cover the longest tween: with durations of 0.2 and 0.5, a smaller
        // m_tweenDuration is raised to 0.5.
        for (const Ref<UITweener>& tween : chosen->m_tweens)
            if (tween)
                m_tweenDuration = std::max(m_tweenDuration, tween->duration());
    }
    if (CTweenResetter* fade = m_fadeOutTween.get())
        fade->SetEnabled(false);
    EnableGlyphAnimation(false);
}

void ChoiceUI::OnDisable()
{
    // Rewinds and stops the tweens, so ChosenTweenPlaying does not go on blocking highlights and
    // presses when the button is shown again.
    if (CTweensResetter* chosen = m_chosenTween.get())
        chosen->ResetTweens(false);
    if (CTweenResetter* fade = m_fadeOutTween.get())
        fade->ResetTween(false);
    if (m_chosenTween && m_chosenTween->entity() != nullptr)
        m_chosenTween->entity()->transform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    ButtonTweener::Clear();
}

bool ChoiceUI::LabelEmpty() const { return !m_label || m_label->text().empty(); }

// The enabled flag of the first tween is the only sign of playing. Highlight and ButtonPressed
// both rely on it, so anything that switches that tween on also blocks them.
bool ChoiceUI::ChosenTweenPlaying() const
{
    const UITweener* first = FirstTween(m_chosenTween);
    return first != nullptr && first->enabled();
}

void ChoiceUI::SetGlyphAlpha(float alpha)
{
    if (UISprite* glyph = m_controllerBtn.get())
        glyph->SetAlpha(alpha);
}

void ChoiceUI::EnableGlyphAnimation(bool enable)
{
    if (UISpriteAnimation* animation = m_controllerBtnAnim.get())
        animation->SetEnabled(enable);
}

void ChoiceUI::EnableJitter(bool enable)
{
    if (UIJitter* jitter = m_jitter.get())
        jitter->SetEnabled(enable);
}

void ChoiceUI::Setup(const std::string& text, const std::string& key, const std::string& sheet, bool reqMouseClick, bool underlined)
{
    if (UISprite* underline = m_underline.get())
        underline->entity()->SetActive(underlined);
    Setup(text, key, sheet, reqMouseClick);
}

void ChoiceUI::Setup(const std::string& text, const std::string& key, const std::string& sheet, bool reqMouseClick)
{
    // Must come before SetControlType below, which picks the glyph's alpha from the enabled state.
    SetEnabled(true);
    m_isFullyCleared = false;
    if (OmbrelUiLabel* label = m_label.get())
    {
        // An equal text is not written again: a warm frame allocates nothing.
        if (label->text() != text)
            label->SetText(text);
        label->SetTextSheet(sheet);
        label->SetTextKey(key);
    }
    SetGlyphAlpha(1.0f);
    EnableGlyphAnimation(false);
    // Must be stored before ShowKey, which reads it to decide whether the glyph waits for the
    // interact input.
    m_reqMouseClick = reqMouseClick;
    ShowKey(true, true);
    Highlight(false, true, false);
    SetControlType();
    EnableJitter(true);
}

// Changes the glyph only under the mouse scheme; otherwise its active state is left alone. When
// checkMouse is set and the button needs a mouse click, showKey is ignored and the interact input
// decides: ShowKey(true, true) hides the glyph while interact is up, and ShowKey(false, true)
// still shows it while interact is held.
void ChoiceUI::ShowKey(bool showKey, bool checkMouse)
{
    if (!MouseScheme())
        return;
    bool show = showKey;
    if (checkMouse && m_reqMouseClick)
        show = InteractDownOrHeld();
    if (UISprite* glyph = m_controllerBtn.get())
        glyph->entity()->SetActive(show);
}

void ChoiceUI::Highlight(bool select, bool immediate, bool fromMouse)
{
    // A highlight change during the chosen animation is dropped, so that moving the pointer cannot
    // disturb it.
    if (ChosenTweenPlaying())
        return;
    ButtonTweener::Highlight(select, immediate, fromMouse);
    if (select)
        EnableJitter(false);
}

void ChoiceUI::ResizeFinished()
{
    ButtonTweener::ResizeFinished();
    const UITweener* select = m_selectTween ? m_selectTween->m_tween.get() : nullptr;
    // Jitter stays off while the select tween is still growing the button; it comes back once that
    // tween has stopped or runs in reverse.
    const bool growing = UseTweens() && select != nullptr && select->enabled() && select->direction() == UITweener::Direction::Forward;
    EnableJitter(enabled() && !growing);
}

void ChoiceUI::Chosen()
{
    // Choices are ignored while the main character's base animation is kBoundary.
    if (GameMaster* master = GameMaster::Instance())
        if (const CharController* character = master->mainCharacter(); character != nullptr && character->m_baseAnim == CharAnimSet::kBoundary)
            return;
    // Latches after the first pick, so a repeated call does not restart the tweens. ResetTweens
    // opens it again.
    if (m_picked)
        return;
    m_picked = true;
    ButtonTweener::Chosen();
    EnableJitter(false);
    if (CTweensResetter* chosen = m_chosenTween.get())
        chosen->ResetTweens(true);
    m_waitingForTween = true;
    // On the window manager, so that the wait runs on while this button's node is hidden.
    if (CWindowManager* windows = CWindowManager::Singleton())
    {
        // An earlier wait is stopped first, because m_tweeningCR can hold only one handle and the
        // old wait could no longer be stopped through it.
        if (m_tweeningCR)
            windows->StopCoroutine(m_tweeningCR);
        // The coroutine gets a Ref instead of a plain pointer, since the window manager can
        // outlive this button.
        m_tweeningCR = windows->StartCoroutine(CR_WaitForChosenTween(Ref<ChoiceUI>(this)));
    }
}

// Fallback that ends the choice when the tween's own event does not arrive. The button may be
// destroyed during any suspension, so self is tested again after each one.
Routine ChoiceUI::CR_WaitForChosenTween(Ref<ChoiceUI> self)
{
    co_await WaitForSeconds{self ? self->m_tweenDuration : 0.0f};
    if (!self || !self->m_waitingForTween)
        co_return;
    // Polls once a frame while the choice is held or one of the three windows is open. With no
    // window manager no window counts as open, and only the hold can delay the end.
    while (true)
    {
        CWindowManager* windows = CWindowManager::Singleton();
        if (!self->m_chosenHeld && (windows == nullptr ||
            !(windows->IsWindowOpen("PauseWindow") || windows->IsWindowOpen("JournalWindow") || windows->IsWindowOpen("TreasureMapWindow"))))
            break;
        co_await NextFrame{};
        if (!self)
            co_return;
    }
    if (!self)
        co_return;
    // The handle is dropped before the finish call; otherwise ChosenTweenFinished would find this
    // coroutine still running and stop it from inside itself.
    self->m_tweeningCR = {};
    // A button that is hidden at this moment gets no finish call from the wait.
    if (self->entity() != nullptr && self->entity()->activeInHierarchy())
        self->ChosenTweenFinished();
}

void ChoiceUI::ChosenTweenFinished()
{
    // Both the tween event and the wait can arrive here. The first one clears the flag and the
    // second returns, so the owner is told once per choice.
    if (!m_waitingForTween)
        return;
    m_waitingForTween = false;
    if (m_tweeningCR)
    {
        if (CWindowManager* windows = CWindowManager::Singleton(); windows != nullptr && windows->IsCoroutineRunning(m_tweeningCR))
            windows->StopCoroutine(m_tweeningCR);
        m_tweeningCR = {};
    }
    // Calls the base version directly, because this class's Highlight returns early while the
    // first chosen tween is still enabled.
    ButtonTweener::Highlight(false, true, false);
    EnableJitter(true);
    // Comes last, so the handler finds the wait already closed. It receives m_joyButton, which
    // tells the selection which slot finished.
    if (m_tweenFinished)
        m_tweenFinished(m_joyButton);
}

// Delays the end of a choice on both paths: the flag keeps the waiting coroutine looping, and
// removing the finish record silences the tween's event. Releasing the hold lets the coroutine
// finish at its next check.
void ChoiceUI::HoldChosenTween(bool hold)
{
    m_chosenHeld = hold;
    UITweener* first = FirstTween(m_chosenTween);
    if (first == nullptr)
        return;
    auto& records = first->onFinished;
    // Matches on target and method name, so records added by others on the same tween are kept.
    const auto ours = [this](const EventDelegate& record) { return record.target.get() == this && record.methodName == "ChosenTweenFinished"; };
    if (hold)
        records.erase(std::remove_if(records.begin(), records.end(), ours), records.end());
    else if (std::find_if(records.begin(), records.end(), ours) == records.end())
        records.emplace_back(this, "ChosenTweenFinished");
}

void ChoiceUI::FadeOut()
{
    EnableJitter(false);
    if (CTweenResetter* fade = m_fadeOutTween.get())
        fade->ResetTween(true);
}

void ChoiceUI::ResetTweens()
{
    // The pending wait is stopped before anything else, so it cannot end an old choice after the
    // button has been reset.
    if (m_tweeningCR)
    {
        if (CWindowManager* windows = CWindowManager::Singleton(); windows != nullptr && windows->IsCoroutineRunning(m_tweeningCR))
            windows->StopCoroutine(m_tweeningCR);
        m_tweeningCR = {};
    }
    m_picked = false;
    if (CTweensResetter* chosen = m_chosenTween.get())
    {
        chosen->ResetTweens(false);
        // The scale is put back by hand, so a tween cut off halfway does not leave the group's
        // node enlarged or shrunk.
        if (chosen->entity() != nullptr)
            chosen->entity()->transform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    }
    if (CTweenResetter* fade = m_fadeOutTween.get())
        fade->ResetTween(false);
    EnableJitter(false);
    ButtonTweener::ResetTweens();
}

void ChoiceUI::Clear()
{
    SetEnabled(false);
    // Tells SetControlType to use m_disabledAlpha for this disabled button instead of hiding its
    // glyph.
    m_isFullyCleared = false;
    if (OmbrelUiLabel* label = m_label.get())
    {
        if (!label->text().empty())
            label->SetText(std::string());
        label->SetTextKey(std::string());
        label->SetTextSheet(std::string());
    }
    SetGlyphAlpha(m_disabledAlpha);
    EnableGlyphAnimation(false);
    if (UISprite* underline = m_underline.get())
        underline->entity()->SetActive(false);
    ResetTweens();
    ButtonTweener::Clear();
}

void ChoiceUI::FullClear()
{
    // Clear must run first, as it resets both the flag and the alpha that are set below. The flag
    // keeps the glyph invisible when a later scheme change calls SetControlType.
    Clear();
    m_isFullyCleared = true;
    SetGlyphAlpha(0.0f);
}

// First picks the glyph for the current scheme, then sets its alpha. Without a button, or with
// m_updateSprite off, the sprite is kept and only its animation is stopped.
void ChoiceUI::SetControlType()
{
    UISprite* glyph = m_controllerBtn.get();
    UISpriteAnimation* animation = m_controllerBtnAnim.get();
    if (m_button != eGameInput::kNone && m_updateSprite)
    {
        if (!MouseScheme())
        {
            BrimorUI::SetAnimatedSprite(glyph, animation, m_button, m_resizeSprite);
            EnableGlyphAnimation(true);
        }
        else
        {
            if (glyph != nullptr)
                glyph->SetSpriteName(BrimorUI::GetSpriteName(m_button));
            // Under the mouse scheme a glyph that cannot animate gets only its sprite name; size,
            // prefix and animation are left as they were.
            if (BrimorUI::CanAnimate(m_button))
            {
                if (m_resizeSprite && glyph != nullptr)
                    glyph->MakePixelPerfect();
                if (animation != nullptr)
                    animation->SetNamePrefix(BrimorUI::GetSpritePrefix(m_button));
                EnableGlyphAnimation(true);
            }
        }
    }
    else
        EnableGlyphAnimation(false);
    // Enabled wins with alpha 1, then a full clear with 0, and a plainly disabled button gets
    // m_disabledAlpha.
    if (enabled())
        SetGlyphAlpha(1.0f);
    else if (m_isFullyCleared)
        SetGlyphAlpha(0.0f);
    else
    {
        SetGlyphAlpha(m_disabledAlpha);
        EnableGlyphAnimation(false);
    }
}

// ---------------------------------------------------------------------------- ChoiceSelectionUI

ChoiceUI* ChoiceSelectionUI::Button(int32_t slot) const
{
    // A slot outside the list gives null, so loops over four slots also work with a shorter list:
    // with three choices, slot 3 is null.
    if (slot < 0 || slot >= static_cast<int32_t>(m_choices.size()))
        return nullptr;
    return m_choices[static_cast<size_t>(slot)].get();
}

void ChoiceSelectionUI::ConnectButtons()
{

    for (const Ref<ChoiceUI>& button : m_choices)
    {
        if (!button)
            continue;
        // The callbacks hold a Ref to the selection, so a button that outlives it calls nothing.
        button->m_tweenFinished = [self = Ref<ChoiceSelectionUI>(this)](eInteractMenu slot) {
            if (self)
                self->ChoiceDoneTweening(slot);
        };
        button->m_mobileTouchCallback = [self = Ref<ChoiceSelectionUI>(this)](bool pressed, ButtonTweener* chosen) {
            if (self)
                self->ChoiceMade(pressed, chosen);
        };
    }
}

void ChoiceSelectionUI::Awake()
{


    if (UISprite* selector = m_selector.get())
        selector->entity()->SetActive(false);
    UICamera::onSchemeChange.SubscribeOnce(this, &ChoiceSelectionUI::SetControlType);
    // The event reports only later changes, so the current scheme is applied once by hand.
    SetControlType();
    ConnectButtons();
}

void ChoiceSelectionUI::OnEnable()
{
    // A choice cut short by hiding the menu may leave this flag set, and UpdateAcceptingInput
    // would then ignore its callers.
    m_choiceTweening = false;
    SetControlType();
}

void ChoiceSelectionUI::OnDisable() { BrimorUI::s_inHotspotRange = false; }

// Pairs with the subscription in Awake; without it the event would keep a handler for a destroyed
// selection.
void ChoiceSelectionUI::OnDestroy() { UICamera::onSchemeChange.Unsubscribe(this, &ChoiceSelectionUI::SetControlType); }

void ChoiceSelectionUI::Update()
{
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameModeManager && master->m_gameModeManager->blockInput)
        return;
    if (m_acceptingInput)
        CheckInput(true);
}

bool ChoiceSelectionUI::CheckInput(bool checkMouse)
{
    const InputManager* input = Input();
    if (input == nullptr)
        return false;
    // The order must follow the values of eInteractMenu, because the index is cast to that type:
    // index 1 is kActionRight and becomes slot 1.
    static constexpr eGameInput c_directions[] = {eGameInput::kActionUp, eGameInput::kActionRight, eGameInput::kActionDown, eGameInput::kActionLeft};
    // The first direction found down ends the check. With up and right pressed in the same frame,
    // only up is handled.
    for (int32_t slot = 0; slot < 4; ++slot)
        if (input->GetInputState(c_directions[slot], true, checkMouse, checkMouse) == eInputState::kDown && !freezeSelection)
            return ButtonPressed(static_cast<eInteractMenu>(slot));
    return false;
}

bool ChoiceSelectionUI::ButtonPressed(eInteractMenu slot)
{
    if (!m_acceptingInput)
        return false;
    ChoiceUI* button = Button(static_cast<int32_t>(slot));
    if (button == nullptr)
        return false;
    // Chosen and the callback below run code that may destroy this selection. The Ref is tested
    // after each, before any member is touched again.
    Ref<ChoiceSelectionUI> self(this);
    if (button->enabled() && !button->ChosenTweenPlaying())
    {
        button->Chosen();
        if (!self)
            return false;
        if (m_choiceMadeCallback)
        {
            m_choiceMadeCallback(slot);
            if (!self)
                return false;
            // Set only when an owner is listening for choices; StopInteracting reads it.
            m_choiceSelected = true;
        }
        // The other buttons fade while the picked one plays its chosen tweens.
        for (const Ref<ChoiceUI>& other : m_choices)
            if (other && other.get() != button)
                other->FadeOut();
    }
    return button->enabled();
}

bool ChoiceSelectionUI::CheckChoices()
{
    // Holds the last selected slot, or -1. Buttons before the first selected one only lose their
    // highlight in this pass, as it is not yet known whether anything is selected. With only slot
    // 2 selected, slots 0 and 1 lose their highlight, 2 is chosen and 3 fades.
    int32_t lastSelected = -1;
    for (int32_t i = 0; i < 4; ++i)
    {
        ChoiceUI* button = Button(i);
        if (button == nullptr)
            continue;
        if (button->Selected())
        {
            button->Chosen();
            if (m_choiceMadeCallback)
                m_choiceMadeCallback(static_cast<eInteractMenu>(i));
            lastSelected = i;
        }
        else if (lastSelected < 0)
            button->Highlight(false, false, false);
        else
            button->FadeOut();
    }
    // Second pass for the buttons that came before the selection: in the example above, slots 0
    // and 1 fade now.
    for (int32_t i = 0; i < lastSelected; ++i)
        if (ChoiceUI* button = Button(i); button != nullptr && !button->Selected())
            button->FadeOut();
    return lastSelected >= 0;
}

void ChoiceSelectionUI::UpdateAcceptingInput(bool accepting)
{
    // While a choice started by ChoiceMade is still animating, requests are dropped instead of
    // stored, so callers must ask again after it is done.
    if (m_choiceTweening)
        return;
    m_acceptingInput = accepting;
    for (const Ref<ChoiceUI>& button : m_choices)
        if (button)
            button->SetAcceptingInput(accepting);
}

void ChoiceSelectionUI::StartInteracting()
{
    BrimorUI::s_inHotspotRange = true;
    ShowInteractSprite(false);
    for (const Ref<ChoiceUI>& button : m_choices)
        if (button)
            button->ShowKey(true, false);
}

void ChoiceSelectionUI::StopInteracting(bool resumePlayerInteraction)
{
    GameMaster* master = GameMaster::Instance();
    if (!m_choiceSelected && master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->isDebug = false;
    ShowInteractSprite(true);
    for (const Ref<ChoiceUI>& button : m_choices)
        if (button)
            button->ShowKey(false, true);
    // The range flag is static and shared beyond this menu, so it is cleared only when the caller
    // wants normal interaction back.
    if (resumePlayerInteraction)
        BrimorUI::s_inHotspotRange = false;
}

void ChoiceSelectionUI::SetControlType()
{
    bool showKeys = true;
    if (MouseScheme())
    {
        const InputManager* input = Input();
        const eInputState interact = input != nullptr ? input->GetInputState(eGameInput::kInteract) : eInputState::kNone;
        // The prompt is wanted when a click is required and the player is either out of range or
        // not pressing interact. In range with interact held, prompt is false and the keys appear;
        // on release, the prompt returns and the keys go. A missing input manager counts as not
        // pressing.
        const bool prompt = m_reqMouseClick && (!BrimorUI::s_inHotspotRange || interact == eInputState::kNone || interact == eInputState::kUp);
        ShowInteractSprite(prompt);
        if (Entity* mouse = m_mouse.get())
            mouse->SetActive(m_reqMouseClick);
        // Prompt and keys exclude each other when a click is required; without that requirement
        // the keys are shown.
        showKeys = !m_reqMouseClick || !prompt;
    }
    else if (Entity* mouse = m_mouse.get())
        mouse->SetActive(false);
    for (const Ref<ChoiceUI>& button : m_choices)
        if (button)
        {
            button->SetControlType();
            button->ShowKey(showKeys, false);
        }
    if (UISprite* selector = m_selector.get())
        selector->entity()->SetActive(false);
}

void ChoiceSelectionUI::setSpriteSize(UISprite* sprite, float /*size*/)
{
    if (sprite == nullptr)
        return;
    // The ratio lock is released first, then set again from the sprite's present shape.
    sprite->SetKeepAspectRatio(UIWidget::AspectRatioSource::Free);
    const UISprite* prompt = m_mouseSprite.get();
    const int32_t promptWidth = prompt != nullptr ? prompt->width() : sprite->width();
    // A sprite 40 high against a prompt 60 wide is based on width; at 60 by 60 the test fails and
    // height is used.
    sprite->SetKeepAspectRatio(sprite->height() < promptWidth ? UIWidget::AspectRatioSource::BasedOnWidth : UIWidget::AspectRatioSource::BasedOnHeight);
    sprite->SetWidth(static_cast<int32_t>(c_largerSpriteSize));
}

namespace {

// Every key-glyph swapper under the selection, hidden ones too, shows its glyph at this size.
void SwapKeyGlyphs(const Entity& root, int32_t size, bool animate)
{
    // Includes inactive children, so glyphs that are hidden now are already right when they
    // appear.
    for (SpriteKeyboundSwapper* swapper : root.GetComponentsInChildren<SpriteKeyboundSwapper>(true))
    {
        swapper->m_size = size;
        swapper->m_useAnimation = animate;
        swapper->SwapSprite();
    }
}

// Hides direct children only. It is used for the mouse sprites, which are shown without the nodes
// placed under the prompt.
void HideChildren(const Entity& parent)
{
    const Transform* transform = parent.transform();
    for (int32_t i = 0; i < transform->childCount(); ++i)
        transform->GetChild(i)->entity()->SetActive(false);
}

}  // namespace

void ChoiceSelectionUI::ShowInteractSprite(bool show)
{
    UISprite* prompt = m_mouseSprite.get();
    if (prompt == nullptr)
        return;
    // Done before the binding is looked up, so with no binding the prompt still appears, with the
    // sprite it had last.
    prompt->entity()->SetActive(show);
    if (!show)
        return;
    const InputManager* input = Input();
    const KeyBinding* binding = input != nullptr ? input->GetKeyBinding(eGameInput::kInteract).get() : nullptr;
    if (binding == nullptr)
        return;
    UISpriteAnimation* animation = prompt->entity()->GetComponent<UISpriteAnimation>();
    // A null prefix keeps the current one, and a prompt without an animation component is left
    // alone.
    const auto setAnimation = [animation](bool enable, const char* prefix) {
        if (animation == nullptr)
            return;
        if (prefix != nullptr)
            animation->SetNamePrefix(prefix);
        animation->SetEnabled(enable);
    };
    static constexpr int32_t c_keyW = 119, c_keyA = 97, c_keyS = 115, c_keyD = 100;
    static constexpr int32_t c_mouseLeft = 323, c_mouseRight = 324, c_mouseFirstExtra = 326, c_mouseLastExtra = 328;
    if (BrimorUI::CanAnimate(eGameInput::kInteract))
    {
        // The first bound key that is one of W, A, S, D or the left mouse button decides the look,
        // and the rest are not examined. If none matches, the prompt keeps its current sprite.
        for (const int32_t key : binding->m_key)
        {
            if (key == c_keyW || key == c_keyA || key == c_keyS || key == c_keyD)
            {
                prompt->SetSpriteName("back");
                setAnimation(true, "back");
                setSpriteSize(prompt, c_largerSpriteSize);
                prompt->entity()->SetActive(true);
                SwapKeyGlyphs(*entity(), static_cast<int32_t>(c_smallerSpriteSize), true);
                return;
            }
            if (key == c_mouseLeft)
            {
                setAnimation(true, "mouseA");
                prompt->SetSpriteName("mouseA");
                setSpriteSize(prompt, c_largerSpriteSize);
                HideChildren(*prompt->entity());
                return;
            }
        }
        return;
    }
    // Without an animated glyph every bound key is shown in turn and the last one stays.
    for (const int32_t key : binding->m_key)
    {
        setAnimation(false, nullptr);
        // Extra mouse buttons, 326 to 328 inclusive, have sprites of their own. The right button,
        // 324, is outside that range, so it takes the other branch and is drawn on the back sprite
        // with a glyph size of 100.
        if (key >= c_mouseFirstExtra && key <= c_mouseLastExtra)
        {
            prompt->SetSpriteName(BrimorUI::GetSpriteName(static_cast<KeyCode>(key)));
            setSpriteSize(prompt, c_largerSpriteSize);
            HideChildren(*prompt->entity());
        }
        else
        {
            prompt->SetSpriteName("back");
            setSpriteSize(prompt, c_largerSpriteSize);
            SwapKeyGlyphs(*entity(), key == c_mouseRight ? 100 : static_cast<int32_t>(c_smallerSpriteSize), false);
        }
    }
}

// Touch path: stops the polling in Update and disables the other buttons while the chosen one
// animates. Input stays closed until UpdateAcceptingInput is called after m_choiceTweening has
// been cleared.
void ChoiceSelectionUI::ChoiceMade(bool /*pressed*/, ButtonTweener* chosen)
{
    m_acceptingInput = false;
    m_choiceTweening = true;
    for (const Ref<ChoiceUI>& button : m_choices)
        if (button && button.get() != chosen)
            button->SetEnabled(false);
}

void ChoiceSelectionUI::ChoiceDoneTweening(eInteractMenu slot)
{
    m_choiceTweening = false;
    if (!m_choiceDoneCallback)
        return;
    // Cleared before StopInteracting, whose game mode step runs only when it is false. The owner
    // is called last, so it can start a new round without this cleanup undoing it.
    m_choiceSelected = false;
    StopInteracting(true);
    m_choiceDoneCallback(slot);
}

// ------------------------------------------------------------------------------- ChoiceOptionUI

int32_t ChoiceOptionUI::ToPercent(float fraction)
{
    const float percent = fraction * 100.0f;
    // NaN and infinity have no integer value, and converting them would be undefined, so they
    // become 0.
    if (!std::isfinite(percent))
        return 0;
    // In the default rounding mode halves go to the even neighbour: 0.125 gives 12.5 and then 12,
    // while 0.375 gives 37.5 and then 38.
    const float rounded = std::nearbyint(percent);
    // The limit is the largest float below 2 to the power of 31. Values at or beyond it on either
    // side give 0, which keeps the cast within the range of int32_t.
    if (rounded >= 2147483520.0f || rounded <= -2147483520.0f)
        return 0;
    return static_cast<int32_t>(rounded);
}

void ChoiceOptionUI::Setup(bool chosen, bool showWorld)
{
    const int32_t index = chosen ? c_chosenColorIndex : c_nonChosenColorIndex;
    if (OmbrelUiLabel* dash = m_dash.get())
        dash->SetInsideColorIndex(index);
    if (OmbrelUiLabel* choice = m_choice.get())
        choice->SetInsideColorIndex(index);
    // The marker is hidden through its alpha, so its node stays active.
    if (UISprite* marker = m_chosen.get())
        marker->SetAlpha(chosen ? 1.0f : 0.0f);
    m_isChosen = chosen;
    // Shows whatever percentages are stored by now, so they should be set before this call.
    ShowStats(showWorld);
}

void ChoiceOptionUI::ShowStats(bool showWorld)
{
    if (OmbrelUiLabel* percent = m_percent.get())
        percent->SetText(std::to_string(showWorld ? m_worldPercent : m_friendPercent) + "%");
}

void ChoiceOptionUI::HidePercent()
{
    if (OmbrelUiLabel* percent = m_percent.get())
        percent->SetEnabled(false);
}

void ChoiceOptionUI::ShowPercent()
{
    if (OmbrelUiLabel* percent = m_percent.get())
        percent->SetEnabled(true);
}

// Only stores the value; the label changes at the next ShowStats.
void ChoiceOptionUI::SetWorldPercent(float fraction) { m_worldPercent = ToPercent(fraction); }

void ChoiceOptionUI::SetFriendPercent(float fraction) { m_friendPercent = ToPercent(fraction); }
