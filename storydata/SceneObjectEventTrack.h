#pragma once

#include "foundation/data/EditableDataObject.h"
#include <cstdint>

namespace DataEditor {

// One event track of a scene object: the track's position in the authoring tool's list.
class SceneObjectEventTrack : public EditableDataObject
{
    QUORV_TYPE(SceneObjectEventTrack, EditableDataObject)

public:
    int32_t index = 0;
};

}  // namespace DataEditor
