#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIWidget.h"
#include "storydata/eBTTutorialStep.h"
#include "ui/windows/CWindow.h"

class BacktalkManager;
class ChoiceUI;
class CTweensResetter;
class DialogWindow;
class OmbrelUiLabel;
class SubtitleWindow;

namespace QuorvEngine {
class UISprite;
class UITable;
class Transform;
}

// The backtalk tutorial window "BTTutorialWindow": teaches the challenge one step at a time. Steps are
// asked for from outside (story markers, the dialogue window); the window decides only whether a step
// is taken, what it waits for before it shows and what finishing it does. While it shows, the game is
// paused for the tutorial and the major-choice effect runs with the cue "TutorialPause".
class BTTutorialWindow : public COverlayWindow
{
    QUORV_TYPE(BTTutorialWindow, COverlayWindow)

public:
    using eBTTutorialStep = BrimorData::TimelineEvents::eBTTutorialStep;
    static constexpr std::string_view c_windowName = "BTTutorialWindow";
    // The backtalk value that marks the option starting the tutorial.
    static constexpr float s_tutorialStartValue = -1987.0f;
    static constexpr int32_t c_withIconMax = 155;
    static constexpr int32_t c_withoutIconMax = 227;
    // The points timer while the player learns to answer in time.
    static constexpr float c_slowTimerValue = 20.0f;
    static constexpr std::string_view c_saveName = "BTTUTORIAL_";
    static constexpr size_t c_calloutCount = 9;

    QuorvEngine::Ref<OmbrelUiLabel> m_topLabel;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_topIcon;
    QuorvEngine::Ref<OmbrelUiLabel> m_bottomLabel;
    QuorvEngine::Ref<QuorvEngine::UITable> m_bottomTable;
    std::vector<QuorvEngine::Ref<OmbrelUiLabel>> m_callouts;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_calloutTweens;
    std::vector<QuorvEngine::Ref<QuorvEngine::UISprite>> m_timerSprites;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_timerTweens;
    QuorvEngine::Ref<OmbrelUiLabel> m_subtitle;
    ZaltAudioManager::PlayToken* m_token = nullptr;
    uint32_t m_tokenID = 0;
    QuorvEngine::Ref<OmbrelUiLabel> m_playerLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_oppLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_timerLabel;
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_alphaWidget;
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_nameAlphaWidget;
    bool m_showingStep = false;
    bool m_showButton = false;
    eBTTutorialStep m_currentStep = eBTTutorialStep::kNone;
    bool m_waitingOnVoice = false;
    bool m_waitingOnChoices = false;
    bool m_waitingForUpdate = false;
    QuorvEngine::Ref<ChoiceUI> m_choice;
    bool m_languageChanged = false;
    QuorvEngine::Ref<DialogWindow> m_dialogWindow;
    QuorvEngine::Ref<SubtitleWindow> m_subtitleWindow;

    void ShowStep(eBTTutorialStep step);
    void ShowNextStep();
    void EndStep();
    void StepDone(bool resetting);
    // Finishes a showing step as resetting, clears the window and goes back to no step.
    void Restart();
    void ResetWindow() override;
    void ResetUI(bool endStep);
    bool InTutorial() const;
    eBTTutorialStep CurrentStep() const { return m_currentStep; }
    static BacktalkManager* Backtalk();
    void UpdateSubtitleSize(SubtitleWindow* window);
    // Places callout `callout` on the word the label marks with "[*]" and "[/*]": its text is the
    // word, its position the word's place on the wrapped line (from the label's pivot, and its parents
    // up to `window`), its position tweens travel from there by s_tweenPosOffset. Emptied without marks.
    void SetupCallout(OmbrelUiLabel* label, size_t callout, const QuorvEngine::Transform* window);
    void DuplicateCallout(size_t from, size_t to, size_t secondTo);
    void ClickBottomRightLabel();
    bool CanTriggerBottomRightLabel() const;
    void Back() override { ClickBottomRightLabel(); }
    void LanguageChanged() { m_languageChanged = true; }
    // Re-lays out the prompt and its input glyph for the new control scheme.
    void UpdateControlType();

    // The travel of each callout's position tween.
    static inline const QuorvEngine::Vector3 s_tweenPosOffset{0.0f, 48.0f, 0.0f};
    // The offset of a word from its label's pivot: the line of width `line`, the part after the word
    // `after` wide, the word `word` wide, on line k of n of a text `height` high. (1, 1, 1) for an
    // unknown pivot.
    static QuorvEngine::Vector3 CalloutOffset(QuorvEngine::UIWidget::Pivot pivot, float line, float after, float word, float height,
                                              int32_t lineCount, int32_t lineIndex);

    static bool IsEndStep(eBTTutorialStep step);
    // "BTTUTORIAL_" followed by the step's name.
    static std::string FlagName(eBTTutorialStep step);
    // The marked word of a line: between the first "]" and the last "["; empty without either.
    static std::string MarkedWord(const std::string& source);
    // The line without its highlight marks.
    static std::string PlainText(std::string source);

    // The per-frame step: the name group, a pending language change, then the first wait or input.
    void Update() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindWindows();
    void SetContentAlpha(float alpha);
    void Pause(bool pause);
    void StartEffect();
    void StopEffect();
    void WaitOnVoice();
    void WaitOnChoices();
    ChoiceUI* BacktalkChoice(size_t index) const;
    void SetPointsTimer(float duration);
    void RestoreTimerSprite();
    void ClearCallouts();
    void UpdateLanguage();
    void PlaceOnChoice(size_t callout, size_t choice);
    void PlaceOnSubtitle();
    ChoiceUI* FirstOrdinaryChoice() const;
    bool CalloutHasText(size_t callout) const;
};
