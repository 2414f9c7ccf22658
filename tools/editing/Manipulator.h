#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Value.h"
#include "tools/editing/DragAxis.h"
#include "tools/editing/GizmoUtils.h"

namespace PlotloomData {
class PlotloomDataEditor;
class SceneObjectEditor;
}
namespace QuorvEngine {
class Material;
}

// A transform handle of the tool's 3D view: a small model of four parts (free, X, Y, Z) bound to one
// value of an edited object (a property, one of its components, or one element of a component list).
// Presses, drags and releases of a part turn cursor motion into a new value, written through the
// object's editor; the release commits it.
class Manipulator : public QuorvEngine::Component
{
    QUORV_TYPE(Manipulator, QuorvEngine::Component)

public:
    // Two positions closer than 1e-5 are the same.
    static constexpr float c_sqrTolerance = 9.99999944e-11f;
    static bool SameVector(const QuorvEngine::Vector3& a, const QuorvEngine::Vector3& b)
    {
        return (a - b).sqrMagnitude() < c_sqrTolerance;
    }

    virtual void MouseDown(int32_t /*componentIndex*/) {}
    virtual void MouseUp() {}
    virtual void MouseDrag(int32_t /*componentIndex*/) {}
    virtual void ValueSet() {}
    // Where the cursor acts on the screen: the manipulator's own position, projected.
    virtual QuorvEngine::Vector3 GetActiveCursorPosition();

    const std::string& boundAttribute() const { return m_boundAttribute; }
    const std::string& boundComponent() const { return m_boundComponent; }
    int32_t boundIndex() const { return m_boundIndex; }

    const QuorvEngine::Value& Value() const { return m_internalValue; }
    // Stores the value and, unless a bind is reading, writes it through the bound editor.
    void SetValue(const QuorvEngine::Value& value);
    void GetValue();
    void UpdateDisplayPosition();
    void CommitChangeAttribute();
    void ManipulateTimelineValue(bool manipulatingTimelineValue, QuorvEngine::Transform* valueTransformRelation);
    void StartChangeAttribute() {}
    void ChangingAttribute() {}
    void AttributeChanged() {}

    PlotloomData::PlotloomDataEditor* m_boundObjectEditor = nullptr;
    std::string m_boundAttribute;
    // Empty: the attribute itself is edited.
    std::string m_boundComponent;
    int32_t m_boundIndex = -1;
    PlotloomData::SceneObjectEditor* m_sceneObjectEditor = nullptr;
    QuorvEngine::Ref<QuorvEngine::Entity> m_boundParentObject;
    bool m_manipulatingTimelineValue = false;
    QuorvEngine::Ref<QuorvEngine::Transform> m_timelineValueTransformRelation;
    bool inheritBoundObjectRotation = false;
    bool m_binding = false;
    TransformSpace m_transformSpace = TransformSpace::Local;

    // Set in the template: the highlight of a pressed part.
    QuorvEngine::Ref<QuorvEngine::Material> m_selectedMaterial;
    // Each part's own material, captured when the component starts.
    std::vector<QuorvEngine::Ref<QuorvEngine::Material>> m_axisMaterials;

protected:
    // Both editor fields from the object's editor (each none when it is not of that kind).
    void TakeEditors(QuorvEngine::Reflected* object);
    void CaptureAxisMaterials(const std::vector<QuorvEngine::Ref<QuorvEngine::Entity>>& parts);
    // The pressed part shows the highlight, or its own material again.
    void HighlightPart(const std::vector<QuorvEngine::Ref<QuorvEngine::Entity>>& parts, int32_t index, bool highlighted);

    QuorvEngine::Value m_internalValue;
};
