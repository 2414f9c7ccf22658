#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/MeshTopology.h"

namespace QuorvEngine {

class Shader;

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
    kAnimationClip,
    kAnimatorController,
    kShader,
    kAtlas,
    kBitmapFont,
    kDynamicFont,
    kLightProbes,
    kShaderVariantCollection,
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

// A table by property name that is searched with a name view, so writing a property that is already
// there makes no string (materials are written every frame).
struct PropertyNameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};
template <class T>
using PropertyTable = std::unordered_map<std::string, T, PropertyNameHash, std::equal_to<>>;

// Stand-ins for render and sound assets: only what the game reads of them is kept. Each is read from a
// small JSON manifest under the file name the game expects.
class Material final : public Object
{
    QUORV_TYPE(Material, Object)

public:
    Material() = default;
    Material(const Material& other);
    ~Material() override;

    // The shader's name; shaderObject() finds the loaded shader of that name.
    std::string shader;
    int32_t renderQueue = 2000;
    PropertyTable<Color> colors;
    PropertyTable<float> floats;
    PropertyTable<Vector4> vectors;
    // Texture names by property; a texture set in code is also kept as an object (GetTexture).
    PropertyTable<std::string> textures;
    std::vector<std::string> keywords;

    // A material made in code, copied from another (or empty): a loose asset of the asset store.
    static Material* Create(const Material* source = nullptr);
    // A material made in code with the shader's defaults.
    static Material* Create(const Shader& shader);
    // A material made in code for a shader known only by name ("Hidden/DepthOnly"): the loaded shader's
    // defaults when there is one, else just the name.
    static Material* CreateForShader(std::string_view shaderName);

    const Shader* shaderObject() const;
    // Sets the shader (none keeps the name empty); the values already set stay.
    void SetShader(const Shader* shader);

    // Set on the material, or declared by its shader.
    bool HasProperty(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    // Colours, vectors and matrices holding a NaN or an infinity are refused with a warning.
    void SetColor(std::string_view name, const Color& color);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // Zero for a name the material does not hold.
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    // Identity for a name the material does not hold.
    Matrix4x4 GetMatrix(std::string_view name) const;
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    // Colour arrays by name ("_Palette", 32 colours; "_OutlinePalette", 8). Reading a name the material
    // does not hold gives an empty list; colours holding a NaN or an infinity refuse the whole array.
    const std::vector<Color>& GetColorArray(std::string_view name) const;
    void SetColorArray(std::string_view name, const std::vector<Color>& values);
    // A texture set in code (none when the property only names one, or names none).
    Object* GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Object* texture);
    // How a texture is tiled (scale 1, 1 unless set) and shifted (0, 0 unless set).
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    // The main texture is the "_MainTex" property.
    Object* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Object* texture) { SetTexture("_MainTex", texture); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }

    // How often a value was written to the property by a Set call, the same value again included: lets
    // tests see that a value was written, not only what it is.
    int32_t writeCount(std::string_view name) const;

    // Makes the material the one immediate drawing uses (GL); headless, every pass exists.
    bool SetPass(int32_t pass) const;

private:
    void CountWrite(std::string_view name);

    Ref<Shader> m_shader;
    PropertyTable<Matrix4x4> m_matrices;
    PropertyTable<std::vector<Color>> m_colorArrays;
    PropertyTable<Ref<Object>> m_textureObjects;
    PropertyTable<Vector4> m_textureScaleOffsets;  // scale in x, y; offset in z, w
    PropertyTable<int32_t> m_writes;
};

