/*
 * Carries eight wrinkle weights from the timeline to the WrinkleWeights component on the owner's
 * current instance. A setter stores its value and copies all eight to the component, whose own
 * Update passes them on to the material. The component is looked up on first need and again
 * whenever the owner reports a changed instance. That subscription is made in PostLoadLate and
 * taken back in Unload.
 */
#include "actors/WrinkleEvent.h"

#include "actors/WrinkleWeights.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

// Registered as properties, not fields, so that a value written through reflection runs its setter
// and reaches the component.
QUORV_REGISTER_TYPE(WrinkleEvent, "PlotloomData.WrinkleEvent", DataEditor::TimelineDurationEvent)
{
    type.Property("WrinkleWeight0", &WrinkleEvent::WrinkleWeight0, &WrinkleEvent::SetWrinkleWeight0);
    type.Property("WrinkleWeight1", &WrinkleEvent::WrinkleWeight1, &WrinkleEvent::SetWrinkleWeight1);
    type.Property("WrinkleWeight2", &WrinkleEvent::WrinkleWeight2, &WrinkleEvent::SetWrinkleWeight2);
    type.Property("WrinkleWeight3", &WrinkleEvent::WrinkleWeight3, &WrinkleEvent::SetWrinkleWeight3);
    type.Property("WrinkleWeight4", &WrinkleEvent::WrinkleWeight4, &WrinkleEvent::SetWrinkleWeight4);
    type.Property("WrinkleWeight5", &WrinkleEvent::WrinkleWeight5, &WrinkleEvent::SetWrinkleWeight5);
    type.Property("WrinkleWeight6", &WrinkleEvent::WrinkleWeight6, &WrinkleEvent::SetWrinkleWeight6);
    type.Property("WrinkleWeight7", &WrinkleEvent::WrinkleWeight7, &WrinkleEvent::SetWrinkleWeight7);
}

// The eight setters work alike: the value is kept here even when no component is found, and goes
// out with the next copy that finds one.
void WrinkleEvent::SetWrinkleWeight0(float value)
{
    m_wrinkleWeight0 = value;
    CopyWeights();
}

void WrinkleEvent::SetWrinkleWeight1(float value)
{
    m_wrinkleWeight1 = value;
    CopyWeights();
}

void WrinkleEvent::SetWrinkleWeight2(float value)
{
    m_wrinkleWeight2 = value;
    CopyWeights();
}

void WrinkleEvent::SetWrinkleWeight3(float value)
{
    m_wrinkleWeight3 = value;
    CopyWeights();
}

void WrinkleEvent::SetWrinkleWeight4(float value)
{
    m_wrinkleWeight4 = value;
    CopyWeights();
}

void WrinkleEvent::SetWrinkleWeight5(float value)
{
    m_wrinkleWeight5 = value;
    CopyWeights();
}

void WrinkleEvent::SetWrinkleWeight6(float value)
{
    m_wrinkleWeight6 = value;
    CopyWeights();
}

void WrinkleEvent::SetWrinkleWeight7(float value)
{
    m_wrinkleWeight7 = value;
    CopyWeights();
}

void WrinkleEvent::CopyWeights()
{
    // A failed search leaves the reference empty, so the search is repeated at the next setter
    // call.
    if (!m_scriptObject)
        FindScriptObject();
    WrinkleWeights* component = m_scriptObject.get();
    if (component == nullptr)
        return;
    component->m_wrinkleWeight0 = m_wrinkleWeight0;
    component->m_wrinkleWeight1 = m_wrinkleWeight1;
    component->m_wrinkleWeight2 = m_wrinkleWeight2;
    component->m_wrinkleWeight3 = m_wrinkleWeight3;
    component->m_wrinkleWeight4 = m_wrinkleWeight4;
    component->m_wrinkleWeight5 = m_wrinkleWeight5;
    component->m_wrinkleWeight6 = m_wrinkleWeight6;
    component->m_wrinkleWeight7 = m_wrinkleWeight7;
}

void WrinkleEvent::FindScriptObject()
{
    // Cleared first, so that an owner without an instance does not leave the former instance's
    // component in use. Finding a component copies nothing by itself; the weights reach it with
    // the next setter call.
    m_scriptObject = nullptr;
    DataEditor::SceneObject* scene = ownerAsSceneObject();
    if (QuorvEngine::Entity* instance = scene != nullptr ? scene->Instance() : nullptr)
        m_scriptObject = instance->GetComponent<WrinkleWeights>();
}

void WrinkleEvent::PostLoadLate()
{
    // Drops an earlier subscription, so that loading twice does not subscribe the handler twice.
    Detach();
    if (DataEditor::SceneObject* scene = ownerAsSceneObject())
    {
        // Remembered so that Detach unsubscribes from the very object subscribed to, without
        // asking for the owner again.
        m_eventAttachedOwner = scene;
        scene->InstanceChangedEvent.Subscribe(this, &WrinkleEvent::FindScriptObject);
    }
    DataEditor::TimelineDurationEvent::PostLoadLate();
}

void WrinkleEvent::Unload()
{
    Detach();
    DataEditor::TimelineDurationEvent::Unload();
}

void WrinkleEvent::Detach()
{
    // With no owner remembered this does nothing, so load and unload can both call it at any time.
    if (m_eventAttachedOwner != nullptr)
        m_eventAttachedOwner->InstanceChangedEvent.Unsubscribe(this, &WrinkleEvent::FindScriptObject);
    m_eventAttachedOwner = nullptr;
}

}  // namespace PlotloomData
