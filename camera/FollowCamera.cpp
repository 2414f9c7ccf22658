#include "camera/FollowCamera.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(FollowCamera, "FollowCamera", QuorvEngine::Component) {}

void FollowCamera::SetTargetPlayer(CharController* player)
{
    CallRecorder::Record(player != nullptr ? "FollowCamera.SetTargetPlayer" : "FollowCamera.SetTargetPlayer none");
}

void FollowCamera::UnlockCamera() { CallRecorder::Record("FollowCamera.UnlockCamera"); }
