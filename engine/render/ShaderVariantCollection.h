#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "engine/core/Object.h"

namespace QuorvEngine {

// Shader variants to compile before they are first drawn. Nothing is compiled headless: a warm-up is
// recorded, so a scene's start can be checked. Read from a ".shadervariants.json" asset:
//   {"variants": [{"shader": "Custom/Water", "keywords": ["FOG_LINEAR"]}, ...]}
class ShaderVariantCollection final : public Object
{
    QUORV_TYPE(ShaderVariantCollection, Object)

public:
    struct ShaderVariant
    {
        std::string shader;
        std::vector<std::string> keywords;
    };

    // None, with an engine log line, when a variant names no shader.
    static std::unique_ptr<ShaderVariantCollection> Read(simdjson::dom::element root, std::string_view file);

    std::vector<ShaderVariant> variants;

    int32_t variantCount() const { return static_cast<int32_t>(variants.size()); }
    // Distinct shaders among the variants.
    int32_t shaderCount() const;
    bool isWarmedUp() const { return m_warmUps > 0; }
    int32_t warmUpCount() const { return m_warmUps; }
    void WarmUp();

private:
    int32_t m_warmUps = 0;
};

}  // namespace QuorvEngine
