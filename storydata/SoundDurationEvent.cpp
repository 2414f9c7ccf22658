#include "storydata/SoundDurationEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/AudioClip.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SoundDurationEvent, "PlotloomData.SoundDurationEvent", PlotloomData::SoundEventBase)
{
    type.Field("looping", &SoundDurationEvent::looping);
    type.Field("wav", &SoundDurationEvent::wav).Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData
