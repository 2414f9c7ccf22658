/*
 * Blends look-at events into four weights and two look-at points, each point kept with and without
 * its offset. ResetLookAts clears the accumulation; HandleLookAtEvent then takes one event at a
 * time and returns the allowance left for the next. The first event that counts sets the points
 * outright and later ones pull them toward their own, so the order of calls changes the result.
 * GetTargetPos and GetEyesTargetPos keep no state in the component.
 */
#include "actors/ActorLookAtComponent.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorInstance.h"
#include "actors/ActorLookatEvent.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflected.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

namespace {

// An empty name and "(none)" both mean the target as a whole. The literal has to stay equal to
// ActorLookatEvent::c_noneSubTarget.
bool NamesBone(const std::string& bone) { return !bone.empty() && bone != "(none)"; }

// A target's place: a bone of a target actor when one is named, the scene object's own place otherwise.
QuorvEngine::Vector3 PlaceOf(DataEditor::SceneObject* target, const std::string& bone, float time, bool savePrevBoneTransforms)
{
    // A bone named on a target that is not an actor is ignored. The target is dereferenced below
    // without a check, so callers test it for null first.
    if (auto* actor = QuorvEngine::AsRegistered<ActorInstance>(target); actor != nullptr && NamesBone(bone))
        return actor->GetTransformPositionAtTime(time, bone, savePrevBoneTransforms);
    return target->m_internalLocalPosition;
}

QuorvEngine::Vector3 Toward(const QuorvEngine::Vector3& from, const QuorvEngine::Vector3& to, float share)
{
    return from + (to - from) * share;
}

}  // namespace

void ActorLookAtComponent::ResetLookAts()
{
    m_overallWeight = m_bodyWeight = m_headWeight = m_eyesWeight = 0.0f;
    m_mainTargetPos = m_mainTargetPosNoOffset = m_eyesTargetPos = m_eyesTargetPosNoOffset = QuorvEngine::Vector3::zero;
    m_numTargets = 0;
    m_hasEyeTarget = false;
    // Must be cleared with the weights: left on, it would make the next round's events overwrite
    // each other's weights instead of adding them.
    m_firstEventOnLastFrame = false;
    active = false;
}

// Only the top is capped: 0.8 + 0.5 x 0.6 = 1.1 gives 1, while a negative sum passes through.
float ActorLookAtComponent::AddAndClampValue(float orig, float delta, float crossFade) { return std::min(orig + delta * crossFade, 1.0f); }

float ActorLookAtComponent::HandleLookAtEvent(ActorLookatEvent* lookAtEvent, float currentTime, bool savePrevBoneTransforms,
                                              float allowedWeight)
{
    if (lookAtEvent == nullptr)
        return allowedWeight;
    if (currentTime != -1.0f && !lookAtEvent->Active(currentTime))
        return allowedWeight;
    if (lookAtEvent->target == nullptr)
        return allowedWeight;
    // The event's share: crossfade 0.5 x blend 0.8 x allowance 1 gives 0.4, and 0.6 is returned
    // for the next event.
    const float c = lookAtEvent->crossFade() * lookAtEvent->blend() * allowedWeight;
    // An event without a share must leave before the count goes up, or it would take the place of
    // the first event and set the points.
    if (c <= 0.0f)
        return allowedWeight;

    const float asked[4] = {lookAtEvent->overallWeight, lookAtEvent->bodyWeight, lookAtEvent->headWeight, lookAtEvent->eyesWeight};
    float* weights[4] = {&m_overallWeight, &m_bodyWeight, &m_headWeight, &m_eyesWeight};
    // Once the first event is on its last frame, each later one replaces the weights, uncapped, so
    // the ending event no longer adds to them. The flag is set further down, after this step, so
    // the first event itself still goes through the capped sum.
    for (int i = 0; i < 4; ++i)
        *weights[i] = m_firstEventOnLastFrame ? asked[i] * c : AddAndClampValue(*weights[i], asked[i], c);

    QuorvEngine::Vector3 mainNoOffset, eyeNoOffset;
    const QuorvEngine::Vector3 main = GetTargetPos(lookAtEvent, currentTime, mainNoOffset, savePrevBoneTransforms);
    const QuorvEngine::Vector3 eye = GetEyesTargetPos(lookAtEvent, currentTime, eyeNoOffset, savePrevBoneTransforms);
    if (m_numTargets > 0)
    {
        // Nothing above limits c to 1, and a larger share would carry the points past the new
        // target. With c = 0.25 a point at x = 0 moves to 2.5 on the way to x = 10.
        const float s = QuorvEngine::Mathf::Clamp01(c);
        m_mainTargetPos = Toward(m_mainTargetPos, main, s);
        m_mainTargetPosNoOffset = Toward(m_mainTargetPosNoOffset, mainNoOffset, s);
        m_eyesTargetPos = Toward(m_eyesTargetPos, eye, s);
        m_eyesTargetPosNoOffset = Toward(m_eyesTargetPosNoOffset, eyeNoOffset, s);
    }
    else
    {
        m_mainTargetPos = main;
        m_mainTargetPosNoOffset = mainNoOffset;
        m_eyesTargetPos = eye;
        m_eyesTargetPosNoOffset = eyeNoOffset;
        if (std::fabs(currentTime - lookAtEvent->activeEndTime()) < 0.001f)
            m_firstEventOnLastFrame = true;
    }
    ++m_numTargets;
    if (lookAtEvent->eyesTarget != nullptr)
        m_hasEyeTarget = true;
    // Not blended: the last event that counts decides the clamp.
    m_eyesWeightClamp = lookAtEvent->clampWeightEyes;
    active = true;
    return allowedWeight - c;
}

QuorvEngine::Vector3 ActorLookAtComponent::GetTargetPos(ActorLookatEvent* lookAtEvent, float time, QuorvEngine::Vector3& noOffset,
                                                       bool savePrevBoneTransforms)
{
    if (lookAtEvent == nullptr || lookAtEvent->target == nullptr)
    {
        noOffset = QuorvEngine::Vector3::zero;
        return QuorvEngine::Vector3::zero;
    }
    // The caller's noOffset is filled first, then the offset goes on top of it.
    noOffset = PlaceOf(lookAtEvent->target, lookAtEvent->subTarget, time, savePrevBoneTransforms);
    return noOffset + lookAtEvent->offset();
}

QuorvEngine::Vector3 ActorLookAtComponent::GetEyesTargetPos(ActorLookatEvent* lookAtEvent, float time, QuorvEngine::Vector3& noOffset,
                                                           bool savePrevBoneTransforms)
{
    if (lookAtEvent == nullptr)
    {
        noOffset = QuorvEngine::Vector3::zero;
        return QuorvEngine::Vector3::zero;
    }
    // Without eyes of their own the eyes follow the main target, still with the eyes offset.
    if (lookAtEvent->eyesTarget != nullptr)
        noOffset = PlaceOf(lookAtEvent->eyesTarget, lookAtEvent->eyesSubTarget, time, savePrevBoneTransforms);
    else if (lookAtEvent->target != nullptr)
        noOffset = PlaceOf(lookAtEvent->target, lookAtEvent->subTarget, time, savePrevBoneTransforms);
    else
        noOffset = QuorvEngine::Vector3::zero;
    // With neither target set this is the eyes offset alone, whereas a null event gives zero.
    return noOffset + lookAtEvent->eyesOffset();
}

}  // namespace PlotloomData
