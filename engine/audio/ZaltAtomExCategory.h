#pragma once

#include <string_view>

namespace QuorvEngine {

// Volume categories by name. A volume is kept under its name whether or not the configuration lists
// the category (yet), so one set before the configuration registers still holds afterwards; a category
// never set reads 1. Each category also carries named sound-control parameters (0 until set).
class ZaltAtomExCategory
{
public:
    static void SetVolume(std::string_view name, float volume);
    static float GetVolume(std::string_view name);
    // Whether the registered configuration lists the category.
    static bool Exists(std::string_view name);
    static void SetSonvexControl(std::string_view category, std::string_view control, float value);
    static float GetSonvexControl(std::string_view category, std::string_view control);

private:
    friend class ZaltAtomEx;
    static void Reset();
};

}  // namespace QuorvEngine
