/*
 * Keeps the play time, weight and fade of one clip and reports the events its time passes. Advance
 * moves the raw time, fires events, ends a Once state and then steps the fade; sampleTime later
 * maps that raw time to the point of the clip to pose. Ending is split in two: Advance marks a
 * finished Once state with m_endsAfterWrite and leaves it enabled for its last pose, while Stop
 * disables it at once. Rewind and FadeTo only set up what the next Advance works on, except that a
 * fade of no duration takes effect immediately.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(AnimationState, "QuorvEngine.AnimationState", Object) {}

namespace {
// A frame long enough to run through this many loops fires the events of the last ones only.
constexpr int64_t c_maxEventLoops = 64;
}

AnimationState::AnimationState(std::string name, AnimationClip* clip) : m_clip(clip)
{
    SetName(std::move(name));
}

void AnimationState::Revive(std::string_view name, std::string_view suffix, AnimationClip* clip)
{
    // Each assignment below repeats the member's initial value from the class. A new member needs
    // a line here too, or a revived state would carry over the value of its last use.
    Renew();
    AssignName(name, suffix);
    hideFlags = HideFlags::None;
    enabled = false;
    weight = 0;
    time = 0;
    speed = 1;
    layer = 0;
    wrapMode = WrapMode::Default;
    blendMode = AnimationBlendMode::Blend;
    m_clip = clip;
    m_mixing.clear();
    m_curveSlots.clear();
    m_fromStart = false;
    m_endsAfterWrite = false;
    m_fading = false;
    m_stopAtZero = false;
    m_fadeTarget = 0;
    m_fadeTimeLeft = 0;
    m_queued = false;
    m_waiting = false;
    m_queuedFade = 0;
    m_queuedStopAll = false;
    m_mixingChanged = false;
}

float AnimationState::length() const
{
    const AnimationClip* c = m_clip.get();
    return c != nullptr ? c->length : 0.0f;
}

float AnimationState::normalizedTime() const
{
    const float l = length();
    return l > 0 ? time / l : 0.0f;
}

void AnimationState::SetNormalizedTime(float value)
{
    // A value that is not finite leaves the time alone. No events fire for the jump, since Advance
    // compares only the times before and after its own step.
    if (std::isfinite(value))
        time = value * length();
}

WrapMode AnimationState::effectiveWrapMode() const
{
    if (wrapMode != WrapMode::Default)
        return wrapMode;
    const AnimationClip* c = m_clip.get();
    return c != nullptr && c->wrapMode != WrapMode::Default ? c->wrapMode : WrapMode::Once;
}

float AnimationState::sampleTime() const
{
    const float l = length();
    if (l <= 0)
        return 0;
    if (effectiveWrapMode() == WrapMode::Loop)
    {
        // fmod keeps the sign of the time, so a loop played backwards needs the extra length: for
        // length 2, time -0.5 becomes 1.5. Time 2 gives 0, the start of the next loop.
        float wrapped = std::fmod(time, l);
        return wrapped < 0 ? wrapped + l : wrapped;
    }
    return std::clamp(time, 0.0f, l);
}

void AnimationState::AddMixingTransform(Transform* node, bool recursive)
{
    if (node == nullptr)
        return;
    // Removing first keeps one entry per node, so adding it again replaces the recursive setting.
    RemoveMixingTransform(node);
    m_mixing.push_back({node, recursive});
    m_mixingChanged = true;
}

void AnimationState::RemoveMixingTransform(Transform* node)
{
    const size_t before = m_mixing.size();
    std::erase_if(m_mixing, [node](const Mixing& m) { return m.node.get() == node; });
    m_mixingChanged = m_mixingChanged || m_mixing.size() != before;
}

bool AnimationState::Drives(const Transform* node) const
{
    // The list itself is tested, not the nodes still alive: once all its mixing nodes are gone, a
    // limited state drives nothing rather than everything.
    if (m_mixing.empty())
        return true;
    for (const Mixing& m : m_mixing)
    {
        const Transform* mix = m.node.get();
        if (mix == nullptr)
            continue;
        if (mix == node || (m.recursive && node->IsChildOf(mix)))
            return true;
    }
    return false;
}

void AnimationState::Rewind()
{
    time = 0;
    m_fromStart = true;
}

void AnimationState::Stop()
{
    m_endsAfterWrite = false;
    enabled = false;
    time = 0;
    m_fading = false;
    m_fromStart = false;
}

void AnimationState::FadeTo(float target, float seconds, bool stopAtZero)
{
    // Stored even for an instant fade, so a setting from an earlier fade does not linger.
    m_stopAtZero = stopAtZero;
    if (seconds <= 0)
    {
        weight = target;
        m_fading = false;
        if (stopAtZero && target <= 0)
            Stop();
        return;
    }
    m_fading = true;
    m_fadeTarget = target;
    m_fadeTimeLeft = seconds;
}

bool AnimationState::Advance(float deltaTime, FunctionRef<void(const AnimationEvent&)> crossed)
{
    const float before = time;
    time += speed * deltaTime;
    const AnimationClip* c = m_clip.get();
    const float l = length();
    const WrapMode mode = effectiveWrapMode();
    if (c != nullptr && !c->events().empty() && l > 0 && time != before)
    {
        // Events fire when the time passes them, the start of the crossing included only for a state
        // that has just started, so a frame boundary on an event fires it once.
        const float lo = std::min(before, time);
        const float hi = std::max(before, time);
        const bool includeLow = m_fromStart;
        auto fireBetween = [&](double offset) {
            for (const AnimationEvent& e : c->events())
            {
                if (e.time > l)
                    break;
                const double at = offset + e.time;
                if ((at > lo || (includeLow && at == lo)) && at <= hi)
                    crossed(e);
            }
        };
        if (mode == WrapMode::Loop)
        {
            // Each loop the frame touches is checked with its own offset. For length 2 and a step
            // from 1.9 to 4.1, k runs from 0 to 2, and an event at 0.05 fires at 2.05 and at 4.05.
            int64_t first = static_cast<int64_t>(std::floor(lo / l));
            const int64_t last = static_cast<int64_t>(std::floor(hi / l));
            first = std::max(first, last - c_maxEventLoops);
            for (int64_t k = first; k <= last; ++k)
                fireBetween(static_cast<double>(k) * l);
        }
        else
            fireBetween(0);
    }
    m_fromStart = false;
    bool stopped = false;
    // This comes after the events, so a frame that overshoots the end still fires an event placed
    // exactly at the length. A clip of length 0 ends on its first advance.
    if (mode == WrapMode::Once && (time >= l || time < 0))
    {
        // The end pose is still written this frame; the owner stops the state after the write.
        time = time < 0 ? 0 : l;
        m_endsAfterWrite = true;
        stopped = true;
    }
    if (m_fading)
    {
        // The last frame of a fade lands on the target, whatever the rounding of the frame times.
        if (deltaTime >= m_fadeTimeLeft - 1e-5f)
        {
            weight = m_fadeTarget;
            m_fading = false;
            if (m_stopAtZero && weight <= 0 && enabled)
            {
                // Stop also clears m_endsAfterWrite, so a state that fades out in the frame its
                // clip ends is disabled at once.
                Stop();
                stopped = true;
            }
        }
        else
        {
            // Dividing by the time left keeps the fade linear: from 0 to 1 over 0.3 in steps of
            // 0.1, the weight goes 0.33, 0.67 and then lands on 1.
            weight += (m_fadeTarget - weight) * deltaTime / m_fadeTimeLeft;
            m_fadeTimeLeft -= deltaTime;
        }
    }
    return stopped;
}

}  // namespace QuorvEngine
