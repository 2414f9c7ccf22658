#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/EventDelegate.h"

namespace QuorvEngine {

// Base of the toolkit's tweens: a factor running from 0 to 1 over the duration (forward) or back
// (reverse), once, looping or ping-ponging, shaped by an easing curve and handed to the kind's
// OnUpdate. An enabled tween runs; a finished "once" tween disables itself and runs its finished list.
// Tweens advance in the frame's animation phase, in scaled or unscaled time; only enabled tweens are
// visited.
class UITweener : public Component
{
    QUORV_TYPE(UITweener, Component)

public:
    enum class Style : int32_t
    {
        Once = 0,
        Loop = 1,
        PingPong = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(Style)

    enum class Direction : int32_t
    {
        Reverse = -1,
        Toggle = 0,
        Forward = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(Direction)

    UITweener();
    UITweener(const UITweener& other);
    ~UITweener() override;

    // The easing curve over 0..1 (linear unless set); its value is not clamped, so an overshooting curve
    // overshoots.
    AnimationCurve animationCurve;
    Style style = Style::Once;
    // Unscaled time by default: UI moves on while the game is paused.
    bool ignoreTimeScale = true;
    // Tweens of one group are played together by the screens that group them.
    int32_t tweenGroup = 0;
    std::vector<EventDelegate> onFinished;

    float duration() const { return m_duration; }
    // A duration that is not a positive number makes the tween finish in its next step.
    void SetDuration(float seconds);
    float tweenFactor() const { return m_factor; }
    void SetTweenFactor(float factor);
    Direction direction() const { return m_amountPerDelta < 0 ? Direction::Reverse : Direction::Forward; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Sets the direction and enables the tween.
    void Play(bool forward);
    // Back to the start of the current direction: 0 forward, 1 reverse, sampled at once.
    void ResetToBeginning();
    void Toggle();
    // Samples the curve at factor (clamped to 0..1) and hands the result to OnUpdate.
    void Sample(float factor, bool isFinished);

    // The tween of kind T on the entity (added when there is none), set to run forward from 0 over the
    // duration; with a duration of 0 or less it is sampled at its end at once and disabled.
    template <class T>
    static T* Begin(Entity* entity, float duration)
    {
        if (entity == nullptr)
            return nullptr;
        T* tween = entity->GetComponent<T>();
        if (tween == nullptr)
            tween = entity->AddComponent<T>();
        tween->Restart(duration);
        return tween;
    }

protected:
    // Begin for a kind with from, to and value(): from its current value to target.
    template <class T, class V>
    static T* BeginTo(Entity* entity, float duration, const V& target)
    {
        if (entity == nullptr)
            return nullptr;
        T* tween = entity->GetComponent<T>();
        if (tween == nullptr)
            tween = entity->AddComponent<T>();
        tween->from = tween->value();
        tween->to = target;
        return Begin<T>(entity, duration);
    }

    // The kind's work: set its property from the eased factor.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    void OnEnable() override;
    void OnDisable() override;
    bool TakesFrameSteps() const override { return false; }

private:
    void Restart(float duration);
    void Advance();
    void Finish();
    static void StepAll();
    static void Join(UITweener* tween);
    static void Leave(UITweener* tween);

    float m_duration = 1.0f;
    float m_amountPerDelta = 1.0f;
    float m_factor = 0.0f;
    bool m_listed = false;
};

}  // namespace QuorvEngine
