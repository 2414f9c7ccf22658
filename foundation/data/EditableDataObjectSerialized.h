#pragma once

#include <string>

#include "foundation/data/EditableDataObjectTreed.h"

namespace DataEditor {

// A placeholder for a subtree stored in a file of its own; LoadSeparates brings the file in.
class EditableDataObjectSerialized : public EditableDataObjectTreed
{
    QUORV_TYPE(EditableDataObjectSerialized, EditableDataObjectTreed)

public:
    // The file that stores the subtree; may begin with a base-folder token.
    std::string exportFilename;
};

}  // namespace DataEditor
