#pragma once

#include "engine/core/Component.h"

// The blend between the sky's two textures, keyed by story timelines and written to the scene's
// skybox material when it changes.
class SkydomeController : public QuorvEngine::Component
{
    QUORV_TYPE(SkydomeController, QuorvEngine::Component)

public:
    float m_textureFade = 0.0f;

protected:
    void Update() override;

private:
    float m_writtenFade = -1.0f;
    const void* m_writtenSky = nullptr;
};