// A mesh: vertices with their normals, two texture-coordinate channels and 8-bit colours, and one or
// more sub-meshes of indices drawn as triangles or quads. Rewriting the vertices of a mesh in place (a
// flag in the wind, a card of a lens flare) reuses its buffers, so a steady rewrite allocates nothing.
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
    std::vector<Vector2> uv2;
    std::vector<Color32> colors32;

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    int32_t vertexCount() const { return static_cast<int32_t>(m_vertices.size()); }
    // Sub-meshes whose indices name a vertex beyond the new list lose their indices, with an engine log
    // line.
    void SetVertices(const std::vector<Vector3>& vertices);

    // The triangles of every triangle sub-mesh, three vertex indices each.
    std::vector<int32_t> triangles() const;
    // Makes the mesh one sub-mesh of these triangles. A list that is not whole triangles or names a
    // missing vertex is refused with an engine log line. Setting the triangles recalculates the bounds.
    void SetTriangles(const std::vector<int32_t>& triangles);

    int32_t subMeshCount() const { return static_cast<int32_t>(m_subMeshes.size()); }
    // At least one; new sub-meshes start as empty triangle lists, and a negative count is refused.
    void SetSubMeshCount(int32_t count);
    // The indices of the sub-mesh, and how they make faces; empty triangles for a sub-mesh the mesh lacks.
    const std::vector<int32_t>& GetIndices(int32_t subMesh) const;
    MeshTopology GetTopology(int32_t subMesh) const;
    // Sets the sub-mesh's indices, three to a triangle or four to a quad, and recalculates the bounds. A
    // list that is not whole faces, names a missing vertex or names a sub-mesh the mesh lacks is refused
    // with an engine log line.
    bool SetIndices(const std::vector<int32_t>& indices, MeshTopology topology, int32_t subMesh);

    // A mesh whose vertices are rewritten often; it changes nothing headless but is kept for the game.
    void MarkDynamic() { m_dynamic = true; }
    bool isDynamic() const { return m_dynamic; }

    // The box around the vertices, in the mesh's own space; it follows new vertices only when asked to.
    const Bounds& bounds() const { return m_bounds; }
    void SetBounds(const Bounds& bounds) { m_bounds = bounds; }
    void RecalculateBounds();
    // Each vertex's normal: the normalised sum of the face normals of the triangles that use it, each
    // weighted by its area; a vertex no triangle uses gets the zero vector.
    void RecalculateNormals();

private:
    struct SubMesh
    {
        MeshTopology topology = MeshTopology::Triangles;
        std::vector<int32_t> indices;
    };

    std::vector<Vector3> m_vertices;
    std::vector<SubMesh> m_subMeshes = std::vector<SubMesh>(1);
    Bounds m_bounds;
    bool m_dynamic = false;
};

class Texture2D final : public Object
{
    QUORV_TYPE(Texture2D, Object)

public:
    Texture2D() = default;
    // A texture made in code with room for its pixels; only "RGB24" (three bytes a pixel), "RGBA32" and
    // "ARGB32" (four, kept in the order red, green, blue, alpha whatever the format says) keep them.
    Texture2D(int32_t width, int32_t height, std::string format, bool mipChain);

    int32_t width = 0;
    int32_t height = 0;
    std::string format = "RGBA32";
    bool mipChain = false;
    std::vector<uint8_t> data;  // encoded image bytes when the source was an image file
    // RGB24 or four-byte pixels, three or four bytes each, row by row from the bottom. A PNG of a bundle is
    // decoded into RGBA32 pixels.
    std::vector<uint8_t> pixels;

    // Copies the source rectangle of the active render target into the texture at (destX, destY);
    // parts outside either image are left out. Without an active target, or for a texture that keeps no
    // pixels, nothing is read and the engine log says why.
    void ReadPixels(const Rect& source, int32_t destX, int32_t destY);
    // Black for a pixel outside the image or a texture without pixels.
    Color GetPixel(int32_t x, int32_t y) const;
    // A pixel outside the image, or of a texture without pixels, is left out.
    void SetPixel(int32_t x, int32_t y, const Color& color);
    // Bytes a pixel of the format keeps; 0 for a format without pixels.
    size_t pixelSize() const;

private:
    // Where the pixel starts in pixels, or npos when there is no such pixel.
    size_t PixelAt(int32_t x, int32_t y) const;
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
