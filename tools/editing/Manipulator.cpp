/*
 * Keeps a handle in step with one value of an edited object, read by reflection and written
 * through the object's editor. TakeEditors must run first, as GetValue, SetValue and
 * CommitChangeAttribute do their object work through the editors it finds. GetValue reads the
 * bound value, stores it through SetValue and then moves the handle by UpdateDisplayPosition. For
 * the part colours, CaptureAxisMaterials has to come before HighlightPart.
 */
#include "tools/editing/Manipulator.h"

#include "camera/BrimorMainCamera.h"
#include "engine/assets/AssetObjects.h"
#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "foundation/data/EditableDataObject.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneObjectEditor.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"

QUORV_REGISTER_TYPE(Manipulator, "Manipulator", QuorvEngine::Component)
{
    type.Field("m_selectedMaterial", &Manipulator::m_selectedMaterial);
}

using QuorvEngine::Entity;
using QuorvEngine::Vector3;

namespace {

const QuorvEngine::MemberInfo* PropertyOf(const QuorvEngine::Reflected& object, const std::string& name)
{
    return DataEditor::EditableDataObject::GetPropertyInfo(object.GetType(), name);
}

}  // namespace

Vector3 Manipulator::GetActiveCursorPosition()
{
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    return camera != nullptr ? camera->WorldToScreenPoint(transform()->localPosition()) : Vector3::zero;
}

void Manipulator::SetValue(const QuorvEngine::Value& value)
{
    // Stored before the editor is involved, so Value() is current even when there is no editor or
    // a bind is in progress.
    m_internalValue = value;
    if (!m_binding && m_boundObjectEditor != nullptr)
        m_boundObjectEditor->SetAttribute(m_boundAttribute, m_boundComponent, value, m_boundIndex);
}

// Finds the attribute on the bound object, then picks what to read: the attribute itself when no
// component is named, one list element when an index is set, otherwise the named component.
// Because the result goes through SetValue, a read with m_binding off also writes to the editor.
void Manipulator::GetValue()
{
    DataEditor::EditableDataObject* object = m_boundObjectEditor != nullptr ? m_boundObjectEditor->m_boundObj : nullptr;
    if (object == nullptr)
        return;
    const QuorvEngine::MemberInfo* member = PropertyOf(*object, m_boundAttribute);
    const QuorvEngine::Value property = member != nullptr ? member->Get(QuorvEngine::ConstInstance(*object)) : QuorvEngine::Value();
    QuorvEngine::Reflected* holder = property.AsObject();
    const QuorvEngine::MemberInfo* component =
        holder != nullptr && !m_boundComponent.empty() ? PropertyOf(*holder, m_boundComponent) : nullptr;
    if (m_boundComponent.empty())
        SetValue(property);
    else if (m_boundIndex != -1)
    {
        // An index that GetElement cannot read leaves the stored value as it was.
        QuorvEngine::Value element;
        if (component != nullptr && component->GetElement(QuorvEngine::ConstInstance(*holder), m_boundIndex, element))
            SetValue(element);
    }
    else if (holder == nullptr || component == nullptr)
    {
        // A property that holds nothing now: nothing to read.
    }
    else if (!m_manipulatingTimelineValue || !m_timelineValueTransformRelation)
        SetValue(component->Get(QuorvEngine::ConstInstance(*holder)));
    else if (m_internalValue.TryGet<Vector3>() != nullptr)
    {
        const QuorvEngine::Value offset = component->Get(QuorvEngine::ConstInstance(*holder));
        if (const Vector3* v = offset.TryGet<Vector3>())
            SetValue(QuorvEngine::Value(m_timelineValueTransformRelation->position() - *v));
    }
    // Runs even if nothing was read, so the handle still follows the instance.
    if (m_sceneObjectEditor != nullptr && m_sceneObjectEditor->boundSceneObject() != nullptr &&
        m_sceneObjectEditor->boundSceneObject()->Instance() != nullptr)
        UpdateDisplayPosition();
}

