/*
 * Turns quality levels into the sun-shaft and shadow resolutions of one shared record, and passes
 * the lights' shadow resolution on to the engine.
 */
#include "frontend/settings/OMGraphicsSettings.h"

#include "engine/platform/QualitySettings.h"

OMGraphicsSettings& OMGraphicsSettings::Instance()
{
    static OMGraphicsSettings instance;
    s_omGraphicsSettings = &instance;
    return instance;
}

void OMGraphicsSettings::ResetForTests()
{
    // Assigns over the existing object, so references and pointers handed out earlier stay valid.
    Instance() = OMGraphicsSettings();
}

void OMGraphicsSettings::SetFxQuality(QualitySetting value)
{
    if (value == m_fxQuality)
        return;
    m_fxQuality = value;
    switch (value)
    {
    case QualitySetting::kLow:
    case QualitySetting::kMed: m_sunshaftResolution = 0; break;
    case QualitySetting::kHigh: m_sunshaftResolution = 1; break;
    case QualitySetting::kHighest: m_sunshaftResolution = 2; break;
    default: break;
    }
}

void OMGraphicsSettings::SetShadowQuality(QualitySetting value)
{
    if (value == m_shadowQuality)
        return;
    m_shadowQuality = value;
    struct Resolutions
    {
        int32_t main;
        int32_t lights;
    };
    Resolutions chosen{};
    switch (value)
    {
    case QualitySetting::kLow: chosen = {0, 1}; break;
    case QualitySetting::kMed: chosen = {1, 2}; break;
    case QualitySetting::kHigh: chosen = {2, 2}; break;
    case QualitySetting::kHighest: chosen = {2, 3}; break;
    // Returning here keeps the zeroed pair from overwriting the resolutions; kInvalid is still
    // stored as the level.
    default: return;
    }
    m_mainDirectionalshadowQuality = chosen.main;
    m_defaultShadowQuality = chosen.lights;
    // The engine gets the lights' value, not the main one: kHighest gives main 2, lights and
    // engine 3.
    QuorvEngine::QualitySettings::shadowResolution = chosen.lights;
}
