#pragma once

#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/LightmapsMode.h"

// The lightmaps of a separately baked scene piece, one per lightmap index of the piece; the lightmap
// manager appends them to the renderer's list so that several such pieces show together.
class OMLightmapData : public QuorvEngine::Component
{
    QUORV_TYPE(OMLightmapData, QuorvEngine::Component)

public:
    std::vector<QuorvEngine::Ref<QuorvEngine::Texture2D>> m_textures;
    // Directional textures, indexed like m_textures; may be empty.
    std::vector<QuorvEngine::Ref<QuorvEngine::Texture2D>> m_texturesNear;
    QuorvEngine::LightmapsMode m_lightmapMode = QuorvEngine::LightmapsMode::CombinedDirectional;

protected:
    bool TakesFrameSteps() const override { return false; }
};
