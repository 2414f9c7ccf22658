#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace QuorvEngine {

// The 32 named layers. The first few carry the engine's own names, then come the game's (see the
// project's table in LayerMask.cpp).
class LayerMask
{
public:
    static int32_t NameToLayer(std::string_view name);  // -1 when no layer has that name
    static std::string LayerToName(int32_t layer);      // empty for an unnamed or out-of-range layer
    static void SetLayerName(int32_t layer, std::string name);
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    // Back to the project's table.
    static void Reset();

private:
    static std::array<std::string, 32>& Names();
};

}  // namespace QuorvEngine
