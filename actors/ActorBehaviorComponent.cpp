/*
 * Runs an ambient behaviour as a chain of weighted random choices. Enable initialises the entries
 * once, draws one and registers with the manager; the drawn entry starts at once, or waits until
 * the caller has filled its activate info and calls Activate on it. UpdateTime moves the current
 * entry's timer, and LateUpdate lets that entry report that it is nearly or fully finished. Those
 * reports come back through callbacks set during initialisation and draw the next entry, so the
 * chain goes on until the behaviour is stopped.
 */
#include "actors/ActorBehaviorComponent.h"

#include <algorithm>

#include "actors/ActorBehaviorManager.h"
#include "engine/platform/Debug.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "storydata/SceneObject.h"

QUORV_REGISTER_TYPE(ActorBehaviorComponent, "ActorBehaviorComponent", QuorvEngine::Component)
{
    type.Field("m_behaviorEntries", &ActorBehaviorComponent::m_behaviorEntries);
    type.Field("m_weightDecay", &ActorBehaviorComponent::m_weightDecay);
    type.Field("m_updateOnStart", &ActorBehaviorComponent::m_updateOnStart);
}

void ActorBehaviorComponent::SetProperties(int32_t weightDecay, const std::string& name, bool updateOnStart)
{
    // Has to be stored before the Enable below, because initialisation passes it on to each entry.
    m_weightDecay = weightDecay;
    if (QuorvEngine::Entity* node = entity())
        node->SetName(name);
    // The flag has two effects: Start enables the behaviour, and the manager's Update steps it.
    // Without it, some other caller has to call UpdateTime.
    m_updateOnStart = updateOnStart;
    if (updateOnStart)
        Enable(false);
}

bool ActorBehaviorComponent::InitBehaviorEntries()
{
    if (m_behaviorEntries.empty())
    {
        CommonTools::Output::ErrorMsg("InitBehaviorEntries(), no behavior entries, behavior not initialized.");
        return false;
    }
    QuorvEngine::Entity* parent = entity() != nullptr ? entity()->parent() : nullptr;
    if (parent == nullptr)
    {
        CommonTools::Output::ErrorMsg("InitBehaviorEntries(), no parent found for behavior component, behavior not initialized.");
        return false;
    }
    // Guards against a second Init of the same entries, which would add the component's decay to
    // theirs once more.
    if (m_behaviorsInitialized)
        return true;
    for (const QuorvEngine::Ref<ActorBehaviorEntry>& ref : m_behaviorEntries)
    {
        ActorBehaviorEntry* entry = ref.get();
        if (entry == nullptr)
        {
            CommonTools::Output::ErrorMsg("InitBehaviorEntries(), a behavior entry is missing, behavior not initialized.");
            return false;
        }
        // A failure leaves the entries before it initialised; a later Enable starts again from the first.
        if (!entry->Init(parent, m_weightDecay))
            return false;
        entry->BehaviorEntryFinishedCallback = [this](ActorBehaviorEntry* finished, float extraTime) {
            OnEntryFinished(finished, extraTime);
        };
        entry->OnEntryNearlyFinished = [this](bool chooseNextEarly) { OnEntryNearlyFinished(chooseNextEarly); };
    }
    // Sorted after Init, which clamps the weights: 5, 150, 5 becomes 100, 5, 5, with the two equal
    // ones in their authored order. The heaviest entry lands at index 0, which PickEntry falls
    // back on. Null entries were turned away above, so the comparison can dereference.
    std::stable_sort(m_behaviorEntries.begin(), m_behaviorEntries.end(),
                     [](const QuorvEngine::Ref<ActorBehaviorEntry>& a, const QuorvEngine::Ref<ActorBehaviorEntry>& b) {
                         return a->m_originalWeight > b->m_originalWeight;
                     });
    m_behaviorsInitialized = true;
    return true;
}

