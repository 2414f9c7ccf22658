/*
 * Plays a dialogue line through the audio step and drives the target actor's lip sync from it.
 * Trigger hands the clip and owner to the base step, then DriveTarget passes the line's time to
 * the actor, once at the start and again on each update.
 */
#include "story/DialogObject.h"

#include "actors/ActorInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/DialogClip.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(DialogObject, "PlotloomData.DialogObject", AudioObject)
{
    type.Field("dialogClip", &DialogObject::dialogClip).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("target", &DialogObject::target).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("strength", &DialogObject::strength);
}

bool DialogObject::Trigger()
{
    voClip = dialogClip;
    // Set before the base trigger runs; an owner set earlier wins over the target.
    if (OwnerObject == nullptr && target != nullptr)
        OwnerObject = target;
    const bool played = AudioObject::Trigger();
    if (target != nullptr && target->Instance() != nullptr)
    {
        // The first pose is applied at time zero, without waiting for an update.
        currentTime = 0.0f;
        DriveTarget();
    }
    return played;
}

void DialogObject::OnUpdate(float dt)
{
    currentTime += dt;
    if (target != nullptr)
        DriveTarget();
}

void DialogObject::DriveTarget()
{
    target->HandleDialogObject(this, currentTime);
    target->UpdateActiveAnimations(currentTime);
}

void DialogObject::GetVisemeWeights(float time, std::span<float> weights) const
{
    if (dialogClip != nullptr)
        dialogClip->GetVisemeWeights(time, 0.0f, strength, weights);
}

}  // namespace PlotloomData
