#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "actors/ActorBehaviorEntry.h"
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Plays one looping clip on the animation component of the node the behaviour drives. Every animation
// entry of one character plays under the same state name, so a behaviour cross-fades from one entry to
// the next on layer 1.
class ActorBehaviorAnimEntry : public ActorBehaviorEntry
{
    QUORV_TYPE(ActorBehaviorAnimEntry, ActorBehaviorEntry)

public:
    // Filled by the actor when it switches behaviours with a blend: bones held at their recorded pose
    // while the new clip blends in by hand.
    class AnimBehaviorActivateInfo : public BehaviorEntryActivateInfo
    {
    public:
        void Reset(std::function<void()> onActivate) override
        {
            m_transformsToBlend.clear();
            m_boneNameToLocalPositions.clear();
            m_boneNameToLocalRotations.clear();
            m_manualBlendInTime = 0.0f;
            m_usePrevTransformOffset = true;
            BehaviorEntryActivateInfo::Reset(std::move(onActivate));
        }

        std::unordered_map<std::string, QuorvEngine::Ref<QuorvEngine::Transform>> m_transformsToBlend;
        std::unordered_map<std::string, QuorvEngine::Vector3> m_boneNameToLocalPositions;
        std::unordered_map<std::string, QuorvEngine::Quaternion> m_boneNameToLocalRotations;
        float m_manualBlendInTime = 0.0f;
        bool m_usePrevTransformOffset = false;
    };

    ActorBehaviorAnimEntry() = default;
    // A copy makes its own activate info when first asked.
    ActorBehaviorAnimEntry(const ActorBehaviorAnimEntry& other);

    static inline float DefaultCrossfadeValue = 0.3f;
    static constexpr int32_t c_animLayer = 1;

    bool Init(QuorvEngine::Entity* parent, int32_t componentWeightDecay) override;
    BehaviorEntryActivateInfo* GetActivateInfo() override;
    void Activate(bool useActivateInfo, float startTime) override;
    void UpdateEntry(float dt) override;
    void MyLateUpdate() override;
    bool EntryNearlyFinished() override { return true; }
    void Reset(bool resetUses) override;
    std::string GetName() const override { return m_animClipName; }

    // The cross-fade's state while it plays, else the clip's own.
    QuorvEngine::AnimationState* GetActiveAnimState() const;

    // Whether the entry blends in by hand; bonePosition is where the named bone stands with the active
    // state alone (zero when the bone or the state is missing). The rig keeps that pose and the
    // character's other states are switched back on. transforms is the caller's bone list, filled on
    // first use.
    bool GetCurrentAnimStateInfo(std::string_view transformName, QuorvEngine::Vector3& bonePosition,
                                 std::vector<QuorvEngine::Ref<QuorvEngine::Transform>>& transforms);

    QuorvEngine::Ref<QuorvEngine::AnimationClip> m_animClip;
    QuorvEngine::Ref<QuorvEngine::AnimationState> m_animState;
    QuorvEngine::Ref<QuorvEngine::AnimationState> m_crossfadeAnimState;
    std::string m_animClipName;
    QuorvEngine::Ref<QuorvEngine::Animation> m_animComp;
    bool m_manualBlend = false;
    float m_blendDuration = 0.0f;
    float m_blendPos = 0.0f;
    float m_animSpeed = 1.0f;
    std::function<void()> OnManualBlendFinished;

protected:
    // The path entry brings its own kind of activate info.
    virtual AnimBehaviorActivateInfo* MyActivateInfo();

private:
    static void Silence(QuorvEngine::AnimationState* state);

    std::unique_ptr<AnimBehaviorActivateInfo> m_myActivateInfo;
};
