#include "storydata/SequenceInPointMarker.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SequenceInPointMarker, "PlotloomData.SequenceInPointMarker", DataEditor::MarkerEvent)
{
}

}  // namespace PlotloomData
