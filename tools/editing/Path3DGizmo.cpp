/*
 * Shows a bound 3D path as clickable spheres and draws its Bezier curve and the selected knot's
 * tangents as lines. Binding builds the spheres through BuildPoints, Update then moves them to the
 * path's points, and GlRender draws in the same local space. SelectPoint records the chosen knot,
 * and DisplayTangents sets the two handle pointers that GlRender reads. Indices follow the Bezier
 * layout, in which every third point is a knot, and code that changes the sphere list has to keep
 * the handle pointers in step with it.
 */
#include "tools/editing/Path3DGizmo.h"

#include "camera/BrimorMainCamera.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "storydata/BoundPath3dEditorPointer.h"
#include "storydata/Path3D.h"
#include "storydata/Path3dEditor.h"
#include "tools/editing/GizmoLibrary.h"
#include "tools/editing/GizmoUtils.h"
#include "tools/editing/Manipulator.h"

QUORV_REGISTER_TYPE(Path3DGizmo, "Path3DGizmo", ModelGizmo)
{
    type.Field("m_baseSphere", &Path3DGizmo::m_baseSphere);
}

using QuorvEngine::Entity;
using QuorvEngine::GL;
using QuorvEngine::Vector3;

Path3DGizmo::~Path3DGizmo()
{
    // A later gizmo may have taken over the instance pointer in its own Awake, so it is cleared
    // only while it still names this one.
    if (s_instance == this)
        s_instance = nullptr;
    if (GizmoLibrary* library = GizmoLibrary::Singleton)
        library->ReleaseGlGizmo(this);
}

void Path3DGizmo::Awake()
{
    s_instance = this;
    ModelGizmo::Awake();
    m_lineMaterial = GizmoUtils::MakeLineMaterial();
    if (GizmoLibrary* library = GizmoLibrary::Singleton)
        library->RegisterGlGizmo(this);
}

void Path3DGizmo::OnDestroy()
{
    if (GizmoLibrary* library = GizmoLibrary::Singleton)
        library->ReleaseGlGizmo(this);
}

void Path3DGizmo::BindToObject(PlotloomData::SceneObjectEditor* so)
{
    ModelGizmo::BindToObject(so);
    // An editor of another kind gives null here. BuildPoints then sees no path and removes the
    // spheres left from an earlier binding.
    m_boundPathEditor = dynamic_cast<PlotloomData::Path3dEditor*>(so);
    BuildPoints();
}

DataEditor::Path3D* Path3DGizmo::BoundPath() const
{
    return m_boundPathEditor != nullptr ? m_boundPathEditor->boundPath() : nullptr;
}

PathPointData* Path3DGizmo::Sphere(int32_t index) const
{
    // The sign is tested before the cast, because -1 turned into size_t would be a huge number.
    return index >= 0 && static_cast<size_t>(index) < m_pathPoints.size() ? m_pathPoints[index] : nullptr;
}

