#pragma once

#include <string_view>

// The frame-rate display. Its profiling marks are named spans that change nothing.
class HUDFPS
{
public:
    static void StartProfile(std::string_view /*name*/, bool /*flag*/) {}
    static void EndProfile(std::string_view /*name*/) {}
};
