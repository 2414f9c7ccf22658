// Posing a rig at once to read a bone, for the actors and their behaviours.

#include "foundation/util/UtilFunctions.h"

#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/InvariantText.h"

using QuorvEngine::AnimationState;
using QuorvEngine::Quaternion;
using QuorvEngine::Ref;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

namespace {

// Kept between calls so a sampling every frame reuses their room.
struct SampleCaches
{
    // States that were enabled before the sampling.
    std::vector<Ref<AnimationState>> toEnable;
    // States with a weight above zero, with that weight, whether enabled or not.
    std::vector<std::pair<Ref<AnimationState>, float>> weights;
    // Filled in step with prevRot: the same index is the same bone in both.
    std::vector<std::pair<Ref<Transform>, Vector3>> prevPos;
    std::vector<std::pair<Ref<Transform>, Quaternion>> prevRot;
};

// One set of lists serves all callers, so one sampling must finish before the next begins.
SampleCaches& Caches()
{
    static SampleCaches caches;
    return caches;
}

} // namespace

void UtilFunctions::SampleAnimState(QuorvEngine::Animation* anim, AnimationState* state, Vector3& position,
                                    Quaternion& rotation, std::vector<Ref<Transform>>& transforms,
                                    std::string_view transformNameToFind, bool savePrevBoneTransforms)
{
    // Set before the first return, so the caller gets zero and identity rather than old values
    // when there is nothing to sample.
    position = Vector3(0.0f, 0.0f, 0.0f);
    rotation = Quaternion::identity;
    if (anim == nullptr)
        return;
    SampleCaches& caches = Caches();
    bool stateWasEnabled = false;
    if (state != nullptr)
    {
        caches.weights.clear();
        caches.toEnable.clear();
        // Read before the loop, which switches off every state of the animation, this one
        // included.
        stateWasEnabled = state->enabled;
        for (int32_t i = 0; i < anim->stateCount(); ++i)
        {
            AnimationState* other = anim->GetStateAt(i);
            if (other->enabled)
                caches.toEnable.emplace_back(other);
            if (other->weight > 0.0f)
                caches.weights.emplace_back(other, other->weight);
            other->enabled = false;
            other->weight = 0.0f;
        }
    }
    // A filled list is used as it is: nodes added to the rig since then are neither saved nor
    // searched until the caller empties it.
    if (transforms.empty())
    {
        for (Transform* node : anim->entity()->GetComponentsInChildren<Transform>(true))
            transforms.emplace_back(node);
    }
    if (savePrevBoneTransforms)
    {
        caches.prevPos.clear();
        caches.prevRot.clear();
        for (const Ref<Transform>& node : transforms)
        {
            // A node that has gone is left out of both lists, which keeps their indices matched.
            if (const Transform* bone = node.get())
            {
                caches.prevPos.emplace_back(node, bone->position());
                caches.prevRot.emplace_back(node, bone->rotation());
            }
        }
    }
    if (state != nullptr)
    {
        // Comes after the loop has silenced the animation's states, so this one alone shapes the
        // pose. Without a state no flag or weight is touched.
        state->enabled = true;
        state->weight = 1.0f;
    }
    anim->Sample();
    if (savePrevBoneTransforms)
    {
        // The rig goes back even when no bone is asked for: the caller asked to leave it unchanged.
        for (size_t i = 0; i < caches.prevPos.size(); ++i)
        {
            Transform* bone = caches.prevPos[i].first.get();
            if (bone == nullptr)
                continue;
            // Runs on after a match, so with several bones of that name the last one is reported;
            // the branch without saving stops at the first.
            if (!transformNameToFind.empty() && QuorvEngine::EqualsIgnoreCase(bone->entity()->name(), transformNameToFind))
            {
                position = bone->position();
                rotation = bone->rotation();
            }
            // Putting a parent back moves its children too, so the list must hold parents before
            // children; each child's own entry then sets it right.
            bone->SetPositionAndRotation(caches.prevPos[i].second, caches.prevRot[i].second);
        }
    }
    else if (!transformNameToFind.empty())
    {
        for (const Ref<Transform>& node : transforms)
        {
            const Transform* bone = node.get();
            if (bone != nullptr && QuorvEngine::EqualsIgnoreCase(bone->entity()->name(), transformNameToFind))
            {
                // The rotation is left at identity here.
                position = bone->position();
                break;
            }
        }
    }
    if (state != nullptr)
    {
        for (const Ref<AnimationState>& enabledRef : caches.toEnable)
        {
            AnimationState* enabledState = enabledRef.get();
            if (enabledState == nullptr)
                continue;
            enabledState->enabled = true;
            for (const auto& [weighted, weight] : caches.weights)
            {
                // Matched by state, not by index: the lists hold different selections, since an
                // enabled state of weight 0 is only in the first.
                if (weighted.get() == enabledState)
                {
                    enabledState->weight = weight;
                    break;
                }
            }
        }
        // A state that was off before is not in toEnable, so only this line switches it off again.
        state->enabled = stateWasEnabled;
    }
}

// A sampling empties the lists it is about to use, so no result depends on this call; it lets go
// of the held references sooner.
void UtilFunctions::Clear()
{
    SampleCaches& caches = Caches();
    caches.toEnable.clear();
    caches.weights.clear();
    caches.prevPos.clear();
    caches.prevRot.clear();
}
