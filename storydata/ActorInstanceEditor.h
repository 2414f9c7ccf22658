#pragma once

#include <string>

#include "storydata/SceneObjectEditor.h"

namespace PlotloomData {

// An actor's editor, with the actor gizmo and the actor's debug object (its eye beams).
class ActorInstanceEditor : public SceneObjectEditor
{
    QUORV_TYPE(ActorInstanceEditor, SceneObjectEditor)

public:
    std::string GizmoTag() const override { return "ActorGizmo"; }
    std::string DebugObjectTag() const override { return "Actor"; }
};

}  // namespace PlotloomData
