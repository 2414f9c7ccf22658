#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

// Dims a glowing object's emission as the main camera comes close: by the object's depth in front of
// the camera, from the maximum emission at m_fadeDone to the minimum at m_fadeStart.
class BrightFade : public QuorvEngine::Component
{
    QUORV_TYPE(BrightFade, QuorvEngine::Component)

public:
    float m_fadeStart = 2.0f;
    float m_fadeDone = 4.0f;
    QuorvEngine::Ref<QuorvEngine::Material> m_fadeMaterial;
    QuorvEngine::Color m_minEmission;
    QuorvEngine::Color m_maxEmission;

protected:
    void Update() override;
};
