/*
 * When the event starts, it hands its animation set, attached object and socket to the controller
 * of the actor that owns it. The registered fields supply the three values; Started turns the
 * socket name into a bone of the actor's rig, and CharController::ChangeAnimSet then does the
 * actual switch.
 */
#include "actors/CharAnimSetEvent.h"

#include "actors/ActorInstance.h"
#include "actors/CharController.h"
#include "actors/FWCharAnimSet.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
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
    auto* actor = QuorvEngine::AsRegistered<ActorInstance>(owning);
    if (actor == nullptr)
    {
        CommonTools::Output::ErrorMsg("CharAnimSetEvent.Started(): AnimSets not supported for " + (owning != nullptr ? owning->nodeName : std::string()));
        return;
    }
    CharController* controller = actor->m_controller.get();
    if (controller == nullptr)
        return;
    // The socket is a bone of the rig's skeleton, which hangs below its "Reference" node.
    QuorvEngine::Entity* rig = actor->Instance();
    // Null is a normal result here, for a missing rig as well as for an empty socket name. The
    // controller then attaches nothing, even when attachObject is set.
    QuorvEngine::Transform* socket =
        rig != nullptr && !attachSocket.empty() ? ActorInstance::FindDeepChild(rig->transform()->Find("Reference"), attachSocket) : nullptr;
    // With no charAnimSet this overload installs the controller's default set and ignores the
    // object and the socket.
    controller->ChangeAnimSet(charAnimSet, attachObject, socket);
}

}  // namespace PlotloomData
