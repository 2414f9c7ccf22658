/*
 * Keeps a path's handle entities in step with its Bezier points. BuildPoints matches handles and
 * selection flags to the point list, while SelectPoint changes flags alone. Both finish in
 * ShowTangents, which switches handles on or off by IsShown.
 */
#include "tools/Path3DGizmo.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "storydata/BoundPath3dEditorPointer.h"
#include "storydata/Path3D.h"
#include "storydata/Path3dEditor.h"

QUORV_REGISTER_TYPE(Path3DGizmo, "Path3DGizmo", ModelGizmo) {}

using QuorvEngine::Entity;
using QuorvEngine::Vector3;

void Path3DGizmo::BuildPoints()
{
    auto* editor = dynamic_cast<PlotloomData::Path3dEditor*>(m_boundEditor);
    DataEditor::Path3D* path = editor != nullptr ? editor->boundPath() : nullptr;
    if (path == nullptr || entity() == nullptr)
        return;
    const size_t count = path->bezier ? path->bezier->points.size() : 0;
    // Handle i stands for point i, so surplus handles go from the back. Each entity is destroyed
    // before its slot is popped, while its pointer is still at hand.
    while (m_handles.size() > count)
    {
        if (Entity* handle = m_handles.back().get())
            QuorvEngine::Destroy(handle);
        m_handles.pop_back();
    }
    // Surviving points keep their flags; added ones start unselected.
    m_selected.resize(count, false);
    for (size_t i = 0; i < count; ++i)
    {
        if (i >= m_handles.size())
            m_handles.emplace_back();
        Entity* handle = m_handles[i].get();
        if (handle == nullptr)
        {
            handle = Entity::Create("PathPoint" + std::to_string(i), entity()->scene());
            handle->transform()->SetParent(entity()->transform(), false);
            handle->AddComponent<PlotloomData::BoundPath3dEditorPointer>()->Editor = editor;
            m_handles[i] = handle;
        }
        // With 7 points, 0, 3 and 6 are anchors at scale 2; 1, 2, 4 and 5 stay at 1.
        const float scale = i % 3 == 0 ? c_anchorScale : 1.0f;
        handle->transform()->SetLocalPosition(path->bezier->points[i]);
        handle->transform()->SetLocalScale(Vector3(scale, scale, scale));
    }
    ShowTangents();
}

void Path3DGizmo::SelectPoint(int32_t index, bool selected)
{
    if (index < 0)
        m_selected.assign(m_selected.size(), selected);
    else if (static_cast<size_t>(index) < m_selected.size())
        m_selected[index] = selected;
    ShowTangents();
}

bool Path3DGizmo::IsSelected(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_selected.size() && m_selected[index];
}

bool Path3DGizmo::IsShown(int32_t index) const
{
    if (index % 3 == 0)
        return true;
    // A handle belongs to the anchor beside it: index - 1 for an outgoing one, index + 1 for an incoming.
    const int32_t anchor = index % 3 == 1 ? index - 1 : index + 1;
    // Point 4 looks to anchor 3, point 5 to anchor 6. An anchor index past the end counts as
    // unselected.
    return IsSelected(anchor) || IsSelected(index);
}

void Path3DGizmo::ShowTangents()
{
    for (size_t i = 0; i < m_handles.size(); ++i)
        if (Entity* handle = m_handles[i].get())
            handle->SetActive(IsShown(static_cast<int32_t>(i)));
}
