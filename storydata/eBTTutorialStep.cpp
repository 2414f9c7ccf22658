/*
 * Registers the tutorial steps with the reflection registry, tying the text name of a step to its
 * enum value.
 */
#include "storydata/eBTTutorialStep.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_ENUM(eBTTutorialStep, "BrimorData.TimelineEvents.eBTTutorialStep")
{
    using E = eBTTutorialStep;
    // This list is kept by hand: a step added to the enum needs its own Add here, or the registry
    // has no name for it.
    type.Add("kNone", E::kNone)
        .Add("kStarted", E::kStarted)
        .Add("kDescription", E::kDescription)
        .Add("kBedtime", E::kBedtime)
        .Add("kBedtimeChoices", E::kBedtimeChoices)
        .Add("kCute", E::kCute)
        .Add("kCuteChoices", E::kCuteChoices)
        .Add("kPlayground", E::kPlayground)
        .Add("kFailure", E::kFailure)
        .Add("kDone", E::kDone)
        .Add("kE2Reminder", E::kE2Reminder)
        .Add("kE2Done", E::kE2Done)
        .Add("kE3Reminder", E::kE3Reminder)
        .Add("kE3Done", E::kE3Done);
}

}  // namespace BrimorData::TimelineEvents
