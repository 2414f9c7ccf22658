/*
 * Evaluates a list of floats by asking each child keyed property for its float and collecting the
 * answers in m_ret, in child order. Time updates, late loading and unloading are passed on to the
 * children as well.
 */
#include "timeline/ListKeys.h"

#include "storydata/TimelineDurationEvent.h"
#include "timeline/KeyedPropertyBuilder.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(ListKeys, "DataEditor.Keyframe.ListKeys", KeyedProperty)
{
    type.Field("childProperties", &ListKeys::childProperties);
}

// The same list on every call, overwritten by the next evaluation.
const std::vector<float>& ListKeys::GetFloatListFrame(float time, float scalar)
{
    m_ret.clear();
    // A null child adds no element, so later values move up: with children A, null, B the list has
    // two entries and B's is at index 1.
    for (const std::unique_ptr<KeyedProperty>& child : childProperties)
        if (child != nullptr)
            m_ret.push_back(child->GetFloatFrame(time, scalar));
    return m_ret;
}

void ListKeys::UpdateTime(float sceneTime)
{
    if (m_ownerEvent == nullptr || !m_ownerEvent->Active(sceneTime))
        return;
    for (const std::unique_ptr<KeyedProperty>& child : childProperties)
        if (child != nullptr)
            child->UpdateTime(sceneTime);
}

void ListKeys::PostLoadLate()
{
    KeyedProperty::PostLoadLate();
    for (const std::unique_ptr<KeyedProperty>& child : childProperties)
        if (child != nullptr)
            child->PostLoadLate();
}

void ListKeys::Unload()
{
    KeyedProperty::Unload();
    for (const std::unique_ptr<KeyedProperty>& child : childProperties)
        if (child != nullptr)
            child->Unload();
}

QuorvEngine::Value ListKeys::GetFrame(float time, float scalar)
{
    // Boxing copies the floats, so this result, unlike the reference, survives the next
    // evaluation.
    const std::vector<float>& list = GetFloatListFrame(time, scalar);
    return QuorvEngine::Value(QuorvEngine::ValueList(list.begin(), list.end()));
}

std::unique_ptr<KeyedPropertyBuilder> ListKeys::CreateBuilder() const
{
    return std::make_unique<NullKeysBuilder>();
}

}  // namespace DataEditor::Keyframe
