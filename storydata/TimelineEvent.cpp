#include "storydata/TimelineEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "storydata/ModeObject.h"
#include "storydata/SceneObjectEventTrack.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(TimelineEvent, "DataEditor.TimelineEvent", DataEditor::EditableDataObject)
{
    type.Field("startTime", &TimelineEvent::startTime);
    type.Field("owner", &TimelineEvent::owner).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("mode", &TimelineEvent::mode).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("track", &TimelineEvent::track).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_enabled", &TimelineEvent::m_enabled);
    type.Field("m_debugMode", &TimelineEvent::m_debugMode);
}

}  // namespace DataEditor
