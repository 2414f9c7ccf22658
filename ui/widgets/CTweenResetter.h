#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UITweener.h"

// Wraps one tween: sets its play direction, rewinds it and switches it on or off, and rewinds it
// (after a delay, when one is set) whenever the component is enabled. Buttons and screens drive their
// tweens through it.
class CTweenResetter : public QuorvEngine::Component
{
    QUORV_TYPE(CTweenResetter, QuorvEngine::Component)

public:
    // The tween on the same entity when not set.
    QuorvEngine::Ref<QuorvEngine::UITweener> m_tween;
    float m_waitTime = 0.0f;
    bool m_playForward = true;

    // Takes the entity's tween when none is set; without one the component switches itself off.
    void Init();
    // The component and the tween on or off.
    void EnableTween(bool enable);
    // Direction from m_playForward, rewound, then on or off.
    void ResetTween(bool enable);
    // The direction always; the rewind only when the tween's state changes.
    void ResetTweenIfChangingEnabled(bool enable);

    // Sets a tween's direction without starting or stopping it.
    static void SetDirection(QuorvEngine::UITweener* tween, bool forward);
    static void Reset(QuorvEngine::UITweener* tween, bool forward, bool enable);

protected:
    void Awake() override;
    void OnEnable() override;
    bool TakesFrameSteps() const override { return false; }

private:
    QuorvEngine::Routine CR_ResetAfterWait();
};

// The same for a group of tweens (all tweens of the entity when not set).
class CTweensResetter : public QuorvEngine::Component
{
    QUORV_TYPE(CTweensResetter, QuorvEngine::Component)

public:
    std::vector<QuorvEngine::Ref<QuorvEngine::UITweener>> m_tweens;
    float m_waitTime = 0.0f;
    bool m_playForward = true;

    void Init();
    void EnableTweens(bool enable);
    void ResetTweens(bool enable);
    // Nothing when the first tween is already in that state and direction.
    void ResetsTweenIfChangingEnabled(bool enable);
    void SetDirection(bool playForward);

protected:
    void Awake() override;
    void OnEnable() override;
    bool TakesFrameSteps() const override { return false; }

private:
    QuorvEngine::Routine CR_ResetAfterWait();
};
