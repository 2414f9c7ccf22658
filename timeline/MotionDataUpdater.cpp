/*
 * Sorts an object's motion events by kind into the rotation, position and root-motion updaters,
 * then applies these in a fixed order. The updaters are tied together by the process-wide
 * s_mostRecentKey, which decides whether and from when root motion counts.
 */
#include "timeline/MotionDataUpdater.h"

#include "actors/AnimationEvent.h"
#include "storydata/KeyframeEvent.h"
#include "storydata/SceneObject.h"

using DataEditor::SceneObject;
using DataEditor::TimelineDurationEvent;

void MotionDataUpdater::SetObjectToAffect(SceneObject* object)
{
    m_objectToAffect = object;
    m_rotUpdater.m_objectToAffect = object;
    m_posUpdater.m_objectToAffect = object;
    // The key is shared by the whole process, so one left from the previous object would shift
    // this one's start.
    MotionDataRootMotionUpdater::s_mostRecentKey = 0.0f;
}

void MotionDataUpdater::AddEvent(TimelineDurationEvent* tde, float sceneTime)
{
    float& key = MotionDataRootMotionUpdater::s_mostRecentKey;
    // Time went back past the key.
    if (sceneTime < key)
        key = 0.0f;
    // Tested after the reset, so even a null event lets the key follow time back.
    if (tde == nullptr)
        return;
    if (QuorvEngine::AsRegistered<DataEditor::KeyframeEvent>(tde) != nullptr)
    {
        if (auto* rotation = tde->FindKeyedProperty(SceneObject::c_rotationPropertyName))
            m_rotUpdater.AddKeyframeEvent(tde, rotation, sceneTime);
        if (auto* position = tde->FindKeyedProperty(SceneObject::c_positionPropertyName))
            m_posUpdater.AddKeyframeEvent(tde, position, sceneTime);
        return;
    }
    // At the key itself the root updater's Apply uses no events, so none are collected.
    if (QuorvEngine::AsRegistered<PlotloomData::AnimationEvent>(tde) != nullptr && key != sceneTime)
        m_rootUpdater.AddEvent(tde, sceneTime);
}

void MotionDataUpdater::Apply(float sceneTime)
{
    const bool rotationKeyed = m_rotUpdater.Apply(sceneTime);
    const bool positionKeyed = m_posUpdater.Apply(sceneTime);
    // Runs last because it needs both flags and the pose the keyed updaters wrote.
    m_rootUpdater.Apply(sceneTime, m_objectToAffect, positionKeyed, rotationKeyed);
}

void MotionDataUpdater::Clear()
{
    m_rotUpdater.Clear();
    m_posUpdater.Clear();
    m_rootUpdater.Clear();
    m_objectToAffect = nullptr;
}
