#pragma once

#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

// The fill and outline palettes every bitmap-font label's shader looks its packed colour indices up
// in. The component's arrays come from its template; while none is registered the built-in defaults
// are used. Labels push the palettes into their font's material on every fill.
class OmbrelUILabelColors : public QuorvEngine::Component
{
    QUORV_TYPE(OmbrelUILabelColors, QuorvEngine::Component)

public:
    static constexpr size_t c_fillCount = 32;
    static constexpr size_t c_outlineCount = 8;

    std::vector<QuorvEngine::Color> m_fontColors = std::vector<QuorvEngine::Color>(c_fillCount);
    std::vector<QuorvEngine::Color> m_outlineColors = std::vector<QuorvEngine::Color>(c_outlineCount);

    // Default fill palette: white, black, blue, green, red, then white; outlines all opaque black.
    static const std::vector<QuorvEngine::Color> s_fontColors;
    static const std::vector<QuorvEngine::Color> s_outlineColors;
    // The registered palettes; reads as none once their scene object is destroyed.
    static inline QuorvEngine::Ref<OmbrelUILabelColors> s_ombrelUILabelColors;

    // Sets the material's "_Palette" and "_OutlinePalette" from the registered component, or the defaults.
    static void UpdateColors(QuorvEngine::Material* material);
    static void InternalUpdatedColors(QuorvEngine::Material* material, const std::vector<QuorvEngine::Color>& fontColors,
                                      const std::vector<QuorvEngine::Color>& outlineColors);

    // Registers this component, replacing any registered one.
    void Init() { s_ombrelUILabelColors = this; }

protected:
    void Awake() override { RegisterIfNone(); }
    void Update() override { RegisterIfNone(); }

private:
    void RegisterIfNone();
};
