#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

namespace PlotloomData {

// The looks a location gives its story cameras by default and that a camera hand-over starts from:
// colour strokes, colour correction and vignette. Plain values, kept apart from the location so that
// the cameras can hold them without the location's record.
struct LocationColorStrokesSettings
{
    QuorvEngine::Vector3 m_colorStroke0Position;
    QuorvEngine::Vector3 m_colorStroke0Size;
    QuorvEngine::Color32 m_colorStroke0Color;
    QuorvEngine::Vector3 m_colorStroke1Position;
    QuorvEngine::Vector3 m_colorStroke1Size;
    QuorvEngine::Color32 m_colorStroke1Color;
};

struct LocationColorCorrectionSettings
{
    float m_colorCorrectionFalloffStart = 0.0f;
    float m_colorCorrectionFalloffWidth = 0.0f;
    float m_colorCorrectionWeight = 0.0f;
};

struct LocationVignetteSettings
{
    float m_vignetting = 0.0f;
    float m_smoothness = 0.0f;
    float m_chromaticAberration = 0.0f;
};

}  // namespace PlotloomData
