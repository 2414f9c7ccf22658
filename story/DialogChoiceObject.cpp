/*
 * Keeps m_choices, a typed list of the dialogue options among the children, in step with the child
 * list. The base class owns the children; m_choices only points at them, so each change to the
 * children has to pass through the methods here.
 */
#include "story/DialogChoiceObject.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/SequenceGraphObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(DialogChoiceObject, "PlotloomData.DialogChoiceObject", DataEditor::ModeObject)
{
    type.Field("isMajorChoice", &DialogChoiceObject::isMajorChoice);
    type.Field("autoComplete", &DialogChoiceObject::autoComplete);
    type.Field("fallbackGraphObject", &DialogChoiceObject::fallbackGraphObject).Mark(std::string(DataEditor::EditPointer::c_name));
}

namespace {

void List(std::vector<ChoiceObject*>& choices, DataEditor::EditableDataObjectTreed* child)
{
    // Children of other types are ignored, and an option already listed is not added twice, so a
    // child seen by both AddChild and PostLoad appears once.
    if (auto* choice = QuorvEngine::AsRegistered<ChoiceObject>(child); choice != nullptr && std::find(choices.begin(), choices.end(), choice) == choices.end())
        choices.push_back(choice);
}

}  // namespace

void DialogChoiceObject::PostLoad(DataEditor::SceneObject* parentSceneNode)
{
    DataEditor::ModeObject::PostLoad(parentSceneNode);
    for (const auto& child : m_children)
        List(m_choices, child.get());
}

void DialogChoiceObject::AddChild(std::unique_ptr<DataEditor::EditableDataObjectTreed> child, int32_t index)
{
    // The raw pointer is taken before the move, which leaves child empty. Options are listed in
    // the order they arrive, whatever the index.
    DataEditor::EditableDataObjectTreed* added = child.get();
    DataEditor::ModeObject::AddChild(std::move(child), index);
    List(m_choices, added);
}

std::unique_ptr<DataEditor::EditableDataObjectTreed> DialogChoiceObject::RemoveChild(DataEditor::EditableDataObjectTreed* child)
{
    // Unlisted before the base class gives up ownership, so no pointer outlives its option if the
    // caller drops the result.
    if (auto* choice = QuorvEngine::AsRegistered<ChoiceObject>(child))
        std::erase(m_choices, choice);
    return DataEditor::ModeObject::RemoveChild(child);
}

}  // namespace PlotloomData
