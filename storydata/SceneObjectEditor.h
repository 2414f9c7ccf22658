#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "storydata/PlotloomDataEditor.h"
#include "tools/editing/ModelGizmo.h"

class TranslateManipulator;

namespace DataEditor {
class SceneObject;
}

namespace PlotloomData {

// The editor of a scene object: places the gizmo named by its tag under the object's instance, shows
// it only while the object is shown, and routes edits to the object, marking an edited keyed property
// so that it shows the edited value.
class SceneObjectEditor : public PlotloomDataEditor
{
    QUORV_TYPE(SceneObjectEditor, PlotloomDataEditor)

public:
    DataEditor::SceneObject* boundSceneObject() const { return m_boundSceneObject; }

    // Through the object's checking setters; the gizmo follows.
    QuorvEngine::Vector3 localPosition() const;
    void SetLocalPosition(const QuorvEngine::Vector3& value);
    QuorvEngine::Vector3 localScale() const;
    void SetLocalScale(const QuorvEngine::Vector3& value);
    QuorvEngine::Quaternion localRotation() const;
    void SetLocalRotation(const QuorvEngine::Quaternion& value);

    // The object is active, shows its gizmo and is enabled.
    bool GizmoVisible() const;
    void EnableGizmo();
    void CreateEditorGizmo();

    QuorvEngine::Entity* gizmo() const { return m_gizmo.get(); }
    ModelGizmo* boundGizmo() const { return m_boundGizmo.get(); }

    virtual void BindTranslateManipulator(TranslateManipulator*, int32_t) {}
    virtual void Select(int32_t componentIndex, bool selected);

    void BoundData(DataEditor::EditableDataObject* object) override;
    void Enable(bool enable) override;
    void PropertyChanged(const std::string& propertyName) override;
    void Unload() override;
    void PostCreate() override;
    void PostLoadLate() override;
    using PlotloomDataEditor::SetAttribute;
    void SetAttribute(const std::string& propertyName, const std::string& componentName,
                      const QuorvEngine::Value& value, int32_t index) override;

    int32_t m_selectedComponentIndex = -1;

protected:
    DataEditor::SceneObject* m_boundSceneObject = nullptr;
    QuorvEngine::Ref<QuorvEngine::Entity> m_gizmo;
    QuorvEngine::Ref<ModelGizmo> m_boundGizmo;
};

// A light's editor, with the light gizmo.
class LightInstanceEditor : public SceneObjectEditor
{
    QUORV_TYPE(LightInstanceEditor, SceneObjectEditor)

public:
    std::string GizmoTag() const override { return "Light"; }
};

// A locator's editor, with the locator gizmo.
class LocatorInstanceEditor : public SceneObjectEditor
{
    QUORV_TYPE(LocatorInstanceEditor, SceneObjectEditor)

public:
    std::string GizmoTag() const override { return "Locator"; }
};

}  // namespace PlotloomData
