#pragma once

#include <string>

#include "foundation/data/EditableDataObjectTreed.h"

namespace DataEditor {

// One project another project needs. Both file names may begin with a base-folder token.
class ProjectReference : public EditableDataObjectTreed
{
    QUORV_TYPE(ProjectReference, EditableDataObjectTreed)

public:
    // The bundle that carries the referenced project (and its assets).
    std::string bundleFile;
    // The project's own exported file; when it exists the project is read from it.
    std::string exportFile;
};

}  // namespace DataEditor
