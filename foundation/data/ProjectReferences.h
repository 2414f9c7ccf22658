#pragma once

#include "foundation/data/EditableDataObjectTreed.h"

namespace DataEditor {

// Groups a project's references to the other projects it needs: its direct children.
class ProjectReferences : public EditableDataObjectTreed
{
    QUORV_TYPE(ProjectReferences, EditableDataObjectTreed)
};

}  // namespace DataEditor
