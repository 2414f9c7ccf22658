#include "storydata/DialogEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/pbl/ProtoAttributes.h"
#include "storydata/DialogClip.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(DialogEvent, "PlotloomData.DialogEvent", PlotloomData::SoundEventBase)
{
    type.Field("strength", &DialogEvent::strength);
    type.Field("FeatherSetOffset", &DialogEvent::FeatherSetOffset);
    type.Field("InterpolateFrames", &DialogEvent::InterpolateFrames);
    type.Field("speechOffsetDelay", &DialogEvent::speechOffsetDelay);
    type.Property("wav", &DialogEvent::wav, &DialogEvent::SetWav)
        .Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_useSubtitles", &DialogEvent::m_useSubtitles);
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("UseSubtitles", &DialogEvent::m_useSubtitles), "m_useSubtitles");
}

}  // namespace PlotloomData
