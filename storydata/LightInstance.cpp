#include "storydata/LightInstance.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(LightInstance, "PlotloomData.LightInstance", DataEditor::SceneObject)
{
    type.Field("range", &LightInstance::range);
    type.Field("color", &LightInstance::color);
    type.Field("cullingMask", &LightInstance::cullingMask);
    type.Field("intensity", &LightInstance::intensity);
    type.Field("angle", &LightInstance::angle);
    type.Field("type", &LightInstance::type);
    type.Field("m_shadows", &LightInstance::m_shadows);
    type.Field("shadowStrength", &LightInstance::shadowStrength);
    type.Field("shadowBias", &LightInstance::shadowBias);
    type.Field("dontHideInFreeroam", &LightInstance::dontHideInFreeroam);
}

}  // namespace PlotloomData
