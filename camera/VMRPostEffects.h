#pragma once

#include "engine/render/ImageEffects.h"

// The game's own post effects on the story camera: colour strokes, vignette and fog over the picture.
// A location camera sheds it; the story camera layer puts its own in place.
class VMRPostEffects : public QuorvEngine::ImageEffect
{
    QUORV_TYPE(VMRPostEffects, QuorvEngine::ImageEffect)
};
