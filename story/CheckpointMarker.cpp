#include "story/CheckpointMarker.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CheckpointMarker, "PlotloomData.CheckpointMarker", DataEditor::MarkerEvent)
{
    type.Field("identifier", &CheckpointMarker::identifier);
    type.Field("evaluateForNextNode", &CheckpointMarker::evaluateForNextNode);
}

}  // namespace PlotloomData
