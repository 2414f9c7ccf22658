#pragma once

#include <utility>
#include <vector>

#include "timeline/KPValue.h"
#include "timeline/SceneObjectFrameUpdater.h"

// The shared part of the motion updaters: the frame updater's event sorting plus the keyed property
// each keyframe event contributes to this updater's motion.
class MotionDataCommonUpdater : public SceneObjectFrameUpdater::LowLevelUpdater
{
public:
    using KeyedProperty = DataEditor::Keyframe::KeyedProperty;
    using KPValue = DataEditor::Keyframe::KPValue;

    virtual ~MotionDataCommonUpdater() = default;

    // Takes a keyframe event with its motion key (each event is passed once per evaluation). An event
    // that has already ended moves the most recent key up to its end.
    void AddKeyframeEvent(DataEditor::TimelineDurationEvent* ke, KeyedProperty* kp, float sceneTime);
    // Classifies the event and raises the most recent key like AddKeyframeEvent, without a keyed
    // property.
    void AddEvent(DataEditor::TimelineDurationEvent* tde, float sceneTime);
    KeyedProperty* KeyedPropertyOf(const DataEditor::TimelineDurationEvent* tde) const;
    virtual void Clear();

    std::vector<std::pair<DataEditor::TimelineDurationEvent*, KeyedProperty*>> m_keyframePropertyDict;

protected:
    // The most recent key rises to the event's active end once the time is past it.
    static void RaiseMostRecentKey(const DataEditor::TimelineDurationEvent& tde, float sceneTime);
    // Sorts and picks the blend list; with active events the most recent key becomes the time.
    SceneObjectFrameUpdater::BlendSource PrepareBlendList(float sceneTime);
    // Whether the timeline of the blend list's first event stands still this tick.
    bool TimeStands() const;
    // One event's keyed value at its own time for the list's source, weighed by the target.
    void ReadEvent(DataEditor::TimelineDurationEvent& tde, KeyedProperty* kp, SceneObjectFrameUpdater::BlendSource source,
                   float sceneTime, bool timeStands, KPValue& value) const;
    // One keyframe event's value at an event time, as a blend-list read would take it.
    bool ReadKeyframeEvent(DataEditor::TimelineDurationEvent* tde, float eventTime, KPValue& value) const;

    // Reads every event of the blend list through its own key into the value's field, folds the
    // values from start in list order and writes the result with the first event's key. Answers
    // whether a value was written.
    template <class T, class Fold>
    bool ApplyKeyed(float sceneTime, KPValue& value, T KPValue::*field, T start, Fold fold)
    {
        const SceneObjectFrameUpdater::BlendSource source = PrepareBlendList(sceneTime);
        if (source == SceneObjectFrameUpdater::BlendSource::kNone)
            return false;
        const bool timeStands = TimeStands();
        KeyedProperty* first = nullptr;
        T total = start;
        for (DataEditor::TimelineDurationEvent* event : m_blendList)
        {
            KeyedProperty* kp = KeyedPropertyOf(event);
            if (kp == nullptr)
                continue;
            if (first == nullptr)
                first = kp;
            ReadEvent(*event, kp, source, sceneTime, timeStands, value);
            total = fold(total, value.*field);
        }
        if (first == nullptr)
            return false;
        value.*field = total;
        SceneObjectFrameUpdater::SetPropertyValue(m_objectToAffect, first, value);
        return true;
    }
};

// Keyed local rotations: the values of the blend list multiplied in list order.
class MotionDataRotationUpdater : public MotionDataCommonUpdater
{
public:
    // Answers whether a rotation was written.
    bool Apply(float sceneTime);
    // The event's keyed rotation at an event time; identity when it keys none here.
    QuorvEngine::Quaternion GetKeyframeEventRotation(DataEditor::TimelineDurationEvent* tde, float eventTime);

    KPValue m_valueObject;
};

// Keyed local positions: the values of the blend list added.
class MotionDataPositionUpdater : public MotionDataCommonUpdater
{
public:
    // Answers whether a position was written.
    bool Apply(float sceneTime);
    // The event's keyed position at an event time; the zero vector when it keys none here.
    QuorvEngine::Vector3 GetKeyframeEventPosition(DataEditor::TimelineDurationEvent* tde, float eventTime);

    KPValue m_valueObject;
};
