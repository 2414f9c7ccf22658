#pragma once

#include "engine/audio/ZaltAtomEx3dPose.h"

namespace QuorvEngine {

// The point the middleware hears 3D sounds from, placed by the game each frame.
class ZaltAtomEx3dListener : public ZaltAtomEx3dPose
{
};

}  // namespace QuorvEngine
