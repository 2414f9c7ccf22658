#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "tools/ModelGizmo.h"

// The gizmo of a path: one handle node per Bezier point of the bound path (anchors drawn larger), each
// carrying a pointer back to the path editor so that a pick finds it. A selected anchor shows its
// tangent handles.
class Path3DGizmo : public ModelGizmo
{
    QUORV_TYPE(Path3DGizmo, ModelGizmo)

public:
    static constexpr float c_anchorScale = 2.0f;

    // Creates the missing handles, moves every handle onto its point, and drops handles past the end.
    void BuildPoints();
    // One handle (-1: every handle) selected or not.
    void SelectPoint(int32_t index, bool selected);

    const std::vector<QuorvEngine::Ref<QuorvEngine::Entity>>& handles() const { return m_handles; }
    bool IsSelected(int32_t index) const;
    // Whether a handle shows: anchors always, a handle when its anchor is selected.
    bool IsShown(int32_t index) const;

private:
    void ShowTangents();

    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_handles;
    std::vector<bool> m_selected;
};
