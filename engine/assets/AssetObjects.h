#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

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
    kPostProcessingProfile,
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
    std::unordered_map<std::string, Vector4> vectors;
    std::unordered_map<std::string, std::string> textures;
    std::vector<std::string> keywords;

    // A material made in code, copied from another (or empty): a loose asset of the asset store.
    static Material* Create(const Material* source = nullptr);

    bool HasProperty(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    // Colours and vectors holding a NaN or an infinity are refused with a warning.
    void SetColor(std::string_view name, const Color& color);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    // Zero for a name the material does not hold.
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);

    // Makes the material the one immediate drawing uses (GL); headless, every pass exists.
    bool SetPass(int32_t pass) const;
};

class Mesh final : public Object
{
    QUORV_TYPE(Mesh, Object)

public:
    // A mesh made in code, empty or a copy of another: a loose asset of the asset store, freed once
    // nothing holds it.
    static Mesh* Create(std::string name = {});
    static Mesh* CreateCopy(const Mesh& source);

    std::vector<Vector3> normals;
    std::vector<Vector2> uv;

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    // Triangles that name a vertex beyond the new list are dropped, with an engine log line.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<int32_t>& triangles() const { return m_triangles; }
    // Three vertex indices a triangle. A list that is not whole triangles or names a missing vertex is
    // refused with an engine log line. Setting the triangles recalculates the bounds.
    void SetTriangles(std::vector<int32_t> triangles);

    // The box around the vertices, in the mesh's own space.
    const Bounds& bounds() const { return m_bounds; }
    void SetBounds(const Bounds& bounds) { m_bounds = bounds; }
    void RecalculateBounds();

private:
    std::vector<Vector3> m_vertices;
    std::vector<int32_t> m_triangles;
    Bounds m_bounds;
};

class Texture2D final : public Object
{
    QUORV_TYPE(Texture2D, Object)

public:
    Texture2D() = default;
    // A texture made in code with room for its pixels; only "RGB24" (three bytes a pixel) keeps them.
    Texture2D(int32_t width, int32_t height, std::string format, bool mipChain);

    int32_t width = 0;
    int32_t height = 0;
    std::string format = "RGBA32";
    bool mipChain = false;
    std::vector<uint8_t> data;  // encoded image bytes when the source was an image file
    // RGB24 pixels, three bytes each, row by row from the bottom.
    std::vector<uint8_t> pixels;

    // Copies the source rectangle of the active render target into the texture at (destX, destY);
    // parts outside either image are left out. Without an active target, or for a texture that is not
    // RGB24, nothing is read and the engine log says why.
    void ReadPixels(const Rect& source, int32_t destX, int32_t destY);
    // Black for a pixel outside the image or a texture without pixels.
    Color GetPixel(int32_t x, int32_t y) const;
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
