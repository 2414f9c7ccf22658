/*
 * Advances a list of rumble events by the frame time and keeps two running sums of their
 * strengths, which go to the platform operations. CreateRumble adds events, Update takes them
 * through UpdateEvent, and an event leaves through StopAndRemove or a clear without fade. The sums
 * are not recomputed from the list, so a change to an event's strengths, or to the pulse flags
 * that CountsInSums reads, has to be matched by the same change in the sums.
 */
#include "game/master/ForceFeedback.h"

#include <algorithm>

#include "foundation/output/Output.h"

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// A pulse in its pause phase has taken its strengths out of the sums; every other event is in them.
bool CountsInSums(const ForceFeedback::RumbleEvent& rumble) { return !rumble.Pulse || rumble.PulseActive; }

}  // namespace

void ForceFeedback::CreateRumble(float duration, float leftStrength, float rightStrength, float fadeOutDuration,
                                 float fadeInDuration, bool pulse, float pulsePauseDuration, float pulseDuration,
                                 bool continuous)
{
    if (m_disable)
        return;
    m_Rumbles.emplace_back(duration, Clamp01(leftStrength), Clamp01(rightStrength), fadeOutDuration, fadeInDuration, pulse,
                           pulsePauseDuration, pulseDuration, continuous);
    // A fade-in brings its strengths into the sums as it rises.
    if (!m_Rumbles.back().FadeIn)
        AddToSums(m_Rumbles.back());
}

void ForceFeedback::ClearAllRumbles(float fadeOutTime)
{
    if (fadeOutTime <= 0.0f)
    {
        // The sums are set to zero outright, which also drops any rounding error they have
        // gathered. The platform is told once for all events, even when the list is empty.
        m_currLeftStrength = 0.0f;
        m_currRightStrength = 0.0f;
        StopAllRumbles();
        m_Rumbles.clear();
        return;
    }
    for (RumbleEvent& rumble : m_Rumbles)
    {
        // Read before StartFadeOut, which can change the flags it depends on; it tells afterwards
        // whether the sums lack this event's strengths.
        const bool counted = CountsInSums(rumble);
        rumble.StartFadeOut(fadeOutTime);
        // A pulse caught in its pause phase is steady now and counts again.
        if (!counted)
            AddToSums(rumble);
    }
}

void ForceFeedback::OnEnterFreeroam()
{
    for (RumbleEvent& rumble : m_Rumbles)
    {
        if (rumble.Continuous)
            continue;
        const bool counted = CountsInSums(rumble);
        rumble.StartFadeOut(1.0f);
        if (!counted)
            AddToSums(rumble);
    }
}

void ForceFeedback::StopAndRemove(size_t i)
{
    if (i >= m_Rumbles.size())
    {
        CommonTools::Output::ErrorMsg("ForceFeedback.StopAndRemove: no rumble at index {0} of {1}", i, m_Rumbles.size());
        return;
    }
    RumbleEvent& rumble = m_Rumbles[i];
    // Taken out first, so that StopRumble gets the sums of the events that go on. The reference
    // must not be used once erase has run.
    SubtractFromSums(rumble);
    StopRumble(rumble, m_currLeftStrength, m_currRightStrength);
    m_Rumbles.erase(m_Rumbles.begin() + static_cast<std::ptrdiff_t>(i));
}

void ForceFeedback::SetDisable(bool disable)
{
    m_disable = disable;
    if (disable)
        ClearAllRumbles(0.0f);
}

void ForceFeedback::SetPauseRumbles(bool pause)
{
    // Pausing keeps the list, the times left and the sums, so Update later goes on from the same
    // point.
    m_pause = pause;
    if (pause)
        StopAllRumbles();
}

void ForceFeedback::Update(float dt)
{
    if (m_pause || m_Rumbles.empty())
        return;
    PlatformUpdate();
    // Last to first, so that removing an event leaves the ones still to visit where they are.
    for (size_t i = m_Rumbles.size(); i-- > 0;)
        UpdateEvent(i, dt);
}

