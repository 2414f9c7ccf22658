#pragma once

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

class GizmoLibrary;
class Manipulator;
class RotateManipulator;
class ScaleManipulator;
class TranslateManipulator;

namespace QuorvEngine {
class Scene;
}

// The tool viewer's gizmo and handle models. A device build would author them in the engine's
// editor; here they are built in code, with the fixed layout: four handle parts (free, X, Y, Z),
// each with its own material, a box collider and the part's pointer component, on the "EditorGizmo"
// layer; the path gizmo with one inactive base sphere.
namespace ToolViewerTemplates {

// Four parts (free, X, Y, Z) under the manipulator's node, in part order into parts.
void BuildHandleParts(Manipulator& manipulator, std::vector<QuorvEngine::Ref<QuorvEngine::Entity>>& parts);
// A template (outside every scene) of the path gizmo.
QuorvEngine::Entity* MakePathGizmoTemplate();
// A gizmo library on the node (the camera it draws after), listing the path gizmo's template.
GizmoLibrary* MakeGizmoLibrary(QuorvEngine::Entity& cameraNode);
// The handles, each on a node of its own in the scene, parts along the world axes.
TranslateManipulator* MakeTranslateManipulator(QuorvEngine::Scene* scene);
RotateManipulator* MakeRotateManipulator(QuorvEngine::Scene* scene);
ScaleManipulator* MakeScaleManipulator(QuorvEngine::Scene* scene);

}  // namespace ToolViewerTemplates
