#include "story/BehaviorTimelineCommand.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/Sequence.h"

QUORV_REGISTER_TYPE(BehaviorTimelineCommand, "BehaviorTimelineCommand", PlotloomData::TriggerableObject)
{
    type.Field("sequence", &BehaviorTimelineCommand::sequence).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("Type", &BehaviorTimelineCommand::Type);
}

