#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/util/CObjectPoolLinked.h"
#include "timeline/KPValue.h"

class MotionDataUpdater;

namespace DataEditor {
class EditableDataObject;
class SceneObject;
class TimelineDurationEvent;
class TimelineEvent;
class KeyframeEvent;
namespace Keyframe {
class KeyedProperty;
}
}  // namespace DataEditor
namespace PlotloomData {
class AnimationEvent;
}

// Turns the duration events of one scene object into property values for one tick: per target and per
// keyed property it picks the events that speak for the property now, evaluates them, folds overlapping
// values together and writes the result. Nothing survives a call; every working object comes from a
// pool or a list that is emptied, never freed, so a warm tick allocates nothing.
class SceneObjectFrameUpdater
{
public:
    using EventList = std::vector<std::unique_ptr<DataEditor::TimelineEvent>>;
    using KeyedProperty = DataEditor::Keyframe::KeyedProperty;
    using KPValue = DataEditor::Keyframe::KPValue;
    using Events = std::vector<DataEditor::TimelineDurationEvent*>;

    // Where the events of a blend list were found, which sets the time each is read at.
    enum class BlendSource
    {
        kNone,
        kActive,
        kEarlier,
        kLater,
    };

    // The base of the per-property and per-animation updaters: the target and the events sorted by
    // where they lie against the tick's time.
    class LowLevelUpdater
    {
    public:
        // Pooled updaters serve a different object each tick: their lists start with room for the
        // events a busy object has, so that the ticks after an event starts or ends take no new room.
        static constexpr size_t c_listRoom = 16;
        LowLevelUpdater();

        void AddEventInternal(DataEditor::TimelineDurationEvent* tde, float time);
        // Only needed when no event is active: the earlier ones by active end, else the later ones by
        // active start.
        void Sort();
        // Fills m_blendList by the blend-list rule, after Sort.
        BlendSource ChooseBlendList();
        // The event's own time for a blend list from that source: current time, its active end or its
        // active start, less its start.
        static float ReferenceTime(const DataEditor::TimelineDurationEvent& tde, BlendSource source, float time);
        void ClearLists();

        DataEditor::EditableDataObject* m_objectToAffect = nullptr;
        Events m_blendList;
        Events m_earlierEvents;
        Events m_activeEvents;
        Events m_laterEvents;
    };

    class AttributeUpdater : public LowLevelUpdater
    {
    public:
        AttributeUpdater() { m_keyedPropertyDict.reserve(c_listRoom); }
        void AddEvent(DataEditor::TimelineDurationEvent* tde, float time, KeyedProperty* kp);
        void Apply(float time, bool currEqualsPrevTime);
        void Clear();
        KeyedProperty* KeyedPropertyOf(const DataEditor::TimelineDurationEvent* tde) const;

        std::string m_attrName;
        // Event to the keyed property it contributes for this name, in the order the events came.
        std::vector<std::pair<DataEditor::TimelineDurationEvent*, KeyedProperty*>> m_keyedPropertyDict;
        KPValue valueObject;
    };

    class AnimationUpdater : public LowLevelUpdater
    {
    public:
        void Apply(float time);
    };

    class ObjectUpdater
    {
    public:
        // The keyed properties the updater did not take itself: a keyframe event's own cross-fade and
        // blend, and whether it keys motion.
        struct Report
        {
            KeyedProperty* crossFade = nullptr;
            KeyedProperty* blend = nullptr;
            bool motion = false;
        };

        ObjectUpdater() { m_attrDict.reserve(LowLevelUpdater::c_listRoom); }
        Report AddEvent(DataEditor::TimelineDurationEvent* tde, float time);
        void AddAnimationEvent(DataEditor::TimelineDurationEvent* tde, float time);
        AttributeUpdater* GetAttrUpdater(const std::string& propName);
        void Apply(float time, bool currEqualsPrevTime);
        void Clear();

        DataEditor::EditableDataObject* m_objectToAffect = nullptr;
        // In order of first use.
        std::vector<AttributeUpdater*> m_attrDict;
        AttributeUpdater* m_crossFadeUpdater = nullptr;
        AttributeUpdater* m_blendUpdater = nullptr;
        AnimationUpdater m_animUpdater;
        // The pool attribute updaters come from (the frame updater's).
        SceneObjectFrameUpdater* m_owner = nullptr;
    };

    SceneObjectFrameUpdater();
    ~SceneObjectFrameUpdater();
    SceneObjectFrameUpdater(const SceneObjectFrameUpdater&) = delete;
    SceneObjectFrameUpdater& operator=(const SceneObjectFrameUpdater&) = delete;

    // One scene object's tick. doEarlier asks for a full evaluation: every enabled duration event takes
    // part, not only those active during the step. A call made while another runs (a write that
    // re-evaluates the object) gets an updater of its own, so the outer call goes on undisturbed.
    static void ApplyEventValues(float currentSceneTime, float previousSceneTime, bool currEqualsPrevTime,
                                 DataEditor::SceneObject* sceneObject, EventList* events, bool doEarlier);

    // One keyed value of the keyed property's kind, at the event's own time, through the scene object's
    // weighting when one is given. While time stands still a temporary override is the value; the first
    // step that moves time drops the overrides.
    static void GetKPValueGeneric(float blend, KeyedProperty* kp, DataEditor::SceneObject* so, float eventTime,
                                  float crossFade, bool currTimeEqualsPrev, KPValue& value);
    // The target takes the value itself when it can; otherwise the id setters write it and the target
    // hears of the change.
    static void SetPropertyValue(DataEditor::EditableDataObject* target, KeyedProperty* kp, const KPValue& value);

    void Clear();
    ObjectUpdater* GetObjectUpdater(DataEditor::EditableDataObject* objKey);
    AttributeUpdater* ReserveAttributeUpdater();

    static SceneObjectFrameUpdater& s_instance();

    CObjectPoolLinked<AttributeUpdater> m_attrUpdaterPool;
    CObjectPoolLinked<ObjectUpdater> m_objUpdaterPool;
    // Held apart because its updaters are built on LowLevelUpdater above.
    std::unique_ptr<MotionDataUpdater> m_motionDataUpdater;
    // Target to its object updater, in the order the updaters were taken; targets match by unique id.
    std::vector<ObjectUpdater*> m_objectDict;
    std::vector<ObjectUpdater*> m_keyframeCrossfadeUpdaters;
    std::vector<ObjectUpdater*> m_keyframeBlendUpdaters;
    Events m_motionDataEvents;

private:
    void ApplyEventValuesInternal(float currentSceneTime, float previousSceneTime, bool currEqualsPrevTime,
                                  DataEditor::SceneObject* sceneObject, EventList* events, bool doEarlier);
    void ProcessKeyframeEvent(DataEditor::KeyframeEvent* kfe, DataEditor::SceneObject* sceneObject, float time);
    void ProcessNormalEvent(DataEditor::TimelineDurationEvent* tde, float time);
    bool ProcessAnimationEvent(PlotloomData::AnimationEvent* ae, float time);
    void ProcessMotionData(DataEditor::SceneObject* sceneObject, float time);

    bool m_busy = false;
};
