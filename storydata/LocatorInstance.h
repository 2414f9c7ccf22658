#pragma once

#include "storydata/SceneObject.h"

namespace PlotloomData {

// A named spot in a scene that events move actors to and from.
class LocatorInstance : public DataEditor::SceneObject
{
    QUORV_TYPE(LocatorInstance, DataEditor::SceneObject)

public:
};

}  // namespace PlotloomData
