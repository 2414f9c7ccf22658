#pragma once

#include "story/TriggerableObject.h"

namespace DataEditor {
class SceneObject;
}  // namespace DataEditor

namespace PlotloomCommon {
class FWActorBehaviorComponent;
}  // namespace PlotloomCommon

namespace PlotloomData {

// A script step that switches a scene object to a behaviour.
class BehaviorObject : public TriggerableObject
{
    QUORV_TYPE(BehaviorObject, TriggerableObject)

public:
    PlotloomCommon::FWActorBehaviorComponent* behavior = nullptr;
    DataEditor::SceneObject* target = nullptr;

    // The target's answer to the switch; false without a target.
    bool Trigger() override;
    bool IsComplete() override { return true; }
};

}  // namespace PlotloomData
