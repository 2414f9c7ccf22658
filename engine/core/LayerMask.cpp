#include "engine/core/LayerMask.h"

namespace QuorvEngine {

namespace {

// The project's layer table: the engine's own layers first, then the game's, in place before any scene
// loads. Layer 31 stays free: the lens flares measure their visibility on it.
std::array<std::string, 32> ProjectLayers()
{
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "WorldInteraction";
    names[9] = "CameraCollision";
    names[10] = "Environment";
    names[11] = "Character";
    names[12] = "MainCharacter";
    names[13] = "EditorGizmo";
    names[14] = "UI3D";
    names[15] = "ObjectiveUI";
    names[16] = "GroundRaycast";
    names[17] = "CharacterEye";
    return names;
}

}  // namespace

std::array<std::string, 32>& LayerMask::Names()
{
    static std::array<std::string, 32> s_names = ProjectLayers();
    return s_names;
}

int32_t LayerMask::NameToLayer(std::string_view name)
{
    if (name.empty())
        return -1;
    auto& names = Names();
    for (int32_t i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer)
{
    if (layer < 0 || layer > 31)
        return {};
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int32_t layer, std::string name)
{
    if (layer >= 0 && layer <= 31)
        Names()[static_cast<size_t>(layer)] = std::move(name);
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    int32_t mask = 0;
    for (std::string_view n : names)
        if (int32_t layer = NameToLayer(n); layer >= 0)
            mask |= 1 << layer;
    return mask;
}

void LayerMask::Reset() { Names() = ProjectLayers(); }

}  // namespace QuorvEngine
