/*
 * Keeps an editing gizmo in step with one bound scene object. Binding stores the object;
 * PostCreate or PostLoadLate then places the gizmo under the object's instance, so the instance
 * has to exist by that time. Transform edits go to the object first and then to the gizmo, while
 * enabling and property notices recompute the gizmo's visibility from the object's own flags.
 * Unload destroys the gizmo and releases the shared move handle if it still refers to this editor
 * or its object.
 */
#include "storydata/SceneObjectEditor.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "foundation/util/UtilFunctions.h"
#include "storydata/SceneObject.h"
#include "tools/editing/GizmoLibrary.h"
#include "tools/editing/TranslateManipulator.h"
#include "tools/PlotloomClient.h"

namespace PlotloomData {

using QuorvEngine::Entity;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(SceneObjectEditor, "PlotloomData.SceneObjectEditor", PlotloomDataEditor)
{
    // The mark names the data type this editor serves; the two derived editors below carry marks
    // of their own.
    type.Mark(std::string(DataEditor::EditClassEditorAttribute::c_name), "DataEditor.SceneObject");
}
QUORV_REGISTER_TYPE(LightInstanceEditor, "PlotloomData.LightInstanceEditor", SceneObjectEditor)
{
    type.Mark(std::string(DataEditor::EditClassEditorAttribute::c_name), "PlotloomData.LightInstance");
}
QUORV_REGISTER_TYPE(LocatorInstanceEditor, "PlotloomData.LocatorInstanceEditor", SceneObjectEditor)
{
    type.Mark(std::string(DataEditor::EditClassEditorAttribute::c_name), "PlotloomData.LocatorInstance");
}

void SceneObjectEditor::BoundData(DataEditor::EditableDataObject* object)
{
    PlotloomDataEditor::BoundData(object);
    // The cast gives null when the object is not a SceneObject. The getters then return neutral
    // values (zero position, unit scale, identity rotation), and the setters do nothing.
    m_boundSceneObject = dynamic_cast<DataEditor::SceneObject*>(object);
}

Vector3 SceneObjectEditor::localPosition() const
{
    return m_boundSceneObject != nullptr ? m_boundSceneObject->localPosition() : Vector3::zero;
}

void SceneObjectEditor::SetLocalPosition(const Vector3& value)
{
    if (m_boundSceneObject == nullptr)
        return;
    m_boundSceneObject->SetLocalPosition(value);
    // The position is read back from the object because its setter replaces NaN or infinite
    // components; the gizmo thus gets the value that was really stored.
    if (Entity* gizmo = m_gizmo.get())
        gizmo->transform()->SetLocalPosition(m_boundSceneObject->localPosition());
}

Vector3 SceneObjectEditor::localScale() const
{
    return m_boundSceneObject != nullptr ? m_boundSceneObject->localScale() : Vector3::one;
}

void SceneObjectEditor::SetLocalScale(const Vector3& value)
{
    if (m_boundSceneObject == nullptr)
        return;
    m_boundSceneObject->SetLocalScale(value);
    if (Entity* gizmo = m_gizmo.get())
        gizmo->transform()->SetLocalScale(m_boundSceneObject->localScale());
}

Quaternion SceneObjectEditor::localRotation() const
{
    return m_boundSceneObject != nullptr ? m_boundSceneObject->localRotation() : Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
}

void SceneObjectEditor::SetLocalRotation(const Quaternion& value)
{
    if (m_boundSceneObject == nullptr)
        return;
    m_boundSceneObject->SetLocalRotation(value);
    if (Entity* gizmo = m_gizmo.get())
        gizmo->transform()->SetLocalRotation(value);
}

bool SceneObjectEditor::GizmoVisible() const
{
    // The null test comes first, so an unbound editor reports false. One lowered flag is enough to
    // hide the gizmo: active and enabled with gizmoVisible off still gives false.
    return m_boundSceneObject != nullptr && m_boundSceneObject->active() && m_boundSceneObject->gizmoVisible() &&
           m_boundSceneObject->Enabled();
}

void SceneObjectEditor::EnableGizmo()
{
    if (Entity* gizmo = m_gizmo.get())
        gizmo->SetActive(GizmoVisible());
}

void SceneObjectEditor::CreateEditorGizmo()
{
    const std::string tag = GizmoTag();
    // An empty tag means that this kind of object has no gizmo, which is not an error; a tag that
    // the library does not know is reported below.
    if (!UseGizmos || m_boundSceneObject == nullptr || m_boundSceneObject->Instance() == nullptr || tag.empty())
        return;
    Entity* prefab = GizmoLibrary::GetGizmoPrefab(tag);
    Entity* instance = m_boundSceneObject->Instance();
    if (prefab == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error in SceneObjectEditor.CreateEditorGizmo - gizmo tag " + tag +
                                      " not found in gizmo library");
        m_gizmo = nullptr;
        m_boundGizmo = nullptr;
        return;
    }
    Entity* gizmo = UtilFunctions::InstantiateAsChild(instance, prefab);
    m_gizmo = gizmo;
    m_boundGizmo = gizmo != nullptr ? gizmo->GetComponent<ModelGizmo>() : nullptr;
    // Binding happens only when the copied prefab carries a ModelGizmo; without one the entity is
    // still kept and shown or hidden.
    if (ModelGizmo* bound = m_boundGizmo.get())
        bound->BindToObject(this);
    EnableGizmo();
}

void SceneObjectEditor::Select(int32_t componentIndex, bool selected)
{
    // Deselecting ignores the index: Select(2, true) stores 2, and a following Select(5, false)
    // stores -1.
    m_selectedComponentIndex = selected ? componentIndex : -1;
}

void SceneObjectEditor::Enable(bool enable)
{
    PlotloomDataEditor::Enable(enable);
    // The gizmo does not take the enable argument directly, so enabling an object whose gizmo is
    // switched off leaves it hidden.
    EnableGizmo();
}

void SceneObjectEditor::PropertyChanged(const std::string& propertyName)
{
    PlotloomDataEditor::PropertyChanged(propertyName);
    // These are the two authored flags that GizmoVisible reads; changes to the enabled flag arrive
    // through Enable.
    if (propertyName == "active" || propertyName == "gizmoVisible")
        EnableGizmo();
}

void SceneObjectEditor::Unload()
{
    PlotloomDataEditor::Unload();
    if (Entity* gizmo = m_gizmo.get())
        QuorvEngine::Destroy(gizmo);
    m_gizmo = nullptr;
    m_boundGizmo = nullptr;
    // The tool's move handle must not keep pointing at an object that goes away.
    if (PlotloomClient* client = PlotloomClient::Instance())
        if (TranslateManipulator* handle = client->m_translateManipulator.get(); handle != nullptr &&
            (handle->m_boundObject == m_boundSceneObject || handle->m_sceneObjectEditor == this || handle->m_boundObjectEditor == this))
            handle->Unbind();
}

void SceneObjectEditor::PostCreate()
{
    PlotloomDataEditor::PostCreate();
    CreateEditorGizmo();
}

void SceneObjectEditor::PostLoadLate()
{
    PlotloomDataEditor::PostLoadLate();
    CreateEditorGizmo();
}

void SceneObjectEditor::SetAttribute(const std::string& propertyName, const std::string& componentName,
                                     const QuorvEngine::Value& value, int32_t index)
{
    PlotloomDataEditor::SetAttribute(propertyName, componentName, value, index);
    // The override is set after the base class has applied the value, so that a keyed property
    // shows the edit.
    if (m_boundSceneObject != nullptr)
        m_boundSceneObject->TempOverrideProperty(propertyName);
}

}  // namespace PlotloomData
