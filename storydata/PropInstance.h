#pragma once

#include "storydata/SceneObject.h"

namespace PlotloomData {

class PropModel;

// A prop placed in a scene.
class PropInstance : public DataEditor::SceneObject
{
    QUORV_TYPE(PropInstance, DataEditor::SceneObject)

public:
    PropModel* prop = nullptr;
    bool hideInFreeroam = false;
};

}  // namespace PlotloomData