int32_t Path3DGizmo::BuildPoints()
{
    DataEditor::Path3D* path = BoundPath();
    const std::vector<Vector3>* points = path != nullptr && path->bezier ? &path->bezier->points : nullptr;
    const int32_t n = points != nullptr ? static_cast<int32_t>(points->size()) : 0;
    // A closed path gets no sphere for its last point: 7 points give spheres 0 to 5. An empty
    // closed path gives -1, which the count test further down turns away.
    const int32_t count = path != nullptr && path->closed ? n - 1 : n;
    int32_t result = -1;
    if (m_hasPoints)
    {
        // With an unchanged count the spheres are moved rather than rebuilt, so their colours, the
        // selection and the shown handles survive.
        if (static_cast<int32_t>(m_pathPoints.size()) == count)
        {
            for (int32_t i = 0; i < count; ++i)
                m_pathPoints[i]->transform()->SetLocalPosition((*points)[i]);
            return -1;
        }
        // Finds the first point that no old sphere sits on. If three points are inserted after
        // index 1, at fresh positions, points 0 and 1 still match and the result is 2. This has to
        // run before CleanPoints, since it reads the old spheres' positions.
        for (int32_t i = 0; i < count && result == -1; ++i)
        {
            bool matched = false;
            for (const PathPointData* sphere : m_pathPoints)
                matched = matched || Manipulator::SameVector((*points)[i], sphere->transform()->localPosition());
            if (!matched)
                result = i;
        }
        CleanPoints();
    }
    Entity* base = m_baseSphere.get();
    // On this exit m_hasPoints is false, either from the start or through CleanPoints, so
    // pathPoints() returns null.
    if (base == nullptr || count <= 0)
        return result;
    m_hasPoints = true;
    m_pathPoints.clear();
    base->SetActive(false);
    for (int32_t i = 0; i < count; ++i)
    {
        Entity* sphere = QuorvEngine::Instantiate(base, transform(), false);
        sphere->transform()->SetLocalPosition((*points)[i]);
        // Indices 0, 3 and 6 are knots and start visible; 1, 2, 4 and 5 are tangent handles and
        // stay hidden until DisplayTangents shows them.
        sphere->SetActive(i % 3 == 0);
        // The template may already carry the component, in which case the clone's own is used and
        // no second one is added.
        auto* data = sphere->GetComponent<PathPointData>();
        if (data == nullptr)
            data = sphere->AddComponent<PathPointData>();
        data->m_pathGizmo = this;
        data->m_pointIndex = i;
        data->m_firstPoint = i == 0;
        // The colour is chosen from m_firstPoint, so that flag has to be set before this call.
        data->UpdateUnselectedColor();
        data->Scale(i % 3 == 0 ? PathPointData::c_knotPointScale : PathPointData::c_tangentPointScale);
        m_pathPoints.push_back(data);
        if (m_boundPathEditor != nullptr && path != nullptr)
        {
            auto* pointer = sphere->GetComponent<SceneObjectPointer>();
            if (pointer == nullptr)
                pointer = sphere->AddComponent<SceneObjectPointer>();
            pointer->SceneObject = path;
            pointer->m_subObjectIndex = i;
            // PathPointData::MouseDown reads this component to learn which editor to select; a
            // sphere without it cannot be picked that way.
            auto* editorPointer = sphere->GetComponent<PlotloomData::BoundPath3dEditorPointer>();
            if (editorPointer == nullptr)
                editorPointer = sphere->AddComponent<PlotloomData::BoundPath3dEditorPointer>();
            editorPointer->Editor = m_boundPathEditor;
        }
    }
    return result;
}

void Path3DGizmo::CleanPoints()
{
    while (!m_pathPoints.empty())
    {
        PathPointData* sphere = m_pathPoints.back();
        m_pathPoints.pop_back();
        QuorvEngine::Destroy(sphere->entity());
    }
    // m_selectedPointIndex is left as it was, so after a rebuild it may lie outside the new list.
    // Sphere() checks the range for that reason.
    m_hasPoints = false;
    // Handles named by index would name destroyed spheres.
    m_prevTangent = nullptr;
    m_nextTangent = nullptr;
}

void Path3DGizmo::UpdateDisplay()
{
    DataEditor::Path3D* path = BoundPath();
    if (!m_hasPoints || path == nullptr || !path->bezier)
        return;
    const std::vector<Vector3>& points = path->bezier->points;
    // The path may have gained or lost points since the last BuildPoints, so the loop stops at the
    // shorter of the two lists.
    for (size_t i = 0; i < m_pathPoints.size() && i < points.size(); ++i)
        m_pathPoints[i]->transform()->SetLocalPosition(points[i]);
}

void Path3DGizmo::SelectPoint(int32_t pointIndex, bool selected)
{
    // Past the end, and below -1, name no sphere.
    if (pointIndex >= static_cast<int32_t>(m_pathPoints.size()) || pointIndex < -1)
        return;
    // This case returns before the knot index and the handles are touched; it changes nothing but
    // the spheres' colours.
    if (pointIndex == -1)
    {
        for (PathPointData* sphere : m_pathPoints)
            sphere->SetParentObjectDirectlySelected(!selected);
        return;
    }
    // Resetting every sphere first takes the highlight off the point selected before.
    for (PathPointData* sphere : m_pathPoints)
        sphere->UpdateUnselectedColor();
    m_pathPoints[pointIndex]->Select(selected);
    // Choosing a handle leaves the knot in place. With knot 3 selected and handles 2 and 4 shown,
    // selecting 4 keeps the index at 3, so both handles stay visible while 4 is highlighted.
    if (pointIndex % 3 == 0)
    {
        if (selected)
            m_selectedPointIndex = pointIndex;
        // The old handles are hidden here because DisplayTangents works from the new knot index
        // and would no longer reach them.
        if (m_prevTangent != nullptr)
            m_prevTangent->entity()->SetActive(false);
        if (m_nextTangent != nullptr)
            m_nextTangent->entity()->SetActive(false);
        m_prevTangent = nullptr;
        m_nextTangent = nullptr;
    }
    DisplayTangents(selected);
}

