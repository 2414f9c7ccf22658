#pragma once

#include "foundation/data/EditableDataObject.h"

namespace DataEditor {

class EditableDataObjectTreed;
class ModeObject;
class SceneObjectEventTrack;

// Something that happens at a time on a story timeline, to the object that owns it.
class TimelineEvent : public EditableDataObject
{
    QUORV_TYPE(TimelineEvent, EditableDataObject)

public:
    float startTime = 0.0f;
    EditableDataObjectTreed* owner = nullptr;
    ModeObject* mode = nullptr;
    SceneObjectEventTrack* track = nullptr;
    bool m_enabled = true;
    bool m_debugMode = false;
};

}  // namespace DataEditor
