/*
 * Evaluates and extends a Bezier curve held in the object's own space. Loading and creation both
 * pass through PrepareInstance, which rebuilds the curve's tables before the instance is made and
 * the base class continues.
 */
#include "storydata/Path3D.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(Path3D, "DataEditor.Path3D", SceneObject)
{
    type.Field("bezier", &Path3D::bezier);
    type.Field("closed", &Path3D::closed);
    type.Field("clickDropsPoints", &Path3D::clickDropsPoints);
}

void Path3D::GetPointPosWorldSpace(float t, Vector3& position, Vector3& direction) const
{
    Vector3 point;
    Vector3 tangent;
    if (bezier)
        bezier->GetPointAndTangent(t, point, tangent);
    position = m_internalLocalRotation * point + m_internalLocalPosition;
    direction = m_internalLocalRotation * tangent;
}

void Path3D::AddLastPoint(const Vector3& newPoint)
{
    // The present curve is left untouched: the point is added to a copy, whose tables are rebuilt
    // before the attribute setter takes ownership of it.
    auto copy = bezier ? std::make_unique<BezierPath3D>(*bezier) : std::make_unique<BezierPath3D>();
    copy->AddLastPoint(newPoint);
    copy->CalculateSegInfo();
    SetAttribute("bezier", QuorvEngine::Value::FromOwned(std::move(copy)), -1);
}

void Path3D::PrepareInstance()
{
    // Stored tables are not trusted: they are rebuilt from the points.
    if (bezier)
        bezier->CalculateSegInfo();
    CreateInstance();
}

void Path3D::PostLoadLate()
{
    PrepareInstance();
    SceneObject::PostLoadLate();
}

void Path3D::PostCreate()
{
    PrepareInstance();
    SceneObject::PostCreate();
}

}  // namespace DataEditor
