/*
 * Applies a queued normalised time to the animator in LateUpdate and sets its playback speed. The
 * queue is one value and a flag, so in a frame without a new value the animator plays on by
 * itself.
 */
#include "effects/LoopingEnvironmentController.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(LoopingEnvironmentController, "LoopingEnvironmentController", QuorvEngine::Component)
{
    type.Field("m_currentNTime", &LoopingEnvironmentController::m_currentNTime);
}

void LoopingEnvironmentController::Start() { m_currentAnimator = GetComponent<QuorvEngine::Animator>(); }

void LoopingEnvironmentController::LateUpdate()
{
    if (!m_activatedThisFrame)
        return;
    m_activatedThisFrame = false;
    // Replays the state layer 0 is already in, so only the position within it changes.
    if (QuorvEngine::Animator* animator = m_currentAnimator.get())
        animator->Play(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0, m_currentNTime);
}

void LoopingEnvironmentController::SetSpeed(float speed)
{
    // The speed may be set before Start has run, so a missing animator is looked up here.
    if (!m_currentAnimator)
        m_currentAnimator = GetComponent<QuorvEngine::Animator>();
    QuorvEngine::Animator* animator = m_currentAnimator.get();
    if (animator == nullptr)
    {
        CommonTools::Output::ErrorMsg("LoopingEnvironmentController: the object has no Animator: {0}", entity()->name());
        return;
    }
    animator->speed = speed;
}
