/*
 * Describes a verb by one button position and a set of combinable flags, with the operators needed
 * to combine and test them. It derives straight from the editable data object, so it lacks the
 * comment and object name of other story definitions.
 */
#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"
#include "foundation/data/EditableDataObject.h"

// The definition of a verb: where its button sits and what kind of verb it is.
class StoryVerb : public DataEditor::EditableDataObject
{
    QUORV_TYPE(StoryVerb, DataEditor::EditableDataObject)

public:
    enum class eInteractionLoc : int32_t
    {
        kLeft = 0,
        kRight = 1,
        kTop = 2,
        kBottom = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(eInteractionLoc)

    enum class StoryVerbFlag : int32_t
    {
        // kNone has no bits set, so test for it by comparing, not with the & operator.
        kNone = 0,
        kTrigger = 1,
        kBoundary = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(StoryVerbFlag)

    eInteractionLoc interactionLocation = eInteractionLoc::kLeft;
    StoryVerbFlag flags = StoryVerbFlag::kNone;
};

// kTrigger | kBoundary gives 3, a valid combination without a name of its own.
inline StoryVerb::StoryVerbFlag operator|(StoryVerb::StoryVerbFlag a, StoryVerb::StoryVerbFlag b)
{
    return StoryVerb::StoryVerbFlag(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
inline StoryVerb::StoryVerbFlag operator&(StoryVerb::StoryVerbFlag a, StoryVerb::StoryVerbFlag b)
{
    return StoryVerb::StoryVerbFlag(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// This serves to clear a flag: 3 & ~kTrigger leaves 2, which is kBoundary.
inline StoryVerb::StoryVerbFlag operator~(StoryVerb::StoryVerbFlag a)
{
    return StoryVerb::StoryVerbFlag(~static_cast<int32_t>(a));
}
