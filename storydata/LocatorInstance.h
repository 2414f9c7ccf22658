#pragma once

#include "storydata/SceneObject.h"

namespace PlotloomData {

// A named spot in a scene: an empty instance with a position and rotation, which events move actors to
// and from.
class LocatorInstance : public DataEditor::SceneObject
{
    QUORV_TYPE(LocatorInstance, DataEditor::SceneObject)

public:
    void PostLoadLate() override;
    void PostCreate() override;
};

}  // namespace PlotloomData
