#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Light.h"

// Keeps a light's shadow resolution at the graphics settings' default or lower quality.
class CrossPlatformLightQuality : public QuorvEngine::Component
{
    QUORV_TYPE(CrossPlatformLightQuality, QuorvEngine::Component)

public:
    enum class ShadowResolution : int32_t
    {
        kDefault = 0,
        kLower = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(ShadowResolution)

    ShadowResolution m_shadowResolution = ShadowResolution::kDefault;
    QuorvEngine::Ref<QuorvEngine::Light> m_light;

protected:
    void Start() override;
    void Update() override;
};
