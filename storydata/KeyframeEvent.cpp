/*
 * Decides whose properties a keyframe event's keys refer to: the owning scene object's, or the
 * event's own. Both lookups apply the same test, so the property and the type they give belong
 * together. The late load also notes whether the keys move or turn the owner.
 */
#include "storydata/KeyframeEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "storydata/SceneObject.h"
#include "timeline/KeyedProperty.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(KeyframeEvent, "DataEditor.KeyframeEvent", EngineData::MotionDataEvent)
{
}

bool KeyframeEvent::KeysItself(const std::string& propName)
{
    return propName == c_crossfadePropertyName || propName == c_blendPropertyName;
}

void KeyframeEvent::PostLoadLate()
{
    MotionDataEvent::PostLoadLate();
    // One position or rotation key is enough, so the search stops there. The flag is only raised
    // here, never lowered.
    for (const auto& kp : keyedProperties)
        if (kp && (kp->m_propertyName == SceneObject::c_positionPropertyName ||
                   kp->m_propertyName == SceneObject::c_rotationPropertyName))
        {
            m_keysMotionData = true;
            break;
        }
}

const QuorvEngine::MemberInfo* KeyframeEvent::GetKeyablePropertyInfo(const std::string& propName) const
{
    // Without an owning scene object, every name falls back to the base lookup.
    if (const SceneObject* target = ownerAsSceneObject(); target != nullptr && !KeysItself(propName))
        return GetPropertyInfo(target->GetType(), propName);
    return MotionDataEvent::GetKeyablePropertyInfo(propName);
}

const QuorvEngine::TypeInfo* KeyframeEvent::GetTypeToKey(const std::string& propName) const
{
    if (const SceneObject* target = ownerAsSceneObject(); target != nullptr && !KeysItself(propName))
        return &target->GetType();
    return MotionDataEvent::GetTypeToKey(propName);
}

}  // namespace DataEditor
