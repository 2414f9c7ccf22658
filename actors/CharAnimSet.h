#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorvEngine {
class Animation;
class AnimationClip;
class AnimationState;
class TextAsset;
}  // namespace QuorvEngine
namespace EngineData {
class RootMotionData;
}

// The bundle of move animations the free-roam character walks with, on the root node of an
// animation-set template: the blending constants, the footstep timings of each walk cycle and the
// state names the controller installs the clips under. The constants are public so that a template can
// tune them.
class CharAnimSet : public QuorvEngine::Component
{
    QUORV_TYPE(CharAnimSet, QuorvEngine::Component)

public:
    // The move slots; they also index the controller's animation-state arrays.
    enum eCharMoveAnim : int32_t
    {
        kIdle = 0,
        kWalkSlow = 1,
        kWalk = 2,
        kJog = 3,
        kBoundary = 4,
        kWalkFast = 5,
        kObjectiveLookEnter = 6,
        kObjectiveLookExit = 7,
        kObjectiveLookHold = 8,
        kPushBackLeft = 9,
        kPushBackRight = 10,
        kPushAny = 11,
        kPushForwardLeft = 12,
        kPushForwardRight = 13,
        kNumAnims = 14,
    };

    // The normalised times (0..1) within one walk cycle at which a footstep falls, first 0, last 1.
    struct stepData
    {
        std::vector<float> steps;

        stepData() = default;
        // Copies the timings; a table of fewer than two is reported and still kept.
        explicit stepData(std::vector<float> timings);

        // The step segment normalised time t falls in (1 for the first) and how far into it (0..1).
        // Past every step: the step count and 0. A table too short to have a segment, or a segment of
        // no length, answers segment 1 or that segment with fraction 0 rather than dividing by zero.
        void FindSegment(float t, int32_t& segment, float& fraction) const;
        // The normalised time at the same point of this table's step cycle: segment clamped to the
        // table's segments, fraction of the way through it. A table with fewer than two entries has no
        // segment and answers its only entry (or 0).
        float TimeInSegment(int32_t segment, float fraction) const;
    };

    static constexpr int32_t c_numStepTimings = 6;
    using WalkSlots = std::array<int32_t, 3>;

    // The walk slots of an installation: (kWalkSlow, kWalk, kJog), except where the current slots name
    // something other than kIdle, so an override in force (a walk-animation area's) survives the change
    // of set and becomes the new default. Both end equal.
    static void InitWalkSlots(WalkSlots& current, WalkSlots& defaults);
    // The progression position of a slot: kIdle 0, the current walk slot at index j sits at j + 1 (the
    // first index when listed twice), any other slot -1.
    static int32_t SlotPosition(int32_t slot, const WalkSlots& current);

    // A state's time as a fraction of its length; a state of no length stands at 0.
    static float NormalisedTime(float time, float length);
    // The whole number nearest to a progression, a half going to the even neighbour.
    static int32_t NearestPosition(float progression);
    // The wanted progression for a move of the given stick length, jog value and move factor.
    float TargetProgression(float moveLength, float jog, float moveFactor) const;
    // The progression a start or stop jumps to so that it is never more than 2 from the wanted one.
    static float LimitProgressionGap(float current, float wanted);

    CharAnimSet();
    CharAnimSet(const CharAnimSet& other);
    ~CharAnimSet() override;

    // Installs the set's move states (and, once per set, its root-motion data, extras' weights and
    // names) on the rig's animation component: states per slot with a clip, walk slots (see
    // InitWalkSlots), the extras' weight totals, and the extras' additive states.
    void Init(std::vector<QuorvEngine::AnimationState*>& states, WalkSlots& current, WalkSlots& defaults, float& idleTotal,
              float& walkTotal, QuorvEngine::Animation* animation);
    // Makes (or moves) the carried prop beside the set's node and installs its states like the
    // character's; none without a prop or without prop clips.
    void InitProp(std::vector<QuorvEngine::AnimationState*>& propStates);
    // Takes the set's clips off the rig's animation component and the prop's off the prop's.
    void ClearAnims(QuorvEngine::Animation* animation);
    // The state of that name when it already plays the clip; otherwise the clip added under the name.
    static QuorvEngine::AnimationState* SetAnimClip(QuorvEngine::Animation* animation, const std::string& name,
                                                    QuorvEngine::AnimationClip* clip);
    // The root-motion data of a slot, or none (slot beyond the list, no text, or text that did not read).
    EngineData::RootMotionData* MotionData(int32_t slot) const;

