#pragma once

#include <cstdint>

// The logical inputs the game reads, whatever pad button, key or mouse input they are bound to.
// Only the inputs in use so far are listed; the input service brings the rest of the table.
enum class eGameInput : int32_t
{
    kNone = 0,
    kMenuSelect = 24,
    kMenuBack = 25,
    kZenMomentBack = 33,
    kZenAxisTriggers = 34,
    // Any key, button or new touch; bound to nothing itself.
    kAny = 255,
};
