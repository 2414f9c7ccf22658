#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "actors/ActorBehaviorEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// An ambient behaviour, on its own node under the object it drives; the node's name names the
// behaviour. It picks its entries at random by weight (weights decaying with use), plays them one after
// another, and hands the look-at of the event that started it back to its owner.
class ActorBehaviorComponent : public QuorvEngine::Component
{
    QUORV_TYPE(ActorBehaviorComponent, QuorvEngine::Component)

public:
    struct RangePair
    {
        int32_t min = 0;
        int32_t max = 0;
    };

    // Takes the settings and the name (onto its node); starts at once when updateOnStart is set.
    void SetProperties(int32_t weightDecay, const std::string& name, bool updateOnStart);
    // Starts the behaviour. With retrieveActivateInfo the chosen entry waits: the caller fills the
    // activate info and starts it through the info's Activate. None when nothing could start.
    ActorBehaviorEntry::BehaviorEntryActivateInfo* Enable(bool retrieveActivateInfo);
    // Stops every entry, leaves the manager and disables the component.
    void Disable();
    // Stops every entry, staying registered and enabled.
    void StopBehaviorEntries();
    // Advances the current entry, once a frame; a timer run back before the entry's start stops all.
    void UpdateTime(float delta);
    // The first callback set stays until cleared with none.
    void SetExternalCallback(ActorBehaviorEntry::FinishedCallback callback);

    bool InitBehaviorEntries();
    void ChooseBehaviorEntry(bool delayActivate, float startTime);
    void ActivateChosenEntry();
    void ResetBehaviors(bool disableEntries);
    // One range per weight: the first from 0, each covering min..min + weight (both included) and the
    // next starting one above the top. The draw is below the last top, which is never drawn.
    static void MakeRanges(std::span<const int32_t> weights, std::vector<RangePair>& ranges);
    // The entry a drawn value picks: the first non-empty range holding it, else entry 0.
    static int32_t PickEntry(std::span<const RangePair> ranges, int32_t value);

    ActorBehaviorEntry* CurrentEntry() const { return m_currentBehaviorEntry.get(); }
    bool HasActiveBehaviorEntry() const { return CurrentEntry() != nullptr; }
    ActorBehaviorEntry::BehaviorEntryActivateInfo* currentActivateInfo() const { return m_currInitInfo; }

    std::vector<QuorvEngine::Ref<ActorBehaviorEntry>> m_behaviorEntries;
    int32_t m_weightDecay = 0;
    bool m_updateOnStart = false;
    QuorvEngine::Ref<ActorBehaviorEntry> m_currentBehaviorEntry;
    bool m_behaviorsInitialized = false;
    int32_t CurrentEntryIndex = -1;
    bool m_updatedThisFrame = false;
    ActorBehaviorEntry::BehaviorEntryActivateInfo* m_currInitInfo = nullptr;
    ActorBehaviorEntry::FinishedCallback EntryFinishedExternalCallback;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnEntryFinished(ActorBehaviorEntry* entry, float extraTime);
    void OnEntryNearlyFinished(bool chooseNextEarly);
    // Tells the debug log of the driven object which entry starts.
    void TraceEntryStart(const ActorBehaviorEntry& entry) const;

    // Reused by every choice.
    std::vector<int32_t> m_weights;
    std::vector<RangePair> m_ranges;
};
