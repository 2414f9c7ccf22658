#pragma once

#include <memory>
#include <string>

#include "actors/ActorBehaviorAnimEntry.h"
#include "engine/core/Ref.h"

class BehaviorPath;

// Plays its clip while walking the driven node along a behaviour path. The path position moves at a
// fixed share of the path a second, corrected by how far the node actually moved, so a character
// keeps an even pace over segments of different lengths.
class ActorBehaviorPathEntry : public ActorBehaviorAnimEntry
{
    QUORV_TYPE(ActorBehaviorPathEntry, ActorBehaviorAnimEntry)

public:
    enum class PathWrapMode : int32_t
    {
        Loop = 0,
        Once = 1,
        UseDuration = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(PathWrapMode)

    class PathBehaviorActivateInfo : public AnimBehaviorActivateInfo
    {
    };

    ActorBehaviorPathEntry() = default;
    ActorBehaviorPathEntry(const ActorBehaviorPathEntry& other);

    bool Init(QuorvEngine::Entity* parent, int32_t componentWeightDecay) override;
    BehaviorEntryActivateInfo* GetActivateInfo() override { return MyActivateInfo(); }
    // The start time given is the previous entry's overshoot, taken as a path position.
    void Activate(bool useActivateInfo, float startTime) override;
    void UpdateEntry(float dt) override;
    void Reset(bool resetUses) override;
    std::string GetName() const override;

    QuorvEngine::Ref<BehaviorPath> m_behaviorPath;
    float m_percentPerSecond = 0.2f;
    PathWrapMode m_wrapMode = PathWrapMode::Loop;
    QuorvEngine::Ref<QuorvEngine::Transform> m_targetObj;
    float m_currPercent = 0.0f;
    float m_pathSpeed = 0.0f;
    float m_originalDuration = -1.0f;

protected:
    AnimBehaviorActivateInfo* MyActivateInfo() override;

private:
    std::unique_ptr<PathBehaviorActivateInfo> m_myActivateInfo;
};
