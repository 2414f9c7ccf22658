#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace PlotloomData {

class ActorLookatEvent;

// What the look-at events of one frame ask of an actor: accumulated weights for the whole body, the
// spine, the head and the eyes, and the points to look at. The actor hands the result to its rig's
// look-at solver and eye controller. Events take their crossfade times blend times the allowance they
// are given and return the rest.
class ActorLookAtComponent
{
public:
    // Back to zero at the start of each main-timeline late update; the eye clamp is kept.
    void ResetLookAts();
    // One event at a time (-1: a behaviour's look-at, whatever the event's timing); the allowance left.
    float HandleLookAtEvent(ActorLookatEvent* lookAtEvent, float currentTime, bool savePrevBoneTransforms, float allowedWeight);
    // min(orig + delta x crossFade, 1).
    static float AddAndClampValue(float orig, float delta, float crossFade);
    // The event's main and eyes points at a time (a named bone of a target actor, else the target's
    // place), each with its offset; noOffset receives the point without it.
    static QuorvEngine::Vector3 GetTargetPos(ActorLookatEvent* lookAtEvent, float time, QuorvEngine::Vector3& noOffset,
                                             bool savePrevBoneTransforms);
    static QuorvEngine::Vector3 GetEyesTargetPos(ActorLookatEvent* lookAtEvent, float time, QuorvEngine::Vector3& noOffset,
                                                 bool savePrevBoneTransforms);

    float m_overallWeight = 0.0f;
    float m_bodyWeight = 0.0f;
    float m_headWeight = 0.0f;
    float m_eyesWeight = 0.0f;
    float m_eyesWeightClamp = 0.0f;
    QuorvEngine::Vector3 m_mainTargetPos;
    QuorvEngine::Vector3 m_mainTargetPosNoOffset;
    QuorvEngine::Vector3 m_eyesTargetPos;
    QuorvEngine::Vector3 m_eyesTargetPosNoOffset;
    int32_t m_numTargets = 0;
    bool m_hasEyeTarget = false;
    bool m_firstEventOnLastFrame = false;
    bool active = false;
};

}  // namespace PlotloomData
