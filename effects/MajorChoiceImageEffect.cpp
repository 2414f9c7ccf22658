#include "effects/MajorChoiceImageEffect.h"

#include <fmt/format.h>

#include "camera/BrimorMainCamera.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(MajorChoiceImageEffect, "MajorChoiceImageEffect", QuorvEngine::Component) {}

MajorChoiceImageEffect* MajorChoiceImageEffect::OnMainCamera()
{
    QuorvEngine::Camera* camera = BrimorMainCamera::main();
    return camera != nullptr && camera->entity() != nullptr ? camera->entity()->GetComponent<MajorChoiceImageEffect>() : nullptr;
}

void MajorChoiceImageEffect::StartEffect(const ZaltAudioManager::ZaltPlayParams& request)
{
    m_running = true;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("MajorChoiceImageEffect.StartEffect {} {}", request.ClipName, request.cueSheet));
}

void MajorChoiceImageEffect::StopEffect()
{
    m_running = false;
    CallRecorder::Record("MajorChoiceImageEffect.StopEffect");
}
