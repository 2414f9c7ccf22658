#include "actors/CharAnimSetEvent.h"

#include "actors/FWCharAnimSet.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/PrefabData.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CharAnimSetEvent, "PlotloomData.CharAnimSetEvent", DataEditor::MarkerEvent)
{
    type.Field("charAnimSet", &CharAnimSetEvent::charAnimSet).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("attachObject", &CharAnimSetEvent::attachObject).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("attachSocket", &CharAnimSetEvent::attachSocket);
}

}  // namespace PlotloomData