// Weights 5, 3, 0 give 0..5, 6..9 and 10..10. The draw then yields 0 to 9, six values for the
// first entry and four for the second; a zero weight leaves min equal to max, which PickEntry
// skips.
void ActorBehaviorComponent::MakeRanges(std::span<const int32_t> weights, std::vector<RangePair>& ranges)
{
    ranges.clear();
    int32_t next = 0;
    for (int32_t weight : weights)
    {
        ranges.push_back({next, next + weight});
        next += weight + 1;
    }
}

int32_t ActorBehaviorComponent::PickEntry(std::span<const RangePair> ranges, int32_t value)
{
    // Weights 5, 0, 3 give 0..5, 6..6 and 7..10, so a drawn 6 lies in no usable range and falls
    // through to entry 0.
    for (size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].min < ranges[i].max && value >= ranges[i].min && value <= ranges[i].max)
            return static_cast<int32_t>(i);
    return 0;
}

void ActorBehaviorComponent::ChooseBehaviorEntry(bool delayActivate, float startTime)
{
    if (m_behaviorEntries.empty())
    {
        QuorvEngine::Debug::LogWarning("No behavior entries defined in behavior component.");
        return;
    }
    // A null entry counts as weight 0 instead of being left out, which keeps the indices of
    // weights, ranges and entries in step.
    m_weights.clear();
    for (const QuorvEngine::Ref<ActorBehaviorEntry>& entry : m_behaviorEntries)
        m_weights.push_back(entry ? entry->GetCurrentWeight() : 0);
    MakeRanges(m_weights, m_ranges);
    const bool anyWeight = std::any_of(m_weights.begin(), m_weights.end(), [](int32_t w) { return w > 0; });
    // Every weight used up: all start afresh from the next choice on; this one draws from the ranges as
    // they stand.
    if (!anyWeight)
        for (const QuorvEngine::Ref<ActorBehaviorEntry>& entry : m_behaviorEntries)
            if (entry)
                entry->m_numUses = 0;
    // There is at least one range here, as an empty entry list returned above. A single entry of
    // weight 0 gives a top of 0, and the draw is skipped.
    const int32_t top = m_ranges.back().max;
    const int32_t value = top > 0 ? QuorvEngine::Random::Range(0, top) : 0;
    // When all weights are used up no range qualifies, so entry 0 is taken, the one with the
    // highest original weight.
    CurrentEntryIndex = PickEntry(m_ranges, value);
    m_currentBehaviorEntry = m_behaviorEntries[CurrentEntryIndex];
    ActorBehaviorEntry* chosen = m_currentBehaviorEntry.get();
    // With delayActivate the entry is merely remembered as current; ActivateChosenEntry starts it
    // later.
    if (!delayActivate && chosen != nullptr)
    {
        chosen->Activate(false, startTime);
        chosen->SetEnabled(true);
        TraceEntryStart(*chosen);
    }
}

void ActorBehaviorComponent::TraceEntryStart(const ActorBehaviorEntry& entry) const
{
    // Only while the driven object is being debugged, so a plain run builds no text.
    const QuorvEngine::Transform* parent = transform()->parent();
    const auto* pointer = parent != nullptr ? parent->entity()->GetComponent<SceneObjectPointer>() : nullptr;
    const DataEditor::SceneObject* owner = pointer != nullptr ? pointer->SceneObject : nullptr;
    // Names the entry's node as well as GetName, because animation entries of one character share
    // the same state name.
    if (owner != nullptr && owner->DebugTracing())
        owner->DebugLog("behavior " + entity()->name() + " plays " + entry.entity()->name() + " (" + entry.GetName() + ")");
}

ActorBehaviorEntry::BehaviorEntryActivateInfo* ActorBehaviorComponent::Enable(bool retrieveActivateInfo)
{
    if (!InitBehaviorEntries())
        return nullptr;
    ChooseBehaviorEntry(retrieveActivateInfo, 0.0f);
    // Cleared first so that the info of an earlier entry is not returned when no entry was chosen.
    m_currInitInfo = nullptr;
    if (ActorBehaviorEntry* chosen = CurrentEntry())
    {
        m_currInitInfo = chosen->GetActivateInfo();
        // Reset wipes blend data and look-at from the previous run, so the caller must fill the
        // info after Enable returns. The stored start function looks up the current entry when it
        // is called, not now.
        if (m_currInitInfo != nullptr)
            m_currInitInfo->Reset([this] { ActivateChosenEntry(); });
    }
    SetEnabled(true);
    ActorBehaviorManager::Instance()->AddBehavior(this);
    return m_currInitInfo;
}

