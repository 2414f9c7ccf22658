#pragma once

#include "storydata/SceneObject.h"

namespace PlotloomData {

// The scene object that stands for the scene as a whole.
class GlobalSceneData : public DataEditor::SceneObject
{
    QUORV_TYPE(GlobalSceneData, DataEditor::SceneObject)

public:
};

}  // namespace PlotloomData
