#include "actors/WrinkleEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(WrinkleEvent, "PlotloomData.WrinkleEvent", DataEditor::TimelineDurationEvent)
{
    type.Property("WrinkleWeight0", &WrinkleEvent::WrinkleWeight0, &WrinkleEvent::SetWrinkleWeight0);
    type.Property("WrinkleWeight1", &WrinkleEvent::WrinkleWeight1, &WrinkleEvent::SetWrinkleWeight1);
    type.Property("WrinkleWeight2", &WrinkleEvent::WrinkleWeight2, &WrinkleEvent::SetWrinkleWeight2);
    type.Property("WrinkleWeight3", &WrinkleEvent::WrinkleWeight3, &WrinkleEvent::SetWrinkleWeight3);
    type.Property("WrinkleWeight4", &WrinkleEvent::WrinkleWeight4, &WrinkleEvent::SetWrinkleWeight4);
    type.Property("WrinkleWeight5", &WrinkleEvent::WrinkleWeight5, &WrinkleEvent::SetWrinkleWeight5);
    type.Property("WrinkleWeight6", &WrinkleEvent::WrinkleWeight6, &WrinkleEvent::SetWrinkleWeight6);
    type.Property("WrinkleWeight7", &WrinkleEvent::WrinkleWeight7, &WrinkleEvent::SetWrinkleWeight7);
}

}  // namespace PlotloomData
