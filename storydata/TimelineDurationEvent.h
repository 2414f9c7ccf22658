#pragma once

#include <memory>
#include <string>
#include <vector>

#include "storydata/TimelineEvent.h"

namespace QuorvEngine {
class MemberInfo;
struct TypeInfo;
class Value;
}  // namespace QuorvEngine

namespace DataEditor::Keyframe {
class KeyedProperty;
}

namespace DataEditor {

// A timeline event that spans a time, with offsets into its active part, a blend weight and the keyed
// properties it animates.
class TimelineDurationEvent : public TimelineEvent
{
    QUORV_TYPE(TimelineDurationEvent, TimelineEvent)

public:
    static constexpr const char* c_crossfadePropertyName = "crossFade";
    static constexpr const char* c_blendPropertyName = "blend";

    TimelineDurationEvent();
    ~TimelineDurationEvent() override;

    float duration = 0.0f;
    // Kept with the event; nothing depends on them.
    float minVal = 0.0f;
    float maxVal = 0.0f;
    float startOffset = 0.0f;
    float endOffset = 0.0f;
    std::vector<std::unique_ptr<DataEditor::Keyframe::KeyedProperty>> keyedProperties;
    bool m_activeOnly = false;
    // Set by the frame updater while an active-only event is outside its active part: blend reads 0.
    bool m_blendOverride = false;
    float m_crossFade = 1.0f;

    float blend() const { return m_blendOverride ? 0.0f : m_blend; }
    // Clamped to 0..1.
    void SetBlend(float value);
    float crossFade() const { return m_crossFade; }
    bool activeOnly() const { return m_activeOnly; }

    float endTime() const { return startTime + duration; }
    float activeStartTime() const override { return startTime + startOffset; }
    float activeEndTime() const { return startTime + duration - endOffset; }

    // Disabling ends the event.
    void Enable(bool enable) override;
    void TimeChanged(Timeline::TimelineInfo info) override;
    virtual void TimeChangedNotActive(Timeline::TimelineInfo) {}
    virtual void Ended() {}
    // Inside the active part, widened by just under 0.0001 on both sides.
    virtual bool Active(float sceneTime) const;
    bool ActiveWithin(float previousTime, float currentTime) const;
    // 0..1 over the whole span; a zero-length event answers 0 before its time and 1 from it on.
    float CalculateNormalizedTime(float sceneTime) const;
    // Seconds since the start, within the span.
    float CalculateRelativeTime(float sceneTime) const;

    // The event takes the keyed property; one already in the list is refused (it stays with the caller).
    bool AddKeyedProperty(std::unique_ptr<Keyframe::KeyedProperty>& kp);
    // Hands the keyed property back to the caller; null (reported) when the list does not hold it.
    std::unique_ptr<Keyframe::KeyedProperty> RemoveKeyedProperty(Keyframe::KeyedProperty* kp);
    Keyframe::KeyedProperty* FindKeyedProperty(const std::string& propertyName) const;

    virtual void UpdateKeyedProperty(const std::string& prop, const QuorvEngine::Value& val, int32_t index);
    virtual void UpdateKeyedProperty(const std::string& propName, const QuorvEngine::MemberInfo* propertyInfo,
                                     const QuorvEngine::Value& val, int32_t index);
    // Which object's member a key of this name drives: the member, and the type that declares it.
    virtual const QuorvEngine::MemberInfo* GetKeyablePropertyInfo(const std::string& propName) const;
    virtual const QuorvEngine::TypeInfo* GetTypeToKey(const std::string& propName) const;

    void PostLoad(SceneObject* parentSceneNode) override;
    void PostLoadLate() override;
    void PostCreate() override;
    void Unload() override;
    void ClientSetAttribute(const std::string& propertyName) override;

private:
    float m_blend = 1.0f;
};

}  // namespace DataEditor
