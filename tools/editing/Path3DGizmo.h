#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "tools/editing/ModelGizmo.h"
#include "tools/editing/PathPointData.h"

namespace DataEditor {
class Path3D;
}
namespace PlotloomData {
class Path3dEditor;
}
namespace QuorvEngine {
class Material;
}

// The gizmo of a 3D path: a sphere on every control point (knots large and always shown, tangent
// handles small and shown only around the selected knot), coloured by selection, and the curve with
// the shown tangents drawn as lines. Each sphere points back at the path and its point, so a press
// on it picks the point.
class Path3DGizmo : public ModelGizmo
{
    QUORV_TYPE(Path3DGizmo, ModelGizmo)

public:
    static constexpr int32_t c_linesPerSeg = 20;
    static constexpr float c_segStep = 0.05f;
    static inline const QuorvEngine::Color c_curveColor = QuorvEngine::Color(0.0f, 1.0f, 0.0f, 0.5f);
    static inline const QuorvEngine::Color c_tangentColor = QuorvEngine::Color(1.0f, 1.0f, 0.0f, 0.5f);

    ~Path3DGizmo() override;

    static Path3DGizmo* Instance() { return s_instance; }

    void BindToObject(PlotloomData::SceneObjectEditor* so) override;
    void GlRender() override;

    // Rebuilds the spheres when the number of points changed, else moves them; the first point that
    // had no sphere before a rebuild, or -1.
    int32_t BuildPoints();
    void CleanPoints();
    void UpdateDisplay();
    // -1 is the path object itself.
    void SelectPoint(int32_t pointIndex, bool selected);
    void DisplayTangents(bool selected);

    const std::vector<PathPointData*>* pathPoints() const { return m_hasPoints ? &m_pathPoints : nullptr; }
    PathPointData* prevTangent() const { return m_prevTangent; }
    PathPointData* nextTangent() const { return m_nextTangent; }
    int32_t selectedPointIndex() const { return m_selectedPointIndex; }
    QuorvEngine::Material* lineMaterial() const { return m_lineMaterial.get(); }

    // Set in the template: the sphere cloned for every point, kept inactive.
    QuorvEngine::Ref<QuorvEngine::Entity> m_baseSphere;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    DataEditor::Path3D* BoundPath() const;
    // A shown sphere by index, or none outside the list.
    PathPointData* Sphere(int32_t index) const;

    static inline Path3DGizmo* s_instance = nullptr;

    std::vector<PathPointData*> m_pathPoints;
    bool m_hasPoints = false;
    PathPointData* m_prevTangent = nullptr;
    PathPointData* m_nextTangent = nullptr;
    PlotloomData::Path3dEditor* m_boundPathEditor = nullptr;
    QuorvEngine::Ref<QuorvEngine::Material> m_lineMaterial;
    int32_t m_selectedPointIndex = 0;
};
