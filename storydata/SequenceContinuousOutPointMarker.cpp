#include "storydata/SequenceContinuousOutPointMarker.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SequenceContinuousOutPointMarker, "PlotloomData.SequenceContinuousOutPointMarker",
                    DataEditor::MarkerEvent)
{
}

}  // namespace PlotloomData