void Path3DGizmo::DisplayTangents(bool selected)
{
    const DataEditor::Path3D* path = BoundPath();
    const bool closed = path != nullptr && path->closed;
    const int32_t k = m_selectedPointIndex;
    const int32_t count = static_cast<int32_t>(m_pathPoints.size());
    // On an open path of 7 points, knot 0 has just handle 1 and knot 6 just handle 5. On the
    // closed path with spheres 0 to 5, knot 0 wraps round and gets handles 5 and 1.
    PathPointData* previous = k != 0 ? Sphere(k - 1) : (closed ? Sphere(count - 1) : nullptr);
    PathPointData* next = k + 1 != count ? Sphere(k + 1) : (closed ? Sphere(1) : nullptr);
    if (previous != nullptr)
    {
        m_prevTangent = previous;
        previous->entity()->SetActive(selected);
    }
    if (next != nullptr)
    {
        m_nextTangent = next;
        next->entity()->SetActive(selected);
    }
    // GlRender decides by these pointers, not by whether the spheres are active, so they must be
    // cleared for the tangent lines to vanish.
    if (!selected)
    {
        m_prevTangent = nullptr;
        m_nextTangent = nullptr;
    }
}

void Path3DGizmo::Update()
{
    ModelGizmo::Update();
    UpdateDisplay();
}

void Path3DGizmo::GlRender()
{
    if (m_boundSceneObject == nullptr || !m_boundSceneObject->GizmoVisible())
        return;
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    const int32_t gizmoLayer = QuorvEngine::LayerMask::NameToLayer("EditorGizmo");
    if (camera == nullptr || gizmoLayer < 0 || (camera->cullingMask & (1 << gizmoLayer)) == 0)
        return;
    const DataEditor::Path3D* path = BoundPath();
    GL::PushMatrix();
    // The gizmo's own matrix is included, so the vertices below can be given in path-local
    // coordinates, the same ones the spheres use. PopMatrix puts the previous matrix back.
    GL::SetModelview(camera->worldToCameraMatrix() * transform()->localToWorldMatrix());
    if (const QuorvEngine::Material* material = m_lineMaterial.get())
        material->SetPass(0);
    GL::Begin(GL::LINES);
    if (path != nullptr && path->bezier)
    {
        const DataEditor::BezierPath3D& curve = *path->bezier;
        // Neighbouring segments share a knot: 4 points make 1 segment and 7 make 2. All the
        // curve's points count here, including the last one of a closed path that has no sphere,
        // so the closing segment is drawn too.
        const int32_t segments = curve.points.empty() ? 0 : (static_cast<int32_t>(curve.points.size()) - 1) / 3;
        GL::Color(c_curveColor);
        for (int32_t s = 0; s < segments; ++s)
        {
            Vector3 previous = curve.CalculateBezierPoint(3 * s, 0.0f);
            float t = 0.0f;
            for (int32_t piece = 1; piece <= c_linesPerSeg; ++piece)
            {
                t += c_segStep;
                // The last sample sits exactly on the end knot, not where the summed steps land.
                const Vector3 sample = curve.CalculateBezierPoint(3 * s, piece == c_linesPerSeg ? 1.0f : t);
                // LINES takes vertices in pairs, so each sample is sent twice, as the end of one
                // piece and the start of the next. A segment of 20 pieces sends 40 vertices.
                GL::Vertex(previous);
                GL::Vertex(sample);
                previous = sample;
            }
        }
    }
    // A handle left from before a rebuild to fewer points names no sphere: it counts as none.
    const PathPointData* knot = Sphere(m_selectedPointIndex);
    if (knot != nullptr && (m_prevTangent != nullptr || m_nextTangent != nullptr))
    {
        GL::Color(c_tangentColor);
        for (const PathPointData* handle : {m_prevTangent, m_nextTangent})
        {
            if (handle == nullptr)
                continue;
            GL::Vertex(knot->transform()->localPosition());
            GL::Vertex(handle->transform()->localPosition());
        }
    }
    GL::End();
    GL::PopMatrix();
}