// Puts the handle where its value lies in the world. Timeline values and ordinary bindings take
// separate paths, and without an instance the handle stays where it is.
void Manipulator::UpdateDisplayPosition()
{
    DataEditor::SceneObject* object = m_sceneObjectEditor != nullptr ? m_sceneObjectEditor->boundSceneObject() : nullptr;
    Entity* instance = object != nullptr ? object->Instance() : nullptr;
    if (instance == nullptr)
        return;
    if (m_manipulatingTimelineValue)
    {
        const Timeline* timeline = TimelineManager::s_mainTimeline.get();
        // In timeline mode the handle moves only when the time has changed since the previous
        // step, and only for the component named "offset". In all other cases it keeps its place
        // and does not fall back to the instance's position.
        if (timeline == nullptr || timeline->CurrentTime() == timeline->PreviousTime() || m_boundComponent != "offset" ||
            !m_timelineValueTransformRelation)
            return;
        if (const Vector3* v = m_internalValue.TryGet<Vector3>())
            transform()->SetPosition(m_timelineValueTransformRelation->position() + *v);
        return;
    }
    // A list element is a point in the instance's own axes, so it is rotated before being added;
    // scale is not applied. With the instance at (10, 0, 0) turned 180 degrees about Y, the
    // element (1, 0, 2) puts the handle at (9, 0, -2).
    Vector3 offset;
    if (m_boundIndex != -1)
        if (const Vector3* v = m_internalValue.TryGet<Vector3>())
            offset = instance->transform()->rotation() * *v;
    transform()->SetPosition(instance->transform()->position() + offset);
    if (inheritBoundObjectRotation)
        transform()->SetRotation(instance->transform()->rotation());
}

void Manipulator::CommitChangeAttribute()
{
    if (m_boundObjectEditor != nullptr)
        m_boundObjectEditor->CommitChangeAttribute(this);
}

void Manipulator::ManipulateTimelineValue(bool manipulatingTimelineValue, QuorvEngine::Transform* valueTransformRelation)
{
    m_manipulatingTimelineValue = manipulatingTimelineValue;
    m_timelineValueTransformRelation = valueTransformRelation;
}

void Manipulator::TakeEditors(QuorvEngine::Reflected* object)
{
    // A null object, or one that is not an EditableDataObject, clears both editor fields, so
    // nothing stays bound to the previous object's editor.
    auto* data = dynamic_cast<DataEditor::EditableDataObject*>(object);
    DataEditor::DataInstanceEditor* editor = data != nullptr ? data->m_boundEditor.get() : nullptr;
    m_boundObjectEditor = dynamic_cast<PlotloomData::PlotloomDataEditor*>(editor);
    m_sceneObjectEditor = dynamic_cast<PlotloomData::SceneObjectEditor*>(editor);
}

// Call this while no part is highlighted, or the highlight would be recorded as that part's own
// material.
void Manipulator::CaptureAxisMaterials(const std::vector<QuorvEngine::Ref<Entity>>& parts)
{
    m_axisMaterials.clear();
    for (const QuorvEngine::Ref<Entity>& part : parts)
    {
        const QuorvEngine::Renderer* renderer = part ? part->GetComponent<QuorvEngine::Renderer>() : nullptr;
        // A part that is missing or has no renderer still takes a slot, which keeps the list
        // aligned with the part indices: without an X part, slot 1 is empty and Y stays at 2.
        m_axisMaterials.emplace_back(renderer != nullptr ? renderer->sharedMaterial() : nullptr);
    }
}

void Manipulator::HighlightPart(const std::vector<QuorvEngine::Ref<Entity>>& parts, int32_t index, bool highlighted)
{
    // An index out of range or an empty part is ignored, so callers can pass on an index
    // unchecked.
    if (index < 0 || static_cast<size_t>(index) >= parts.size() || !parts[index])
        return;
    QuorvEngine::Renderer* renderer = parts[index]->GetComponent<QuorvEngine::Renderer>();
    if (renderer == nullptr)
        return;
    // Without a captured material this is null, and ending the highlight would leave the renderer
    // with none.
    QuorvEngine::Material* own = static_cast<size_t>(index) < m_axisMaterials.size() ? m_axisMaterials[index].get() : nullptr;
    renderer->SetSharedMaterial(highlighted ? m_selectedMaterial.get() : own);
}
