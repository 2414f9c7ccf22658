/*
 * Binds the move handle to a position and writes outside values back to it. BindToComponent reads
 * an editor's attribute through reflection, while BindToTranslate takes an object's own position
 * and drops the editor. UpdatePositionFromTimelineEvent writes through the bound editor, so only a
 * binding with an editor passes values on.
 */
#include "tools/TranslateManipulator.h"

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/Value.h"
#include "foundation/data/InvalidOperationException.h"
#include "foundation/output/Output.h"
#include "storydata/PlotloomDataEditor.h"
#include "storydata/SceneObject.h"

using QuorvEngine::Value;

namespace {

// The value at attribute (component, element): what the edit would change. None when a step is missing.
Value ReadBound(DataEditor::SceneObject& object, const std::string& attribute, const std::string& component, int32_t index)
{
    const QuorvEngine::MemberInfo* member = DataEditor::EditableDataObject::GetPropertyInfo(object.GetType(), attribute);
    if (member == nullptr)
        return {};
    Value value = member->Get(QuorvEngine::ConstInstance(object));
    if (component.empty())
        return value;
    // The component is looked up on the attribute's value, so that value must itself be a
    // reflected object.
    QuorvEngine::Reflected* holder = value.AsObject();
    const QuorvEngine::MemberInfo* inner =
        holder != nullptr ? DataEditor::EditableDataObject::GetPropertyInfo(holder->GetType(), component) : nullptr;
    if (inner == nullptr)
        return {};
    // An index of -1 gives the whole member; 2 gives its element 2, or none when GetElement fails.
    if (index < 0)
        return inner->Get(QuorvEngine::ConstInstance(*holder));
    Value element;
    return inner->GetElement(QuorvEngine::ConstInstance(*holder), index, element) ? element : Value();
}

}  // namespace

void TranslateManipulator::BindToComponent(PlotloomData::PlotloomDataEditor* editor, const std::string& attributeName,
                                           const std::string& componentName, int32_t index)
{
    m_boundEditor = editor;
    m_boundObject = editor != nullptr ? dynamic_cast<DataEditor::SceneObject*>(editor->m_boundObj) : nullptr;
    m_attributeName = attributeName;
    m_componentName = componentName;
    m_boundElementIndex = index;
    // Reset first, so that a failed read or a value of another type leaves zero, not the previous
    // binding's value.
    m_value = QuorvEngine::Vector3::zero;
    if (m_boundObject == nullptr)
        return;
    const Value value = ReadBound(*m_boundObject, attributeName, componentName, index);
    if (const QuorvEngine::Vector3* position = value.TryGet<QuorvEngine::Vector3>())
        m_value = *position;
}

// Assigning a fresh handle resets every field, m_active and the timeline transform included.
void TranslateManipulator::Unbind()
{
    *this = TranslateManipulator();
}

void TranslateManipulator::BindToTranslate(DataEditor::SceneObject* object)
{
    // Without an editor, a later timeline event changes the handle's value but writes nothing to
    // the object.
    m_boundEditor = nullptr;
    m_boundObject = object;
    m_attributeName = DataEditor::SceneObject::c_positionPropertyName;
    m_componentName.clear();
    m_boundElementIndex = -1;
    m_value = object != nullptr ? object->localPosition() : QuorvEngine::Vector3::zero;
    m_displayPosition = m_value;
}

void TranslateManipulator::UpdateDisplayPosition()
{
    if (m_boundObject != nullptr)
        m_displayPosition = m_boundObject->localPosition();
}

void TranslateManipulator::ManipulateTimelineValue(bool manipulate, QuorvEngine::Transform* transform)
{
    m_manipulatingTimelineValue = manipulate;
    m_timelineTransform = transform;
}

void TranslateManipulator::UpdatePositionFromTimelineEvent(const QuorvEngine::Vector3& val)
{
    // With the transform at (1, 2, 0) and val (0, 1, 0) the handle shows at (1, 3, 0); without a
    // transform it stays where it is.
    if (const QuorvEngine::Transform* relation = m_timelineTransform.get())
        m_displayPosition = relation->position() + val;
    m_dragMode = DragMode::kDragging;
    m_value = val;
    // A bound attribute that holds nothing now (the actor's current look-at event cleared) refuses the
    // write: that is the edit's failure, reported, never the caller's.
    try
    {
        if (m_boundEditor != nullptr)
            m_boundEditor->SetAttribute(m_attributeName, m_componentName, Value(val), m_boundElementIndex);
    }
    catch (const DataEditor::InvalidOperationException& failure)
    {
        CommonTools::Output::ErrorMsg(std::string("TranslateManipulator.UpdatePositionFromTimelineEvent: ") + failure.what());
    }
    // Also reached after a refused write, so the handle does not stay in dragging.
    m_dragMode = DragMode::kIdle;
}
