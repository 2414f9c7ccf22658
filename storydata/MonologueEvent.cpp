#include "storydata/MonologueEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/MonologueClip.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(MonologueEvent, "PlotloomData.MonologueEvent", PlotloomData::SoundEventBase)
{
    type.Field("wav", &MonologueEvent::wav).Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData
