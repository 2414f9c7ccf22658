#pragma once

#include "engine/render/ImageEffects.h"

// The game's colour correction on the story camera: a colour look-up table faded in by distance. A
// location camera sheds it; the story camera layer puts its own in place.
class OMColorCorrection : public QuorvEngine::ImageEffect
{
    QUORV_TYPE(OMColorCorrection, QuorvEngine::ImageEffect)
};
