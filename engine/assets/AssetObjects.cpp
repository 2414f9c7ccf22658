#include "engine/assets/AssetObjects.h"
#include "engine/core/InvariantText.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(TextAsset, "QuorvEngine.TextAsset", Object) {}
QUORV_REGISTER_TYPE(Material, "QuorvEngine.Material", Object) {}
QUORV_REGISTER_TYPE(Mesh, "QuorvEngine.Mesh", Object) {}
QUORV_REGISTER_TYPE(Texture2D, "QuorvEngine.Texture2D", Object) {}
QUORV_REGISTER_TYPE(AudioClip, "QuorvEngine.AudioClip", Object) {}

TextAsset::TextAsset(std::string name, std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) { SetName(std::move(name)); }

std::string TextAsset::text() const
{
    size_t skip = 0;
    if (m_bytes.size() >= 3 && m_bytes[0] == 0xEF && m_bytes[1] == 0xBB && m_bytes[2] == 0xBF)
        skip = 3;
    return std::string(m_bytes.begin() + static_cast<std::ptrdiff_t>(skip), m_bytes.end());
}

bool Material::HasProperty(std::string_view name) const
{
    std::string key(name);
    return colors.count(key) || floats.count(key) || textures.count(key);
}

Color Material::GetColor(std::string_view name) const
{
    auto found = colors.find(std::string(name));
    return found == colors.end() ? Color(0, 0, 0, 0) : found->second;
}

float Material::GetFloat(std::string_view name) const
{
    auto found = floats.find(std::string(name));
    return found == floats.end() ? 0.0f : found->second;
}


AssetNaming ClassifyAssetFile(std::string_view path)
{
    struct Ending
    {
        std::string_view text;
        AssetKind kind;
    };
    static constexpr std::array<Ending, 10> c_endings = {{
        {".template.json", AssetKind::kTemplate},
        {".scene.json", AssetKind::kScene},
        {".mat.json", AssetKind::kMaterial},
        {".mesh.json", AssetKind::kMesh},
        {".tex.json", AssetKind::kTexture},
        {".png", AssetKind::kTexture},
        {".jpg", AssetKind::kTexture},
        {".clip.json", AssetKind::kAudioClip},
        {".wav", AssetKind::kAudioClip},
        {".ogg", AssetKind::kAudioClip},
    }};
    size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const Ending& e : c_endings)
        if (EndsWithIgnoreCase(file, e.text) && file.size() > e.text.size())
            return {e.kind, std::string(file.substr(0, file.size() - e.text.size()))};
    // A text asset is known by its file name without the last ending ("stManifest.txt" is "stManifest",
    // "GameData.et.bytes" is "GameData.et").
    size_t dot = file.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0)
        return {AssetKind::kTextAsset, std::string(file)};
    return {AssetKind::kTextAsset, std::string(file.substr(0, dot))};
}

}  // namespace QuorvEngine
