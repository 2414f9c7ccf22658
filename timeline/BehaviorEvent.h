#pragma once

#include "foundation/data/EditableDataObjectTreed.h"

namespace DataEditor {
class SceneObject;
}

namespace PlotloomCommon {

class FWActorBehaviorComponent;

// Switches a scene object to a behaviour when something happens to it; the subclasses say what.
class BehaviorEvent : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(BehaviorEvent, DataEditor::EditableDataObjectTreed)

public:
    FWActorBehaviorComponent* behavior = nullptr;
    DataEditor::SceneObject* target = nullptr;
};

}  // namespace PlotloomCommon
