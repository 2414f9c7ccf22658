#include "storydata/SequenceOutPointMarker.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SequenceOutPointMarker, "PlotloomData.SequenceOutPointMarker", DataEditor::MarkerEvent)
{
}

}  // namespace PlotloomData
