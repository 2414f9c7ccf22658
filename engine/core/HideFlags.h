#pragma once

#include <cstdint>

namespace QuorvEngine {

// Marks on an object made at run time: whether it is to be left out when scenes are saved, and kept
// when unused assets are released. Headless nothing saves scenes; the marks are kept for the game to
// read.
enum class HideFlags : int32_t
{
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset,
    HideAndDontSave = HideInHierarchy | DontSave | NotEditable,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b)
{
    return static_cast<HideFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b)
{
    return static_cast<HideFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr HideFlags operator~(HideFlags a) { return static_cast<HideFlags>(~static_cast<int32_t>(a)); }

}  // namespace QuorvEngine
