#include "actors/CharAnimSetEvent.h"

#include "actors/ActorInstance.h"
#include "actors/FWCharAnimSet.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/PrefabData.h"
#include "engine/reflect/Reflected.h"
#include "foundation/output/Output.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CharAnimSetEvent, "PlotloomData.CharAnimSetEvent", DataEditor::MarkerEvent)
{
    type.Field("charAnimSet", &CharAnimSetEvent::charAnimSet).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("attachObject", &CharAnimSetEvent::attachObject).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("attachSocket", &CharAnimSetEvent::attachSocket);
}

void CharAnimSetEvent::Started()
{
    DataEditor::MarkerEvent::Started();
    DataEditor::EditableDataObjectTreed* owning = owner();
    if (QuorvEngine::AsRegistered<ActorInstance>(owning) == nullptr)
    {
        CommonTools::Output::ErrorMsg("CharAnimSetEvent.Started(): AnimSets not supported for " + (owning != nullptr ? owning->nodeName : std::string()));
        return;
    }
}

}  // namespace PlotloomData
