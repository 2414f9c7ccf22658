#pragma once

#include "storydata/MotionDataEvent.h"

namespace DataEditor {

// A span of keyed property values on a timeline. Its keys drive its owner's properties, except its own
// blend and crossfade.
class KeyframeEvent : public EngineData::MotionDataEvent
{
    QUORV_TYPE(KeyframeEvent, EngineData::MotionDataEvent)

public:
    // One of its keys moves or turns the owner, which the motion-data updater then follows.
    bool keysMotionData() const { return m_keysMotionData; }
    void SetKeysMotionData(bool value) { m_keysMotionData = value; }

    void PostLoadLate() override;
    const QuorvEngine::MemberInfo* GetKeyablePropertyInfo(const std::string& propName) const override;
    const QuorvEngine::TypeInfo* GetTypeToKey(const std::string& propName) const override;

    bool m_keysMotionData = false;

private:
    // Keys of this name drive the event itself.
    static bool KeysItself(const std::string& propName);
};

}  // namespace DataEditor
