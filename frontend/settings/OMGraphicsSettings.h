#pragma once

#include <cstdint>

// The render quality record that scene lighting and mirrors read every frame. The menus that change
// it come with the graphics settings panel; until then the instance keeps the values it starts with.
class OMGraphicsSettings
{
public:
    enum class QualitySetting : int32_t
    {
        kLow = 0,
        kMed = 1,
        kHigh = 2,
        kHighest = 3,
        kInvalid = 100,
    };

    // Light shadow resolutions: 0 low, 1 medium, 2 high, 3 very high.
    int32_t m_mainDirectionalshadowQuality = 1;
    int32_t m_defaultShadowQuality = 2;
    int32_t m_lowerShadowQuality = 1;
    QualitySetting m_fxQuality = QualitySetting::kLow;

    static inline OMGraphicsSettings* s_omGraphicsSettings = nullptr;

    // The single instance, made on first use.
    static OMGraphicsSettings& Instance();
    // Back to the start values.
    static void ResetForTests();
};
