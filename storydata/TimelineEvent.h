#pragma once

#include "foundation/data/EditableDataObject.h"

namespace DataEditor {

// An event on a story mode's timeline. Its stored members and behaviour join it with the timeline
// events; until then the class only gives stored lists and references their type.
class TimelineEvent : public EditableDataObject
{
    QUORV_TYPE(TimelineEvent, EditableDataObject)
};

}  // namespace DataEditor
