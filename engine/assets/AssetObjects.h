#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

// The kinds of object a bundle or the built-in resources hold.
enum class AssetKind : uint8_t
{
    kTextAsset,
    kTemplate,
    kScene,
    kMaterial,
    kMesh,
    kTexture,
    kAudioClip,
};

// Raw bytes with a text view: story data, manifests, version files.
class TextAsset final : public Object
{
    QUORV_TYPE(TextAsset, Object)

public:
    TextAsset() = default;
    TextAsset(std::string name, std::vector<uint8_t> bytes);
    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    // The bytes as UTF-8 text, with a byte-order mark dropped.
    std::string text() const;

private:
    std::vector<uint8_t> m_bytes;
};

// Stand-ins for render and sound assets: only what the game reads of them is kept. Each is read from a
// small JSON manifest under the file name the game expects.
class Material final : public Object
{
    QUORV_TYPE(Material, Object)

public:
    std::string shader;
    int32_t renderQueue = 2000;
    std::unordered_map<std::string, Color> colors;
    std::unordered_map<std::string, float> floats;
    std::unordered_map<std::string, std::string> textures;
    std::vector<std::string> keywords;

    bool HasProperty(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color) { colors[std::string(name)] = color; }
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
};

class Mesh final : public Object
{
    QUORV_TYPE(Mesh, Object)

public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int32_t> triangles;
};

class Texture2D final : public Object
{
    QUORV_TYPE(Texture2D, Object)

public:
    int32_t width = 0;
    int32_t height = 0;
    std::string format = "RGBA32";
    std::vector<uint8_t> data;  // encoded image bytes when the source was an image file
};

class AudioClip final : public Object
{
    QUORV_TYPE(AudioClip, Object)

public:
    float length = 0;
    int32_t frequency = 44100;
    int32_t channels = 2;
};

// Which kind a file of this name holds, and the asset name it is known by.
struct AssetNaming
{
    AssetKind kind = AssetKind::kTextAsset;
    std::string name;  // the file name without its kind's ending, as assets are asked for by name
};
AssetNaming ClassifyAssetFile(std::string_view path);

}  // namespace QuorvEngine
