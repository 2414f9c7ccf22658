/*
 * Keeps the timer, use count and weight that the behaviour component steps and draws by. Activate
 * arms the entry, UpdateEntry moves its timer, and MyLateUpdate compares that with the duration
 * and reports back through the two callbacks.
 */
#include "actors/ActorBehaviorEntry.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

// The use count and timer come along too, but not the callbacks, which are bound to the component
// that installed them.
ActorBehaviorEntry::ActorBehaviorEntry(const ActorBehaviorEntry& other)
    : Component(other),
      m_originalWeight(other.m_originalWeight),
      m_weightDecay(other.m_weightDecay),
      m_duration(other.m_duration),
      m_nearlyFinishedOffset(other.m_nearlyFinishedOffset),
      m_numUses(other.m_numUses),
      m_timer(other.m_timer),
      m_currNearlyFinishedOffset(other.m_currNearlyFinishedOffset)
{
}

bool ActorBehaviorEntry::Init(QuorvEngine::Entity* /*parent*/, int32_t componentWeightDecay)
{
    m_originalWeight = std::clamp(m_originalWeight, 0, 100);
    m_weightDecay += componentWeightDecay;
    return true;
}

void ActorBehaviorEntry::Activate(bool /*useActivateInfo*/, float startTime)
{
    m_timer = startTime;
    ++m_numUses;
    m_currNearlyFinishedOffset = m_nearlyFinishedOffset;
    SetEnabled(true);
}

void ActorBehaviorEntry::UpdateEntry(float dt)
{
    // An endless entry, duration -1, keeps its timer at the start time.
    if (m_duration != -1.0f)
        m_timer += dt;
}

void ActorBehaviorEntry::MyLateUpdate()
{
    if (m_duration <= -1.0f)
        return;
    if (m_currNearlyFinishedOffset > 0.0f && m_timer > m_duration - m_currNearlyFinishedOffset)
    {
        // Disarmed before the callback, which may activate this same entry and arm the offset
        // anew; clearing it afterwards would undo that.
        m_currNearlyFinishedOffset = 0.0f;
        if (OnEntryNearlyFinished)
            OnEntryNearlyFinished(EntryNearlyFinished());
        return;
    }
    // With duration 2.0 and timer 2.05, the 0.05 overshoot is passed on.
    if (m_timer > m_duration)
        EntryComplete(m_timer - m_duration);
}

void ActorBehaviorEntry::Reset(bool resetUses)
{
    if (resetUses)
        m_numUses = 0;
    SetEnabled(false);
}

void ActorBehaviorEntry::EntryComplete(float extraTime)
{
    // Resets before reporting, since the callback may draw this entry again and a later reset
    // would switch it off. Uses are kept, so the decay carries on.
    Reset(false);
    if (BehaviorEntryFinishedCallback)
        BehaviorEntryFinishedCallback(this, extraTime);
}

int32_t ActorBehaviorEntry::GetCurrentWeight() const
{
    // Weight 5 with decay 2 gives 5, 3, 1, then 0.
    return std::max(0, m_originalWeight - m_weightDecay * m_numUses);
}

QUORV_REGISTER_TYPE(ActorBehaviorEntry, "ActorBehaviorEntry", QuorvEngine::Component)
{
    type.Field("m_originalWeight", &ActorBehaviorEntry::m_originalWeight);
    type.Field("m_weightDecay", &ActorBehaviorEntry::m_weightDecay);
    type.Field("m_duration", &ActorBehaviorEntry::m_duration);
    type.Field("m_nearlyFinishedOffset", &ActorBehaviorEntry::m_nearlyFinishedOffset);
}
