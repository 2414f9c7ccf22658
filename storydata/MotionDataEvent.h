#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"
#include "storydata/TimelineDurationEvent.h"

namespace EngineData {

// A duration event that moves its owner (animation, paths).
class MotionDataEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(MotionDataEvent, DataEditor::TimelineDurationEvent)

public:
    enum class MotionType : int32_t
    {
        kAbsolute = 0,
        kRelative = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(MotionType)

    // Not stored; nothing at run time depends on it.
    MotionType m_motionType = MotionType::kAbsolute;
};

}  // namespace EngineData
