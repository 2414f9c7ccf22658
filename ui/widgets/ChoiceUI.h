#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "ui/widgets/ButtonTweener.h"

class CTweenResetter;
class CTweensResetter;
class UIJitter;

namespace QuorvEngine {
class UISpriteAnimation;
}

// The slot of a choice button, one per direction. The numbers are stored in assets.
enum class eInteractMenu : int32_t
{
    kUp = 0,
    kRight = 1,
    kDown = 2,
    kLeft = 3,
};
QUORV_DECLARE_TYPE(eInteractMenu)

// One choice button: the option's text, the glyph that picks it, a chosen animation when picked and a
// fade-out for the buttons not picked. The slot is handed on once the chosen animation has ended.
class ChoiceUI : public ButtonTweener
{
    QUORV_TYPE(ChoiceUI, ButtonTweener)

public:
    using SlotCallback = std::function<void(eInteractMenu)>;

    QuorvEngine::Ref<QuorvEngine::UISpriteAnimation> m_controllerBtnAnim;
    // Trembles the label while the button waits to be picked.
    QuorvEngine::Ref<UIJitter> m_jitter;
    eInteractMenu m_joyButton = eInteractMenu::kUp;
    QuorvEngine::Ref<CTweensResetter> m_chosenTween;
    QuorvEngine::Ref<CTweenResetter> m_fadeOutTween;
    float m_disabledAlpha = 0.5f;
    SlotCallback m_tweenFinished;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_underline;
    bool m_isFullyCleared = false;
    bool m_reqMouseClick = false;
    QuorvEngine::Coroutine m_tweeningCR;
    // The longest chosen tween, taken when the button is created; -1 without one.
    float m_tweenDuration = -1.0f;
    bool m_waitingForTween = false;

    void Setup(const std::string& text, const std::string& key, const std::string& sheet, bool reqMouseClick, bool underlined);
    void Setup(const std::string& text, const std::string& key, const std::string& sheet, bool reqMouseClick);
    void ShowKey(bool showKey, bool checkMouse);
    void Highlight(bool select, bool immediate, bool fromMouse) override;
    void ResizeFinished() override;
    void Chosen() override;
    void ChosenTweenFinished();
    // While held, the end of the chosen animation does not carry the choice on (the backtalk
    // tutorial's first step keeps the pick waiting until the player has read it).
    void HoldChosenTween(bool hold);
    bool ChosenTweenHeld() const { return m_chosenHeld; }
    void FadeOut();
    void Clear() override;
    void FullClear();
    void ResetTweens() override;
    void SetControlType() override;

    // The label shows no text.
    bool LabelEmpty() const;
    // The first chosen tween is running.
    bool ChosenTweenPlaying() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    QuorvEngine::Routine CR_WaitForChosenTween(QuorvEngine::Ref<ChoiceUI> self);
    void SetGlyphAlpha(float alpha);
    void EnableGlyphAnimation(bool enable);
    void EnableJitter(bool enable);
    // Picked and not cleared or reset since.
    bool m_picked = false;
    bool m_chosenHeld = false;
};

// Four choice buttons, one per direction, picked by the four action inputs or by a click or touch.
// It locks itself while the chosen animation plays and tells its owner of the pick at once (direction
// path) and when the animation has ended (both paths).
class ChoiceSelectionUI : public QuorvEngine::Component
{
    QUORV_TYPE(ChoiceSelectionUI, QuorvEngine::Component)

public:
    using SlotCallback = std::function<void(eInteractMenu)>;
    static constexpr float c_largerSpriteSize = 120.0f;
    static constexpr float c_smallerSpriteSize = 60.0f;

    // Four entries at construction; an asset may leave some empty.
    std::vector<QuorvEngine::Ref<ChoiceUI>> m_choices = std::vector<QuorvEngine::Ref<ChoiceUI>>(4);
    QuorvEngine::Ref<QuorvEngine::Entity> m_mouse;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_mouseSprite;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_selector;
    bool m_reqMouseClick = false;
    bool freezeSelection = false;
    SlotCallback m_choiceMadeCallback;
    SlotCallback m_choiceDoneCallback;
    bool m_choiceSelected = false;
    bool m_acceptingInput = true;
    bool m_choiceTweening = false;

    // The button of a slot, or none (also for a slot outside the four).
    ChoiceUI* Button(int32_t slot) const;
    bool ButtonPressed(eInteractMenu slot);
    bool InteractUp() { return ButtonPressed(eInteractMenu::kUp); }
    bool InteractRight() { return ButtonPressed(eInteractMenu::kRight); }
    bool InteractDown() { return ButtonPressed(eInteractMenu::kDown); }
    bool InteractLeft() { return ButtonPressed(eInteractMenu::kLeft); }
    bool CheckInput(bool checkMouse);
    bool CheckChoices();
    void UpdateAcceptingInput(bool accepting);
    void StartInteracting();
    void StopInteracting(bool resumePlayerInteraction);
    void SetControlType();
    void ShowInteractSprite(bool show);
    void ChoiceMade(bool pressed, ButtonTweener* button);
    void ChoiceDoneTweening(eInteractMenu slot);
    // The prompt's sizing: its aspect follows its longer side and its width becomes the larger size.
    void setSpriteSize(QuorvEngine::UISprite* sprite, float size);
    // Hooks the buttons' callbacks to this selection; also done on creation.
    void ConnectButtons();
    // The frame step: the direction inputs, unless the game blocks input or the selection refuses it.
    void Update() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class OmbrelUiLabel;

// One row of the choice-statistics panel: how many players made this choice.
class ChoiceOptionUI : public QuorvEngine::Component
{
    QUORV_TYPE(ChoiceOptionUI, QuorvEngine::Component)

public:
    static constexpr int32_t c_chosenColorIndex = 1;
    static constexpr int32_t c_nonChosenColorIndex = 3;

    QuorvEngine::Ref<OmbrelUiLabel> m_dash;
    QuorvEngine::Ref<OmbrelUiLabel> m_choice;
    QuorvEngine::Ref<OmbrelUiLabel> m_percent;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_chosen;
    std::vector<int32_t> m_choiceValues = std::vector<int32_t>(1, 0);
    int32_t m_worldPercent = 0;
    int32_t m_friendPercent = 0;
    std::string m_tag;
    bool m_isChosen = false;

    void Setup(bool chosen, bool showWorld);
    void ShowStats(bool showWorld);
    void HidePercent();
    void ShowPercent();
    void SetWorldPercent(float fraction);
    void SetFriendPercent(float fraction);

    // The fraction as a whole percentage, halves to even; a fraction that is not a finite number gives 0.
    static int32_t ToPercent(float fraction);

protected:
    bool TakesFrameSteps() const override { return false; }
};
