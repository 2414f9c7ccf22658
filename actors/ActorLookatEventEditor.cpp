/*
 * Binds the move handle to an offset of the actor's current look-at event and remembers where the
 * handle stood on release; ActorLookatEvent calls both steps.
 */
#include "actors/ActorLookatEventEditor.h"

#include "actors/ActorInstance.h"
#include "actors/ActorLookatEvent.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "tools/PlotloomClient.h"
#include "tools/editing/TranslateManipulator.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActorLookatEventEditor, "PlotloomData.ActorLookatEventEditor", SceneObjectEditor)
{
    // Has to match the name ActorLookatEvent is registered under.
    type.Mark(std::string(DataEditor::EditClassEditorAttribute::c_name), "PlotloomData.ActorLookatEvent");
}

void ActorLookatEventEditor::BindTranslateManipulator(TranslateManipulator* manipulator, int32_t componentIndex)
{
    if (manipulator == nullptr || m_actor == nullptr)
        return;
    const ActorLookatEvent* current = m_actor->currentLookAtEvent();
    if (current == nullptr || !current->isSelected())
        return;
    // The same choice as in ActorLookatEvent::BindManipulator; if they differed, the handle would
    // stand at one offset and write the other.
    const bool eyesOnly = current->eyeOffsetGizmo() && !current->offsetGizmo();
    manipulator->BindToComponent(this, "currentLookAtEvent", eyesOnly ? "eyesOffset" : "offset", componentIndex);
    m_manipulatorJustBound = true;
    if (PlotloomClient* client = PlotloomClient::Instance())
    {
        // The object is told before the reference to it is dropped.
        if (DataEditor::SceneObject* selected = client->m_selectedObject.Get())
            selected->Unselected();
        client->m_selectedObject = nullptr;
    }
}

void ActorLookatEventEditor::SavePosition(const QuorvEngine::Vector3& position)
{
    savedPos = position;
    positionSaved = true;
}

}  // namespace PlotloomData
