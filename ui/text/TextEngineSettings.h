#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIFont.h"
#include "ui/text/TextEngineCommon.h"

// The class-wide settings, derived values and working lists both text engines have, one set per
// engine (E is the engine class, so OmbrelWdgtText::fontSize and OmbrelDynamicWDGTText::fontSize are
// two values). A label loads them right before each call.
template <class E>
struct TextEngineSettings
{
    // Settings, loaded by the caller before each call.
    static inline const QuorvEngine::UIFont* bitmapFont = nullptr;
    static inline int32_t fontSize = 16;
    static inline float fontScale = 1.0f;
    static inline float pixelDensity = 1.0f;
    static inline QuorvEngine::FontStyle fontStyle = QuorvEngine::FontStyle::Normal;
    static inline TextEngineCommon::Alignment alignment = TextEngineCommon::Alignment::Left;
    static inline QuorvEngine::Color tint = QuorvEngine::Color::white;
    static inline int32_t rectWidth = 1000000;
    static inline int32_t rectHeight = 1000000;
    static inline int32_t regionWidth = 1000000;
    static inline int32_t regionHeight = 1000000;
    static inline int32_t maxLines = 0;
    static inline bool encoding = false;
    static inline float spacingX = 0.0f;
    static inline float spacingY = 0.0f;
    static inline bool premultiply = false;
    static inline TextEngineCommon::SymbolStyle symbolStyle = TextEngineCommon::SymbolStyle::None;

    // Derived by Update.
    static inline int32_t finalSize = 0;
    static inline float finalSpacingX = 0.0f;
    static inline float finalLineHeight = 0.0f;
    static inline bool useSymbols = false;
    static inline float baseline = 0.0f;

    // Working state, shared by every call.
    static inline TextEngineCommon::ColorStack mColors;
    static inline std::vector<float> mSizes;
    static inline std::string s_stringBuilder = [] {
        std::string builder;
        builder.reserve(1024);
        return builder;
    }();
    static inline QuorvEngine::Color mInvisible{0.0f, 0.0f, 0.0f, 0.0f};

    // Puts these back to their class defaults.
    static void ResetSettings()
    {
        bitmapFont = nullptr;
        fontSize = 16;
        fontScale = 1.0f;
        pixelDensity = 1.0f;
        fontStyle = QuorvEngine::FontStyle::Normal;
        alignment = TextEngineCommon::Alignment::Left;
        tint = QuorvEngine::Color::white;
        rectWidth = rectHeight = regionWidth = regionHeight = 1000000;
        maxLines = 0;
        encoding = false;
        spacingX = spacingY = 0.0f;
        premultiply = false;
        symbolStyle = TextEngineCommon::SymbolStyle::None;
        finalSize = 0;
        finalSpacingX = finalLineHeight = 0.0f;
        useSymbols = false;
        baseline = 0.0f;
        mColors.clear();
        mSizes.clear();
    }
};
