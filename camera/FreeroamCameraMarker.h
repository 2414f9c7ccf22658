#pragma once

#include "camera/ActiveCameraMarker.h"

namespace PlotloomData {

// Hands the view to the free-roam camera, with how it travels there.
class FreeroamCameraMarker : public ActiveCameraMarker
{
    QUORV_TYPE(FreeroamCameraMarker, ActiveCameraMarker)

public:
    float transitionTime = 0.0f;
    float transitionMaxSpeed = 0.0f;
    bool forceRePosition = false;
};

}  // namespace PlotloomData
