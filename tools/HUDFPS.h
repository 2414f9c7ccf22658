#pragma once

#include <string_view>

#include "engine/core/Component.h"

// The frame-rate display the debug inputs switch on and off. It draws nothing headless; its profiling
// marks are named spans that change nothing, so the game master's frame can keep calling them.
class HUDFPS : public QuorvEngine::Component
{
    QUORV_TYPE(HUDFPS, QuorvEngine::Component)

public:
    static void StartProfile(std::string_view /*name*/, bool /*showAverage*/) {}
    static void StartCumulativeProfile(std::string_view /*name*/, std::string_view /*containingProfile*/,
                                       bool /*showAverage*/) {}
    static void StartLongTermProfile(std::string_view /*name*/) {}
    static void EndProfile(std::string_view /*name*/) {}
    void InitializeSettings() {}
};
