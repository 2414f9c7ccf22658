#pragma once

#include <memory>
#include <vector>

#include "story/ChoiceObject.h"
#include "storydata/ModeObject.h"

namespace PlotloomData::GraphObjects {
class SequenceGraphObject;
}  // namespace PlotloomData::GraphObjects

namespace PlotloomData {

// The mode of a dialogue choice; its options are its children.
class DialogChoiceObject : public DataEditor::ModeObject
{
    QUORV_TYPE(DialogChoiceObject, DataEditor::ModeObject)

public:
    // The mode object's step, then every option child not listed yet is appended, in child order.
    void PostLoad(DataEditor::SceneObject* parentSceneNode) override;
    // The tree operations, keeping m_choices in step with the option children.
    void AddChild(std::unique_ptr<DataEditor::EditableDataObjectTreed> child, int32_t index = -1) override;
    std::unique_ptr<DataEditor::EditableDataObjectTreed> RemoveChild(DataEditor::EditableDataObjectTreed* child) override;

    // The options: the choice children, in child order; references into the children.
    std::vector<ChoiceObject*> m_choices;
    bool isMajorChoice = false;
    bool autoComplete = false;
    GraphObjects::SequenceGraphObject* fallbackGraphObject = nullptr;
};

}  // namespace PlotloomData