    const std::string& GetAnimName(int32_t slot) const;
    std::string GetIdleExtraName(int32_t index) const;
    std::string GetWalkExtraName(int32_t index) const;

    std::vector<QuorvEngine::Ref<QuorvEngine::AnimationClip>> m_clips;
    std::vector<QuorvEngine::Ref<QuorvEngine::TextAsset>> m_motionDataAssets;
    // Built on the first installation: one entry per motion-data asset, none where it did not read.
    std::vector<std::unique_ptr<EngineData::RootMotionData>> m_motionData;
    bool m_motionDataBuilt = false;
    std::vector<QuorvEngine::Ref<QuorvEngine::AnimationClip>> m_idleExtras;
    std::vector<QuorvEngine::Ref<QuorvEngine::AnimationClip>> m_walkExtras;
    std::vector<QuorvEngine::Ref<QuorvEngine::AnimationClip>> m_PropClips;
    std::vector<QuorvEngine::Ref<QuorvEngine::AnimationClip>> m_PropIdles;
    std::vector<QuorvEngine::Ref<QuorvEngine::AnimationClip>> m_PropWalks;
    QuorvEngine::Ref<QuorvEngine::Entity> m_Prop;
    QuorvEngine::Ref<QuorvEngine::Entity> m_PropInstance;
    QuorvEngine::Ref<QuorvEngine::Animation> m_PropAnimComp;
    // The controller's leading move slot right after installation.
    int32_t m_baseAnim = kJog;
    std::vector<float> m_idleExtrasWeights;
    std::vector<float> m_walkExtrasWeights;
    float m_idleExtrasTotalWeight = 0;
    float m_walkExtrasTotalWeight = 0;
    // The set's clips also animate head and face, so they play on higher animation layers.
    bool m_animatesHeadFace = false;

    float c_maxIdleFade = 2;  // weight change per second when blending back to idle
    float c_maxFade = 7;      // progression and weight change per second while moving
    // [1]: stick length at which the walk blend starts; [3]: jog value above which jogging starts.
    std::array<float, 4> c_minFade = {0, 0.4f, 0.4f, 0.01f};
    // [1]: stick range over which slot 1 blends into slot 2; [3]: jog range from slot 2 into slot 3.
    std::array<float, 4> c_fadeAmt = {0.4f, 0.2f, 0.2f, 0.9f};
    std::array<stepData, c_numStepTimings> c_stepTimings = DefaultStepTimings();
    float c_minWeight = 0.001f;  // at or below it a move state is switched off
    float c_minIdleExtrasTime = 5;
    float c_maxIdleExtrasTime = 10;
    float c_minWalkExtrasTime = 5;
    float c_maxWalkExtrasTime = 10;
    float c_extrasFadeOutTime = 0.3f;

    std::array<std::string, kNumAnims> m_baseClipNames = {
        "kIdle",         "kWalkSlow",     "kWalk",   "kJog",           "kBoundary",        "kWalkFast",     "kObjectiveLookEnter",
        "kObjectiveLookExit", "kObjectiveLookHold", "kPushBackLeft", "kPushBackRight", "kPushAny", "kPushForwardLeft", "kPushForwardRight"};

    // Per extra: "WalkExtra"/"IdleExtra" and its index when it has a clip, empty otherwise.
    std::vector<std::string> m_walkAnimNames;
    std::vector<std::string> m_idleAnimNames;

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    static std::array<stepData, c_numStepTimings> DefaultStepTimings();
    void BuildOnce();
    void InstallExtras(QuorvEngine::Animation* animation, const std::vector<QuorvEngine::Ref<QuorvEngine::AnimationClip>>& clips,
                       const std::vector<std::string>& names, int32_t layer, QuorvEngine::Transform* limit,
                       std::vector<QuorvEngine::AnimationState*>* out) const;
};
