#include "actors/CharController.h"

#include "actors/ActorBehaviorComponent.h"
#include "effects/CharMaterialSwap.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(CharController, "CharController", QuorvEngine::Component) {}

void CharController::Pause(bool state) { CallRecorder::Record(state ? "CharController.Pause true" : "CharController.Pause false"); }

void CharController::ExtractPositionFromRig() { CallRecorder::Record("CharController.ExtractPositionFromRig"); }

void CharController::ActivateNavAgent() { CallRecorder::Record("CharController.ActivateNavAgent"); }

void CharController::DeactivateNavAgent() { CallRecorder::Record("CharController.DeactivateNavAgent"); }

void CharController::SetAttachObjActive(bool isActive)
{
    CallRecorder::Record(isActive ? "CharController.SetAttachObjActive true" : "CharController.SetAttachObjActive false");
}

void CharController::EvaluateMaterialSwap()
{
    if (CharMaterialSwap* swap = entity()->GetComponentInChildren<CharMaterialSwap>(true))
        swap->Evaluate();
}

void CharController::SetupAnimSet(FWCharAnimSet* animSet)
{
    CallRecorder::Record(animSet != nullptr ? "CharController.SetupAnimSet set" : "CharController.SetupAnimSet default");
}

void CharController::StartNewBehavior(ActorBehaviorComponent* component)
{
    CallRecorder::Record(component != nullptr ? "CharController.StartNewBehavior " + component->entity()->name()
                                              : std::string("CharController.StartNewBehavior none"));
}
