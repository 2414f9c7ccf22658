#pragma once

#include "engine/core/Component.h"

// The per-scene settings of a story or menu scene (lighting, fog and camera set-up). A menu scene's
// root entity is recognised by carrying it; the settings themselves come with the rendering set-up.
class OMScene : public QuorvEngine::Component
{
    QUORV_TYPE(OMScene, QuorvEngine::Component)
};