// Works in a fixed order: hold time, fade-in, fade-out, then pulse phase, plain update or removal.
// Later steps read the times that earlier ones have just changed, and the event may be gone from
// the list on return.
void ForceFeedback::UpdateEvent(size_t i, float dt)
{
    RumbleEvent& rumble = m_Rumbles[i];

    // The hold time stands still while the event fades in.
    if (!rumble.FadeIn)
        rumble.Time = std::max(0.0f, rumble.Time - dt);

    if (rumble.FadeIn)
    {
        // The hold time was passed over above while FadeIn was set, so it starts running in the
        // frame after the fade-in ends.
        rumble.TimeFadeIn -= dt;
        if (rumble.TimeFadeIn <= 0.0f)
        {
            rumble.TimeFadeIn = 0.0f;
            rumble.FadeIn = false;
        }
        // With 0.5 s left of a 2 s fade-in, rise is 0.75, and a target strength of 0.8 gives 0.6.
        const float rise = Clamp01(1.0f - rumble.TimeFadeIn / rumble.FadeInDuration);
        SetStrengths(rumble, rumble.OriginalStrengthL * rise, rumble.OriginalStrengthR * rise);
    }

    if (rumble.FadeOut && (rumble.Time <= 0.0f || rumble.Pulse))
    {
        if (rumble.Pulse && rumble.Time > 0.0f)
        {
            // While a pulse still has time, each on and each pause phase fades on its own.
            const float phase = rumble.PulseActive ? rumble.PulseDuration : rumble.PulsePauseDuration;
            // With 0.1 s left of a 0.4 s phase, left is 0.25; a phase of no length gives 0 instead
            // of a division by zero. During a pause the result changes the event's own strengths
            // but not the sums.
            const float left = phase > 0.0f ? Clamp01(rumble.TimePulse / phase) : 0.0f;
            SetStrengths(rumble, rumble.StartFadeStrL * left, rumble.StartFadeStrR * left);
        }
        else
        {
            rumble.TimeFadeOut -= dt;
            if (rumble.TimeFadeOut <= 0.0f)
            {
                rumble.TimeFadeOut = 0.0f;
                // A pulse that is not continuous turns steady when its fade-out ends. If that
                // happens in a pause, its strengths join the sums first, so that SetStrengths
                // below can take them out again.
                const bool counted = CountsInSums(rumble);
                rumble.Pulse = rumble.Continuous;
                if (!counted && CountsInSums(rumble))
                    AddToSums(rumble);
            }
            const float left = Clamp01(rumble.TimeFadeOut / rumble.FadeOutDuration);
            SetStrengths(rumble, rumble.StartFadeStrL * left, rumble.StartFadeStrR * left);
        }
    }

    // Worked out after the fades, so an event whose fade-out ends in this frame can be removed in
    // this frame.
    const bool fadingOut = rumble.FadeOut && rumble.TimeFadeOut > 0.0f;
    if (rumble.Pulse)
    {
        // A timed pulse ends with its time (and its fade-out, when it has one), like any timed event.
        if (rumble.Time <= 0.0f && !rumble.Continuous && !fadingOut && !rumble.FadeIn)
        {
            // The event behind the reference is erased by this call, hence the return.
            StopAndRemove(i);
            return;
        }
        rumble.TimePulse = std::max(0.0f, rumble.TimePulse - dt);
        if (rumble.PulseActive)
            UpdatePulseRumble(rumble, m_currLeftStrength, m_currRightStrength);
        if (rumble.TimePulse <= 0.0f)
        {
            rumble.PulseActive = !rumble.PulseActive;
            if (rumble.PulseActive)
            {
                rumble.TimePulse = rumble.PulseDuration;
                AddToSums(rumble);
            }
            else
            {
                rumble.TimePulse = rumble.PulsePauseDuration;
                // SubtractFromSums would do nothing here, because PulseActive is already false and
                // the event no longer counts. The strengths are therefore taken out directly.
                m_currLeftStrength = std::max(0.0f, m_currLeftStrength - rumble.StrengthL);
                m_currRightStrength = std::max(0.0f, m_currRightStrength - rumble.StrengthR);
                StopRumble(rumble, m_currLeftStrength, m_currRightStrength);
            }
        }
        return;
    }

    if (rumble.Time > 0.0f || rumble.Continuous || fadingOut)
        UpdateRumble(rumble, m_currLeftStrength, m_currRightStrength);
    else
        StopAndRemove(i);
}

void ForceFeedback::SetStrengths(RumbleEvent& rumble, float left, float right)
{
    if (CountsInSums(rumble))
    {
        // Moves the sum by the difference: a sum of 0.9 and an event going from 0.5 to 0.3 give
        // 0.7. The floor at 0 catches small negative rests from float rounding.
        m_currLeftStrength = std::max(0.0f, m_currLeftStrength + left - rumble.StrengthL);
        m_currRightStrength = std::max(0.0f, m_currRightStrength + right - rumble.StrengthR);
    }
    rumble.StrengthL = left;
    rumble.StrengthR = right;
}

void ForceFeedback::AddToSums(const RumbleEvent& rumble)
{
    // No upper limit is applied: two events of 0.8 give 1.6, and the platform operations receive
    // that value.
    m_currLeftStrength += rumble.StrengthL;
    m_currRightStrength += rumble.StrengthR;
}

void ForceFeedback::SubtractFromSums(const RumbleEvent& rumble)
{
    // A pulse in its pause was taken out when the pause began; a second subtraction would eat into
    // the share of the other events.
    if (!CountsInSums(rumble))
        return;
    m_currLeftStrength = std::max(0.0f, m_currLeftStrength - rumble.StrengthL);
    m_currRightStrength = std::max(0.0f, m_currRightStrength - rumble.StrengthR);
}
