#pragma once

#include <cstdint>

// The render quality record that scene lighting, the post-processing stack, the sun-shaft effect and
// mirrors read every frame. One instance, made on first use; it changes only through the render
// settings.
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
    enum class OnOffQualitySetting : int32_t
    {
        kLow = 0,
        kMed = 1,
        kHigh = 2,
        kHighest = 3,
        kOff = 4,
        kInvalid = 100,
    };
    enum class FourKSet : int32_t
    {
        kForceOn = 0,
        kForceOff = 1,
        kUseSettings = 2,
    };

    // Light shadow resolutions: 0 low, 1 medium, 2 high, 3 very high.
    int32_t m_mainDirectionalshadowQuality = 1;
    int32_t m_defaultShadowQuality = 2;
    int32_t m_lowerShadowQuality = 1;
    // Sun-shaft resolutions: 0 low, 1 normal, 2 high.
    int32_t m_sunshaftResolution = 0;
    int32_t m_textureQuality = 0;
    bool m_supports4K = false;
    bool m_isNewConsole = false;
    QualitySetting m_fxQuality = QualitySetting::kLow;
    QualitySetting m_shadowQuality = QualitySetting::kLow;
    OnOffQualitySetting m_aaQuality = OnOffQualitySetting::kLow;

    static inline OMGraphicsSettings* s_omGraphicsSettings = nullptr;

    QualitySetting fxQuality() const { return m_fxQuality; }
    // A new level is stored and, for kLow to kHighest, sets the sun-shaft resolution.
    void SetFxQuality(QualitySetting value);
    OnOffQualitySetting aaQuality() const { return m_aaQuality; }
    void SetAaQuality(OnOffQualitySetting value) { m_aaQuality = value; }
    QualitySetting shadowQuality() const { return m_shadowQuality; }
    // A new level is stored and, for kLow to kHighest, sets the light and engine shadow resolutions.
    void SetShadowQuality(QualitySetting value);

    // The single instance, made on first use.
    static OMGraphicsSettings& Instance();
    // Back to the start values.
    static void ResetForTests();
};
