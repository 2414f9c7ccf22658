#pragma once

#include <cstdint>

#include "foundation/data/ProjectObject.h"

namespace PlotloomData {

// The project of one story scene.
class SceneProject : public DataEditor::ProjectObject
{
    QUORV_TYPE(SceneProject, DataEditor::ProjectObject)

public:
    bool ignoreInProjectTraversal = false;
    int32_t m_overrideStartIndex = -1;
};

}  // namespace PlotloomData
