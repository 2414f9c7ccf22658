#include "story/Sequence.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(Sequence, "PlotloomData.Sequence", DataEditor::ModeObject)
{
    type.Field("cantSkip", &Sequence::cantSkip);
}

void Sequence::SetEnableForTimelineObjects(Timeline* /*timeline*/, bool /*enable*/) {}

}  // namespace PlotloomData
