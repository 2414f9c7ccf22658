#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "storydata/SceneObjectEditor.h"

class Path3DGizmo;

namespace DataEditor {
class Path3D;
}

namespace PlotloomData {

// A path's editor: its gizmo shows a handle per point, and moving a point keeps the curve smooth. An
// anchor carries its handles along, a handle mirrors the opposite one through its anchor, and on a
// closed path the first and last points move together.
class Path3dEditor : public SceneObjectEditor
{
    QUORV_TYPE(Path3dEditor, SceneObjectEditor)

public:
    DataEditor::Path3D* boundPath() const;
    Path3DGizmo* pathGizmo() const;

    std::string GizmoTag() const override { return "Path3DGizmo"; }
    void Select(int32_t componentIndex, bool selected) override;
    void BindTranslateManipulator(TranslateManipulator* manipulator, int32_t componentIndex) override;
    void PropertyChanged(const std::string& propertyName) override;
    void CommitChangeAttribute(Manipulator*) override {}
    void SetAttribute(const std::string& propertyName, const std::string& componentName,
                      const QuorvEngine::Value& value, int32_t index) override;
    // Writes knot - (newPosition - knot) to the point otherIndex.
    void UpdateOppositeControl(const QuorvEngine::Vector3& newPosition, const QuorvEngine::Vector3& knot,
                               int32_t otherIndex, const std::string& propertyName, const std::string& componentName);

private:
    // Writes one other point through the bound object, skipping an index outside the list.
    void MovePoint(int32_t index, const QuorvEngine::Vector3& position, const std::string& propertyName,
                   const std::string& componentName);
};

}  // namespace PlotloomData
