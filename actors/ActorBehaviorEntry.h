#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace QuorvEngine {
class Entity;
}
namespace PlotloomData {
class ActorLookatEvent;
}

// One thing an ambient behaviour can do (an animation, a walk along a path), on its own node under the
// behaviour's root. Its weight decays with every use; its behaviour component picks entries by weight.
class ActorBehaviorEntry : public QuorvEngine::Component
{
    QUORV_TYPE(ActorBehaviorEntry, QuorvEngine::Component)

public:
    // What the caller may fill in before the chosen entry starts (a blend from the pose before, the
    // look-at to hand back), and the start itself.
    class BehaviorEntryActivateInfo
    {
    public:
        virtual ~BehaviorEntryActivateInfo() = default;

        void Activate()
        {
            if (OnActivateDelegate)
                OnActivateDelegate();
        }
        virtual void Reset(std::function<void()> onActivate)
        {
            OnActivateDelegate = std::move(onActivate);
            m_lookAtEvent = nullptr;
        }

        std::function<void()> OnActivateDelegate;
        std::function<void(PlotloomData::ActorLookatEvent*)> m_UpdateLookAtCallback;
        PlotloomData::ActorLookatEvent* m_lookAtEvent = nullptr;
    };

    using FinishedCallback = std::function<void(ActorBehaviorEntry*, float)>;
    using NearlyFinishedCallback = std::function<void(bool)>;

    ActorBehaviorEntry() = default;
    // A copy (an instantiated template) takes the authored settings; its component installs its own
    // callbacks.
    ActorBehaviorEntry(const ActorBehaviorEntry& other);

    // Clamps the authored weight to 0..100 and adds the component's decay to the entry's own; a retried
    // initialisation adds it again.
    virtual bool Init(QuorvEngine::Entity* parent, int32_t componentWeightDecay);
    virtual BehaviorEntryActivateInfo* GetActivateInfo() = 0;
    // The timer starts at startTime; one more use; the nearly-finished offset is armed.
    virtual void Activate(bool useActivateInfo, float startTime);
    virtual void UpdateEntry(float dt);
    // Reports nearly finished, then finished, once the timer passes the duration (endless entries never).
    virtual void MyLateUpdate();
    // Whether the next entry should start while this one still fades out.
    virtual bool EntryNearlyFinished() { return false; }
    virtual void Reset(bool resetUses);
    virtual std::string GetName() const { return "DefaultBehaviorName"; }

    void EntryComplete(float extraTime);
    int32_t GetCurrentWeight() const;
    float timer() const { return m_timer; }

    int32_t m_originalWeight = 5;
    int32_t m_weightDecay = 0;
    float m_duration = -1.0f;
    float m_nearlyFinishedOffset = 0.0f;
    int32_t m_numUses = 0;
    float m_timer = 0.0f;
    float m_currNearlyFinishedOffset = 0.0f;
    FinishedCallback BehaviorEntryFinishedCallback;
    NearlyFinishedCallback OnEntryNearlyFinished;

protected:
    // Entries are stepped by their component, never by the frame.
    bool TakesFrameSteps() const override { return false; }
};
