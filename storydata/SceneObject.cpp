#include "storydata/SceneObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(SceneObject, "DataEditor.SceneObject", EditableDataObjectWithAsset)
{
    type.Property("localPosition", &SceneObject::localPosition, &SceneObject::SetLocalPosition);
    type.Property("localRotation", &SceneObject::localRotation, &SceneObject::SetLocalRotation);
    type.Property("localScale", &SceneObject::localScale, &SceneObject::SetLocalScale);
    type.Property("active", &SceneObject::active, &SceneObject::SetActive);
    type.Field("m_gizmoVisible", &SceneObject::m_gizmoVisible);
    type.Field("eventTracks", &SceneObject::eventTracks);
    type.Field("keyablePropertiesValues", &SceneObject::keyablePropertiesValues);
    type.Field("m_debugMode", &SceneObject::m_debugMode);
}

SceneObject::SceneObject() = default;
SceneObject::~SceneObject() = default;

// The setters only store for now; the checks and the copy onto the instance come with the instance.
void SceneObject::SetLocalPosition(const QuorvEngine::Vector3& position)
{
    m_internalLocalPosition = position;
}

void SceneObject::SetLocalRotation(const QuorvEngine::Quaternion& rotation)
{
    m_internalLocalRotation = rotation;
}

void SceneObject::SetLocalScale(const QuorvEngine::Vector3& scale)
{
    m_internalLocalScale = scale;
}

void SceneObject::SetActive(bool active)
{
    m_active = active;
}

}  // namespace DataEditor
