/*
 * Registers the line's text and subtitle key. The key is the raw member, so an empty one shows as
 * empty, without the node-name fallback.
 */
#include "storydata/MonologueClip.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(MonologueClip, "PlotloomData.MonologueClip", PlotloomData::AudioClip)
{
    type.Field("dialogText", &MonologueClip::dialogText);
    type.Field("m_localizationTextKey", &MonologueClip::m_localizationTextKey);
}

}  // namespace PlotloomData
