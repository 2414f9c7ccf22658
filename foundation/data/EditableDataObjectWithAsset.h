#pragma once

#include "foundation/data/EditableDataObjectTreed.h"

namespace DataEditor {

// A tree node that comes with an engine asset of its own (scene objects, projects, templates).
class EditableDataObjectWithAsset : public EditableDataObjectTreed
{
    QUORV_TYPE(EditableDataObjectWithAsset, EditableDataObjectTreed)

public:
    bool stripAndRelink = false;
};

}  // namespace DataEditor
