#include "storydata/SequenceContinuousLoopPointMarker.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SequenceContinuousLoopPointMarker, "PlotloomData.SequenceContinuousLoopPointMarker",
                    DataEditor::MarkerEvent)
{
}

}  // namespace PlotloomData
