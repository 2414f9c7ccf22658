#pragma once

#include "foundation/data/EditableDataObjectWithAsset.h"
#include "foundation/data/KeyablePropertyValue.h"
#include "storydata/SceneObjectEventTrack.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DataEditor {

// A story object placed in a scene: locations, lights, props, paths, cameras and the mode objects.
// Here are its stored members and the class-wide evaluation flags the frame step uses; the instance,
// enabling, the timeline registration and the per-tick evaluation join it with the scene objects.
class SceneObject : public EditableDataObjectWithAsset
{
    QUORV_TYPE(SceneObject, EditableDataObjectWithAsset)

public:
    SceneObject();
    ~SceneObject() override;

    // The current timeline tick evaluates every keyed property, not only the changed ones.
    static inline bool s_forceFullEvaluate = false;
    // A request, raised during a frame, that the next frame's tick be a full evaluation.
    static inline bool s_forceFullEvaluateNext = false;

    const QuorvEngine::Vector3& localPosition() const { return m_internalLocalPosition; }
    void SetLocalPosition(const QuorvEngine::Vector3& position);
    const QuorvEngine::Quaternion& localRotation() const { return m_internalLocalRotation; }
    void SetLocalRotation(const QuorvEngine::Quaternion& rotation);
    const QuorvEngine::Vector3& localScale() const { return m_internalLocalScale; }
    void SetLocalScale(const QuorvEngine::Vector3& scale);
    bool active() const { return m_active; }
    void SetActive(bool active);

    QuorvEngine::Vector3 m_internalLocalPosition;
    QuorvEngine::Quaternion m_internalLocalRotation = QuorvEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    QuorvEngine::Vector3 m_internalLocalScale = QuorvEngine::Vector3(1.0f, 1.0f, 1.0f);
    // Authored visibility of the instance.
    bool m_active = true;
    // Authoring tool: show the object's gizmo.
    bool m_gizmoVisible = true;
    std::vector<std::unique_ptr<SceneObjectEventTrack>> eventTracks;
    // Extra keyable properties of components on the instance, by property name.
    std::map<std::string, std::unique_ptr<KeyablePropertyValue>> keyablePropertiesValues;
    bool m_debugMode = false;

    // The object's instance scene entity, or none.
    QuorvEngine::Ref<QuorvEngine::Entity> m_instance;
};

}  // namespace DataEditor
