#include "storydata/NoteEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(NoteEvent, "PlotloomData.NoteEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("noteText", &NoteEvent::noteText);
}

}  // namespace PlotloomData
