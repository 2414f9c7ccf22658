/*
 * Builds a collection of shader variants from parsed JSON and counts the different shaders in it.
 * Warming up only raises a counter and logs, as no shader is compiled here.
 */
#include "engine/render/ShaderVariantCollection.h"

#include <algorithm>

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(ShaderVariantCollection, "QuorvEngine.ShaderVariantCollection", Object) {}

std::unique_ptr<ShaderVariantCollection> ShaderVariantCollection::Read(simdjson::dom::element root, std::string_view file)
{
    auto collection = std::make_unique<ShaderVariantCollection>();
    simdjson::dom::array list;
    // A missing list, or one that is not an array, gives an empty collection. Null is kept for a
    // bad entry.
    if (root["variants"].get_array().get(list) != simdjson::SUCCESS)
        return collection;
    for (simdjson::dom::element entry : list)
    {
        ShaderVariant variant;
        std::string_view text;
        // One entry without a shader name rejects the whole file, including the variants already
        // read.
        if (entry["shader"].get_string().get(text) != simdjson::SUCCESS || text.empty())
        {
            Debug::LogError("Asset " + std::string(file) + ": a shader variant needs a shader name");
            return nullptr;
        }
        // Copied because the view points into memory owned by the JSON parser, and because text is
        // reused for the keywords.
        variant.shader = std::string(text);
        simdjson::dom::array keywords;
        // Keywords are optional, and one that is not a string is skipped: ["A", 3, "B"] gives A
        // and B.
        if (entry["keywords"].get_array().get(keywords) == simdjson::SUCCESS)
            for (simdjson::dom::element keyword : keywords)
                if (keyword.get_string().get(text) == simdjson::SUCCESS)
                    variant.keywords.emplace_back(text);
        collection->variants.push_back(std::move(variant));
    }
    return collection;
}

int32_t ShaderVariantCollection::shaderCount() const
{
    // The views borrow the variants' own strings, which do not change during the count. Variants
    // of A, B and A count as 2.
    std::vector<std::string_view> shaders;
    for (const ShaderVariant& variant : variants)
        if (std::find(shaders.begin(), shaders.end(), variant.shader) == shaders.end())
            shaders.push_back(variant.shader);
    return static_cast<int32_t>(shaders.size());
}

void ShaderVariantCollection::WarmUp()
{
    ++m_warmUps;
    Debug::Log("ShaderVariantCollection " + name() + ": " + std::to_string(variants.size()) + " variants warmed up");
}

}  // namespace QuorvEngine
