#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace BrimorData::TimelineEvents {

// The steps of the backtalk tutorial, in the order the tutorial runs them. Tutorial markers store the
// step as its number: never renumber.
enum class eBTTutorialStep : int32_t
{
    kNone = 0,
    kStarted = 1,
    kDescription = 2,
    kBedtime = 3,
    kBedtimeChoices = 4,
    kCute = 5,
    kCuteChoices = 6,
    kPlayground = 7,
    kFailure = 8,
    kDone = 9,
    kE2Reminder = 10,
    kE2Done = 11,
    kE3Reminder = 12,
    kE3Done = 13,
};
QUORV_DECLARE_TYPE(eBTTutorialStep)

}  // namespace BrimorData::TimelineEvents
