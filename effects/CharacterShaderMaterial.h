#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/assets/AssetObjects.h"
#include "engine/render/Renderer.h"

// The first of the renderer's own materials whose shader has one of the names; none without a renderer
// or a match. The renderer's copies keep an effect on one character.
inline QuorvEngine::Material* FirstMaterialWithShader(QuorvEngine::Renderer* renderer,
                                                      std::initializer_list<std::string_view> shaderNames)
{
    if (renderer == nullptr)
        return nullptr;
    for (const QuorvEngine::Ref<QuorvEngine::Material>& material : renderer->materials())
        if (QuorvEngine::Material* found = material.get())
            for (std::string_view name : shaderNames)
                if (found->shader == name)
                    return found;
    return nullptr;
}
