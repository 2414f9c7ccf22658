#include "story/ZenMomentGraphObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::GraphObjects {

QUORV_REGISTER_TYPE(ZenMomentGraphObject, "BrimorData.GraphObjects.ZenMomentGraphObject", PlotloomData::GraphObjects::SequenceGraphObject)
{
    type.Field("numLoops", &ZenMomentGraphObject::numLoops);
    type.Field("fadeTime", &ZenMomentGraphObject::fadeTime);
    type.Field("maxTime", &ZenMomentGraphObject::maxTime);
    type.Field("m_zenMessage", &ZenMomentGraphObject::m_zenMessage);
}

}  // namespace BrimorData::GraphObjects
