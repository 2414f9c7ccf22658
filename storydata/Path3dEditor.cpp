/*
 * Turns the drag of one path point into writes to it and the points that depend on it. A
 * manipulator bound to a component index calls SetAttribute, which sorts the index into anchor or
 * handle, writes the neighbours through MovePoint and passes the point itself to the base class.
 * When the path announces a change of its curve, PropertyChanged rebuilds the gizmo's points and
 * binds the manipulator again.
 */
#include "storydata/Path3dEditor.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/Path3D.h"
#include "tools/editing/Path3DGizmo.h"
#include "tools/PlotloomClient.h"
#include "tools/editing/TranslateManipulator.h"

namespace PlotloomData {

using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(Path3dEditor, "PlotloomData.Path3dEditor", SceneObjectEditor)
{
    type.Mark(std::string(DataEditor::EditClassEditorAttribute::c_name), "DataEditor.Path3D");
}

DataEditor::Path3D* Path3dEditor::boundPath() const
{
    return dynamic_cast<DataEditor::Path3D*>(m_boundObj);
}

Path3DGizmo* Path3dEditor::pathGizmo() const
{
    return dynamic_cast<Path3DGizmo*>(m_boundGizmo.get());
}

void Path3dEditor::Select(int32_t componentIndex, bool selected)
{
    SceneObjectEditor::Select(componentIndex, selected);
    if (Path3DGizmo* gizmo = pathGizmo())
        gizmo->SelectPoint(componentIndex, selected);
}

void Path3dEditor::BindTranslateManipulator(TranslateManipulator* manipulator, int32_t componentIndex)
{
    if (manipulator != nullptr)
        manipulator->BindToComponent(this, "bezier", "points", componentIndex);
}

void Path3dEditor::PropertyChanged(const std::string& propertyName)
{
    SceneObjectEditor::PropertyChanged(propertyName);
    Path3DGizmo* gizmo = pathGizmo();
    if (propertyName != "bezier" || gizmo == nullptr)
        return;
    gizmo->BuildPoints();
    // The move handle follows the rebuilt points.
    if (PlotloomClient* client = PlotloomClient::Instance())
    {
        // The manipulator is rebound only if it holds a point of this very path; an index of -1 is
        // left alone.
        TranslateManipulator* manipulator = client->m_translateManipulator.get();
        if (manipulator != nullptr && manipulator->m_boundObject == boundPath() && manipulator->boundIndex() != -1)
            BindTranslateManipulator(manipulator, manipulator->boundIndex());
    }
}

void Path3dEditor::MovePoint(int32_t index, const Vector3& position, const std::string& propertyName,
                             const std::string& componentName)
{
    DataEditor::Path3D* path = boundPath();
    if (path == nullptr || !path->bezier || index < 0 || static_cast<size_t>(index) >= path->bezier->points.size())
        return;
    path->SetAttribute(propertyName, componentName, QuorvEngine::Value(position), index);
}

void Path3dEditor::UpdateOppositeControl(const Vector3& newPosition, const Vector3& knot, int32_t otherIndex,
                                         const std::string& propertyName, const std::string& componentName)
{
    MovePoint(otherIndex, knot - (newPosition - knot), propertyName, componentName);
}

void Path3dEditor::SetAttribute(const std::string& propertyName, const std::string& componentName,
                                const QuorvEngine::Value& value, int32_t index)
{
    DataEditor::Path3D* path = boundPath();
    if (index < 0 || path == nullptr)
    {
        // A negative index names no single point, so the edit takes the plain route and moves no
        // neighbours.
        PlotloomDataEditor::SetAttribute(propertyName, componentName, value, index);
        return;
    }
    const Vector3* target = value.TryGet<Vector3>();
    const int32_t count = path->bezier ? static_cast<int32_t>(path->bezier->points.size()) : 0;
    if (target == nullptr || index >= count)
    {
        SceneObjectEditor::SetAttribute(propertyName, componentName, value, index);
        return;
    }
    const std::vector<Vector3>& points = path->bezier->points;
    const Vector3 n = *target;
    // The move is measured before anything is written, and a move of zero length returns without a
    // write.
    const Vector3 d = n - points[index];
    if (d.magnitude() == 0.0f)
        return;
    const int32_t last = count - 1;
    // Indexes divisible by 3 are anchors, the others their handles. Moving point 3 by (1, 0, 0)
    // moves handles 2 and 4 by the same amount. Neighbours go through MovePoint straight to the
    // path, so their writes do not come back here and set off more moves.
    if (index % 3 == 0)
    {
        if (index > 0)
            MovePoint(index - 1, points[index - 1] + d, propertyName, componentName);
        else if (path->closed && last > 0)
            // Point 0 and the last point are one on a loop; a lone point would answer for itself.
            SetAttribute(propertyName, componentName, QuorvEngine::Value(n), last);
        if (index != last)
            MovePoint(index + 1, points[index + 1] + d, propertyName, componentName);
    }
    else if (index != 1 && index != last - 1)
    {
        // Handle 4 belongs to anchor 3 and mirrors onto 2; handle 2 belongs to anchor 3 and
        // mirrors onto 4. An opposite index past the end is dropped by MovePoint.
        const int32_t anchor = index % 3 == 1 ? index - 1 : index + 1;
        const int32_t opposite = index % 3 == 1 ? index - 2 : index + 2;
        if (anchor <= last)
            UpdateOppositeControl(n, points[anchor], opposite, propertyName, componentName);
    }
    else if (path->closed)
    {
        // On a loop the two outermost handles face each other across the joint: with 7 points,
        // handle 1 mirrors through point 0 onto 5, and handle 5 through point 6 onto 1. On an open
        // path they have no opposite and move alone.
        if (index == 1)
            UpdateOppositeControl(n, points[0], last - 1, propertyName, componentName);
        else
            UpdateOppositeControl(n, points[last], 1, propertyName, componentName);
    }
    SceneObjectEditor::SetAttribute(propertyName, componentName, QuorvEngine::Value(n), index);
}

}  // namespace PlotloomData
