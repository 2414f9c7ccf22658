#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/master/eGameMode.h"
#include "ui/windows/CWindow.h"

class CharController;
class ConsequenceWindow;
class CTweenResetter;
class MobileHUDWindow;
class TutorialUI;

namespace QuorvEngine {
class Collider;
}

// The window "TutorialWindow": the free-roam controls tutorial. The story opens it with a starting
// lesson and an episode; from then on it watches the player's input and the game state each frame,
// shows the lesson's message after the lesson's delay, moves from lesson to lesson, reports each
// finished lesson to analytics and closes itself at the end of its chain.
class TutorialWindow : public COverlayWindow
{
    QUORV_TYPE(TutorialWindow, COverlayWindow)

public:
    enum class eCurrentLesson : int32_t
    {
        kWalk = 0,
        kCamera = 1,
        kRun = 2,
        kInteract = 3,
        kObjective = 4,
        kCloseWindow = 5,
        kCustomizationCamera = 6,
        kCustomizationInteract = 7,
        kTelescope = 8,
    };
    QUORV_DECLARE_NESTED_TYPE(eCurrentLesson)

    enum class eCurrentEpisode : int32_t
    {
        kE1 = 0,
        kE2 = 1,
        kE3 = 2,
        kE4 = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(eCurrentEpisode)

    static constexpr std::string_view c_windowName = "TutorialWindow";
    static constexpr std::string_view c_CustomizationKey = "CUSTOMIZATION_STATE";
    static constexpr std::string_view c_tutorialStepKey = "i32_tutorialStep";

    eCurrentLesson m_currentLesson = eCurrentLesson::kWalk;
    eCurrentEpisode m_currentEpisode = eCurrentEpisode::kE1;
    QuorvEngine::Ref<TutorialUI> m_tutorialUI;
    QuorvEngine::Ref<CTweenResetter> m_tweenReseter;
    bool m_walkInputPressed = false;
    bool m_cameraInputPressed = false;
    bool m_runInputPressed = false;
    bool m_interactTriggerHit = false;
    float m_walkTimer = 0.1f;
    float m_cameraTimer = 0.1f;
    float m_runTimer = 2.0f;
    float m_interactTimer = 5.0f;
    float m_objectiveReminderTimer = 0.01f;
    float m_CustomizationCameraTimer = 5.0f;
    float m_CustomizationInteractTimer = 2.0f;
    float m_telescopeTime = 0.01f;
    bool m_messageShowing = false;
    bool m_lookSequence = false;
    bool m_pastFence = false;
    float m_displayMessageAfter = 0.0f;
    QuorvEngine::Coroutine m_lastRoutine;
    QuorvEngine::Ref<CharController> m_quennaCharController;
    QuorvEngine::Ref<MobileHUDWindow> m_mobileHudWindow;
    QuorvEngine::Ref<ConsequenceWindow> m_consequenceWindow;
    bool m_interacting = false;
    int32_t m_tutorialNumber = 0;
    float m_tutorialStepTimer = 0.0f;

    // Sets the episode, then starts the lesson.
    void SetTutorial(eCurrentLesson lesson, eCurrentEpisode episode);
    // The player interacted, with a look verb or not.
    void SetInteracting(bool interacting, bool lookVerb);
    // Ends the current lesson (reported to analytics) and starts the next.
    void NextLesson(eCurrentLesson next);
    void StartTimer();
    void StopTimer();
    void SetandShowTutorialMessage();
    void HideMessage();
    void ResetAlpha();
    void ShowWindow();
    void HideWindow();
    void ModeChange(eGameMode newMode, eGameMode previousMode);

    bool WalkPressed() const;
    bool CameraMoved() const;
    bool RunPressed() const;
    bool IsCustomization() const;
    bool SwipeMenuOpen() const;
    // The delay of a lesson's message, or none for a lesson without one.
    const float* DelayOf(eCurrentLesson lesson) const;
    // The analytics context of a lesson being left.
    static std::string_view LessonContext(eCurrentLesson lesson);
    float LabelAlpha() const;

    void OnOpen() override;
    void _Close() override;
    // The back key never closes the tutorial.
    void Back() override {}
    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    QuorvEngine::Routine MessageTimer(eCurrentLesson lesson);
    void EpisodeEvaluation(int32_t episode);
    void CustomizationEvaluation(int32_t episode);
    void ObjectiveCheck();
    void Invalid();
    void SetLabelAlpha(float alpha);
    void RewindTween();
    CharController* Character();
    eGameMode Mode() const;
    bool m_hiddenByReminder = false;
    bool m_modeRegistered = false;
};

// A trigger volume that tells the tutorial the player reached the interact area.
class TutorialTrigger : public QuorvEngine::Component
{
    QUORV_TYPE(TutorialTrigger, QuorvEngine::Component)

public:
    enum class eTriggerType : int32_t
    {
        kRun = 0,
        kInteract = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(eTriggerType)

    eTriggerType m_triggerType = eTriggerType::kRun;
    QuorvEngine::Ref<TutorialWindow> m_tutorialWindow;

    void OnTriggerEnter(QuorvEngine::Collider* other) override;

protected:
    bool TakesFrameSteps() const override { return false; }
};
