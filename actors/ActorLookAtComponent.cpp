#include "actors/ActorLookAtComponent.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorLookatEvent.h"
#include "engine/math/Mathf.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

namespace {

// The event's look point: its target's place, with or without the event's offset. Sub-targets (a
// bone of a target actor) join with the full look-at targeting.
QuorvEngine::Vector3 TargetPoint(const DataEditor::SceneObject* target, const QuorvEngine::Vector3& offset, bool withOffset)
{
    if (target == nullptr)
        return QuorvEngine::Vector3::zero;
    return withOffset ? target->m_internalLocalPosition + offset : target->m_internalLocalPosition;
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
    m_firstEventOnLastFrame = false;
    active = false;
}

float ActorLookAtComponent::AddAndClampValue(float orig, float delta, float crossFade) { return std::min(orig + delta * crossFade, 1.0f); }

float ActorLookAtComponent::HandleLookAtEvent(ActorLookatEvent* lookAtEvent, float currentTime, bool /*savePrevBoneTransforms*/,
                                              float allowedWeight)
{
    if (lookAtEvent == nullptr)
        return allowedWeight;
    if (currentTime != -1.0f && !lookAtEvent->Active(currentTime))
        return allowedWeight;
    if (lookAtEvent->target == nullptr)
        return allowedWeight;
    const float c = lookAtEvent->crossFade() * lookAtEvent->blend() * allowedWeight;
    if (c <= 0.0f)
        return allowedWeight;

    const float asked[4] = {lookAtEvent->overallWeight, lookAtEvent->bodyWeight, lookAtEvent->headWeight, lookAtEvent->eyesWeight};
    float* weights[4] = {&m_overallWeight, &m_bodyWeight, &m_headWeight, &m_eyesWeight};
    for (int i = 0; i < 4; ++i)
        *weights[i] = m_firstEventOnLastFrame ? asked[i] * c : AddAndClampValue(*weights[i], asked[i], c);

    const DataEditor::SceneObject* eyes = lookAtEvent->eyesTarget != nullptr ? lookAtEvent->eyesTarget : lookAtEvent->target;
    const QuorvEngine::Vector3 main = TargetPoint(lookAtEvent->target, lookAtEvent->offset(), true);
    const QuorvEngine::Vector3 mainNoOffset = TargetPoint(lookAtEvent->target, lookAtEvent->offset(), false);
    const QuorvEngine::Vector3 eye = TargetPoint(eyes, lookAtEvent->eyesOffset(), true);
    const QuorvEngine::Vector3 eyeNoOffset = TargetPoint(eyes, lookAtEvent->eyesOffset(), false);
    if (m_numTargets > 0)
    {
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
    m_eyesWeightClamp = lookAtEvent->clampWeightEyes;
    active = true;
    return allowedWeight - c;
}

}  // namespace PlotloomData
