#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

// The per-scene settings of a story or menu scene, on its root entity: the scene's main directional
// light, and its fog (which the story camera layer applies, so the component's own step does nothing).
class OMScene : public QuorvEngine::Component
{
    QUORV_TYPE(OMScene, QuorvEngine::Component)

public:
    void ApplyFogSettings() {}

    QuorvEngine::Ref<QuorvEngine::Light> m_mainDirectionalLight;

protected:
    bool TakesFrameSteps() const override { return false; }
};
