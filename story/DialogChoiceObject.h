#pragma once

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
    bool isMajorChoice = false;
    bool autoComplete = false;
    GraphObjects::SequenceGraphObject* fallbackGraphObject = nullptr;
};

}  // namespace PlotloomData