void ActorBehaviorComponent::ActivateChosenEntry()
{
    if (ActorBehaviorEntry* chosen = CurrentEntry())
    {
        // Passing true makes the entry read the activate info, which is how a manual blend time
        // filled in by the caller takes effect.
        chosen->Activate(true, 0.0f);
        chosen->SetEnabled(true);
        TraceEntryStart(*chosen);
    }
}

void ActorBehaviorComponent::ResetBehaviors(bool disableEntries)
{
    for (const QuorvEngine::Ref<ActorBehaviorEntry>& ref : m_behaviorEntries)
        if (ActorBehaviorEntry* entry = ref.get())
        {
            // Clearing the uses brings each entry back to its full weight for the next start.
            entry->Reset(true);
            if (disableEntries)
                entry->SetEnabled(false);
        }
}

void ActorBehaviorComponent::StopBehaviorEntries()
{
    ResetBehaviors(true);
    // Without a current entry UpdateTime and LateUpdate have nothing to step, and without an info
    // the manager stops handing back the look-at.
    m_currentBehaviorEntry = nullptr;
    m_currInitInfo = nullptr;
}

void ActorBehaviorComponent::Disable()
{
    StopBehaviorEntries();
    // Uses the pointer directly, because Instance() would create a manager just to remove
    // something from it.
    if (ActorBehaviorManager::s_instance != nullptr)
        ActorBehaviorManager::s_instance->RemoveBehavior(this);
    SetEnabled(false);
}

void ActorBehaviorComponent::UpdateTime(float delta)
{
    // The first call in a frame wins and the delta of a later one is dropped; LateUpdate opens the
    // gate again.
    if (m_updatedThisFrame)
        return;
    m_updatedThisFrame = true;
    ActorBehaviorEntry* current = CurrentEntry();
    if (current == nullptr)
        return;
    // The delta may be negative: a timer at 0.1 stepped by -0.25 ends at -0.15, and the behaviour
    // is disabled.
    current->UpdateEntry(delta);
    // The timeline ran back past the entry's start.
    if (current->timer() < 0.0f)
        Disable();
}

void ActorBehaviorComponent::SetExternalCallback(ActorBehaviorEntry::FinishedCallback callback)
{
    if (!callback)
        EntryFinishedExternalCallback = nullptr;
    else if (!EntryFinishedExternalCallback)
        EntryFinishedExternalCallback = std::move(callback);
}

void ActorBehaviorComponent::OnEntryFinished(ActorBehaviorEntry* entry, float extraTime)
{
    // Called before the next choice, so the callback still sees the finished entry as the current
    // one.
    if (EntryFinishedExternalCallback)
        EntryFinishedExternalCallback(entry, extraTime);
    // The overshoot becomes the next entry's start time, so the chain does not lose time: an entry
    // of 2.0 seconds noticed at 2.05 starts its successor at 0.05.
    ChooseBehaviorEntry(false, extraTime);
}

void ActorBehaviorComponent::OnEntryNearlyFinished(bool chooseNextEarly)
{
    // True for animation entries, whose successor fades in over them. It starts at 0 because
    // nothing has been overrun yet.
    if (chooseNextEarly)
        ChooseBehaviorEntry(false, 0.0f);
}

void ActorBehaviorComponent::Start()
{
    if (m_updateOnStart)
        Enable(false);
}

void ActorBehaviorComponent::LateUpdate()
{
    // Cleared before the entry's late step, which may already replace the current entry through
    // the callbacks.
    m_updatedThisFrame = false;
    if (ActorBehaviorEntry* current = CurrentEntry())
        current->MyLateUpdate();
}

void ActorBehaviorComponent::OnDestroy()
{
    if (ActorBehaviorManager::s_instance != nullptr)
        ActorBehaviorManager::s_instance->RemoveBehavior(this);
}
