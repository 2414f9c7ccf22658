#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeBuilder.h"

// One card of a lens flare: its atlas image, its place along the flare line (0 at the light, 2 at the
// target point), its size in pixels / 10, its colour and whether it turns with the view.
struct FlareElement
{
    int32_t m_imageIndex = 0;
    float m_position = 0.0f;
    float m_size = 10.0f;
    QuorvEngine::Color m_color = QuorvEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    bool m_rotate = false;
};
QUORV_DECLARE_TYPE(FlareElement)

// The look of a lens flare: the cards' material and the cards.
class OmbrelFlareAsset final : public QuorvEngine::Object
{
    QUORV_TYPE(OmbrelFlareAsset, QuorvEngine::Object)

public:
    QuorvEngine::Ref<QuorvEngine::Material> m_flareMaterial;
    std::vector<FlareElement> m_elements;
};
