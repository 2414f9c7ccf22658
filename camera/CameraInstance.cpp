#include "camera/CameraInstance.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(CameraInstance::eBlurSamples, "PlotloomData.CameraInstance+eBlurSamples")
{
    using E = CameraInstance::eBlurSamples;
    type.Add("kOff", E::kOff)
        .Add("kCamera_Default", E::kCamera_Default)
        .Add("k8", E::k8)
        .Add("k16", E::k16)
        .Add("k32", E::k32)
        .Add("k64", E::k64)
        .Add("k128", E::k128)
        .Add("k256", E::k256);
}

QUORV_REGISTER_TYPE(CameraInstance, "PlotloomData.CameraInstance", DataEditor::SceneObject) {}

}  // namespace PlotloomData
