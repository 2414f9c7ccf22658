/*
 * Advances enabled tweens in the engine's animation phase and hands each an eased value through
 * OnUpdate. Enabling puts a tween on one shared list, disabling or destroying takes it off;
 * StepAll walks the list and calls Advance, which moves m_factor between 0 and 1 and samples the
 * curve. The sign of m_amountPerDelta is the direction, so code that changes the speed has to
 * preserve it.
 */
#include "engine/ui/UITweener.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(UITweener::Style, "QuorvEngine.UITweener+Style")
{
    type.Add("Once", UITweener::Style::Once).Add("Loop", UITweener::Style::Loop).Add("PingPong", UITweener::Style::PingPong);
}

QUORV_REGISTER_ENUM(UITweener::Direction, "QuorvEngine.UITweener+Direction")
{
    type.Add("Reverse", UITweener::Direction::Reverse)
        .Add("Toggle", UITweener::Direction::Toggle)
        .Add("Forward", UITweener::Direction::Forward);
}

QUORV_REGISTER_TYPE(UITweener, "QuorvEngine.UITweener", Component)
{
    type.Abstract();
    type.Field("animationCurve", &UITweener::animationCurve);
    type.Field("style", &UITweener::style);
    type.Field("ignoreTimeScale", &UITweener::ignoreTimeScale);
    type.Field("tweenGroup", &UITweener::tweenGroup);
    type.Property("duration", &UITweener::duration, &UITweener::SetDuration);
    type.Field("onFinished", &UITweener::onFinished);
}

namespace {

// The enabled tweens, visited in the animation phase; the index of the one being stepped, so that a
// tween leaving the list while it runs keeps the walk in step.
struct ActiveTweens
{
    std::vector<UITweener*> list;
    ptrdiff_t stepping = 0;
    bool walking = false;
};

ActiveTweens& Active()
{
    static ActiveTweens s_active;
    return s_active;
}

}  // namespace

UITweener::UITweener() : animationCurve(AnimationCurve::Linear(0, 0, 1, 1)) {}

// m_listed is not copied: the list holds pointers to single objects, so a copy has to join through
// its own OnEnable.
UITweener::UITweener(const UITweener& other)
    : Component(other),
      animationCurve(other.animationCurve),
      style(other.style),
      ignoreTimeScale(other.ignoreTimeScale),
      tweenGroup(other.tweenGroup),
      onFinished(other.onFinished),
      m_duration(other.m_duration),
      m_amountPerDelta(other.m_amountPerDelta),
      m_factor(other.m_factor)
{
}

UITweener::~UITweener() { Leave(this); }

void UITweener::SetDuration(float seconds)
{
    m_duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    // 0.5 s gives 2 per second, or -2 when running in reverse. A zero duration still gets a
    // non-zero rate, so the direction survives and Advance passes the end in one step.
    const float rate = m_duration > 0 ? 1.0f / m_duration : 1000.0f;
    m_amountPerDelta = m_amountPerDelta < 0 ? -rate : rate;
}

void UITweener::SetTweenFactor(float factor) { m_factor = std::isfinite(factor) ? Mathf::Clamp01(factor) : 0.0f; }

void UITweener::Play(bool forward)
{
    // m_factor is left alone, so a tween turned round midway goes back from where it is.
    m_amountPerDelta = std::abs(m_amountPerDelta) * (forward ? 1.0f : -1.0f);
    SetEnabled(true);
}

void UITweener::Toggle() { Play(m_amountPerDelta < 0); }

void UITweener::ResetToBeginning()
{
    m_factor = m_amountPerDelta < 0 ? 1.0f : 0.0f;
    Sample(m_factor, false);
}

void UITweener::Sample(float factor, bool isFinished)
{
    const float t = Mathf::Clamp01(std::isfinite(factor) ? factor : 0.0f);
    OnUpdate(animationCurve.keys.empty() ? t : animationCurve.Evaluate(t), isFinished);
}

void UITweener::Restart(float duration)
{
    style = Style::Once;
    // SetDuration keeps the sign it finds, so the rate is made positive first.
    m_amountPerDelta = std::abs(m_amountPerDelta);
    SetDuration(duration);
    m_factor = 0.0f;
    if (m_duration <= 0)
    {
        m_factor = 1.0f;
        Sample(1.0f, true);
        Finish();
        return;
    }
    SetEnabled(true);
}

void UITweener::Finish()
{
    // Switched off before the callbacks run, so that a callback can start the tween again and
    // leave it enabled.
    SetEnabled(false);
    EventDelegate::Execute(onFinished);
}

void UITweener::Advance()
{
    const float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    m_factor += m_duration > 0 ? m_amountPerDelta * delta : m_amountPerDelta;
    // Subtracting the floor works in both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    if (style == Style::Loop && (m_factor > 1.0f || m_factor < 0.0f))
        m_factor -= std::floor(m_factor);
    else if (style == Style::PingPong)
        // Reflected at the ends, turning the direction each time, however far a long frame overshoots.
        while (m_factor > 1.0f || m_factor < 0.0f)
        {
            // 1.25 becomes 0.75 with the direction turned; 2.5 becomes -0.5, then 0.5, turned
            // twice.
            m_factor = m_factor > 1.0f ? 2.0f - m_factor : -m_factor;
            m_amountPerDelta = -m_amountPerDelta;
        }
    // The comparison is strict: landing exactly on 0 or 1 samples as unfinished, and the finish
    // comes with the step that moves past it.
    if (style == Style::Once && (m_factor > 1.0f || m_factor < 0.0f))
    {
        m_factor = Mathf::Clamp01(m_factor);
        Sample(m_factor, true);
        Finish();
        return;
    }
    Sample(m_factor, false);
}

void UITweener::OnEnable() { Join(this); }

void UITweener::OnDisable() { Leave(this); }

void UITweener::Join(UITweener* tween)
{
    if (tween->m_listed)
        return;
    tween->m_listed = true;
    Active().list.push_back(tween);
    Engine* engine = Engine::Current();
    // The address of the shared list is the hook's key, so the tweens share one hook per engine.
    // Without a current engine the tween is still listed, and a later Join can add the hook.
    if (engine != nullptr && !engine->HasPhaseHook(Engine::Phase::kAnimation, &Active()))
        engine->AddPhaseHook(Engine::Phase::kAnimation, &Active(), &UITweener::StepAll);
}

void UITweener::Leave(UITweener* tween)
{
    if (!tween->m_listed)
        return;
    tween->m_listed = false;
    ActiveTweens& active = Active();
    auto found = std::find(active.list.begin(), active.list.end(), tween);
    if (found == active.list.end())
        return;
    const ptrdiff_t at = found - active.list.begin();
    active.list.erase(found);
    // Erasing shifts later tweens down one place. If index 3 is being stepped and 1 or 3 leaves,
    // stepping drops to 2 and the loop's increment lands on 3, the next tween not yet stepped.
    if (active.walking && at <= active.stepping)
        --active.stepping;
}

void UITweener::StepAll()
{
    ActiveTweens& active = Active();
    active.walking = true;
    // The size is read again each time, so a tween that joins during the walk goes to the end and
    // is stepped in the same walk.
    for (active.stepping = 0; active.stepping < static_cast<ptrdiff_t>(active.list.size()); ++active.stepping)
        active.list[static_cast<size_t>(active.stepping)]->Advance();
    active.walking = false;
}

}  // namespace QuorvEngine
