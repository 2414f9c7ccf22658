/*
 * Implements the basic asset objects, registers their fields with the type registry and works out
 * an asset's kind and name from its path. A material is a set of tables keyed by property name:
 * its setters look up or create an entry and then count the write, and its getters fall back to a
 * fixed value for names it does not hold. A mesh keeps its vertices apart from the index lists of
 * its sub-meshes and checks indices against the vertices whenever either changes, so vertices have
 * to be set first. A texture keeps its pixels in one byte array that is addressed row by row.
 * Objects made by the Create functions are handed to the AssetStore.
 */
#include "engine/assets/AssetObjects.h"
#include "engine/core/InvariantText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/GL.h"
#include "engine/render/RenderChecks.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace QuorvEngine {

namespace {

// The property's value, made with the default when the material does not hold it yet: a write to a
// property already there makes no string.
template <class T>
T& Slot(PropertyTable<T>& table, std::string_view name, T made = T())
{
    // The default passed in is used only when the entry is created; an existing value is returned
    // unchanged. Callers write through the reference at once, before anything else is added to the
    // table.
    auto found = table.find(name);
    return found != table.end() ? found->second : table.emplace(std::string(name), std::move(made)).first->second;
}

// The warning's text is put together only for a value that is refused.
bool FiniteOrWarn(const Color& color, std::string_view setter, std::string_view name)
{
    if (std::isfinite(color.r) && std::isfinite(color.g) && std::isfinite(color.b) && std::isfinite(color.a))
        return true;
    // Reached only with an infinite or NaN component. The text names the setter and the property,
    // as in "Material.SetColor _Tint".
    return IsFiniteColor(color, std::string(setter) + " " + std::string(name));
}

}  // namespace

// An empty body registers the type by name with no fields.
QUORV_REGISTER_TYPE(TextAsset, "QuorvEngine.TextAsset", Object) {}
QUORV_REGISTER_TYPE(Material, "QuorvEngine.Material", Object)
{
    // Only these two are visible through the registry; the property tables are not.
    type.Field("shader", &Material::shader);
    type.Field("renderQueue", &Material::renderQueue);
}
QUORV_REGISTER_TYPE(Mesh, "QuorvEngine.Mesh", Object)
{
    // Vertices, triangles and bounds are registered with their setters, so a write through the
    // registry passes the same index checks as a direct call.
    type.Property("vertices", &Mesh::vertices, &Mesh::SetVertices);
    type.Field("normals", &Mesh::normals);
    type.Field("uv", &Mesh::uv);
    type.Field("uv2", &Mesh::uv2);
    type.Field("colors32", &Mesh::colors32);
    type.Property("triangles", &Mesh::triangles, &Mesh::SetTriangles);
    type.Property("bounds", &Mesh::bounds, &Mesh::SetBounds);
}
QUORV_REGISTER_TYPE(Texture2D, "QuorvEngine.Texture2D", Object)
{
    type.Field("width", &Texture2D::width);
    type.Field("height", &Texture2D::height);
    type.Field("format", &Texture2D::format);
}
QUORV_REGISTER_TYPE(AudioClip, "QuorvEngine.AudioClip", Object) {}

TextAsset::TextAsset(std::string name, std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) { SetName(std::move(name)); }

std::string TextAsset::text() const
{
    // Leaves out a UTF-8 byte order mark, which would otherwise turn up as stray characters at the
    // start of the text: EF BB BF 7B 7D gives "{}". The stored bytes keep the mark, and data
    // shorter than three bytes is not tested for it.
    size_t skip = 0;
    if (m_bytes.size() >= 3 && m_bytes[0] == 0xEF && m_bytes[1] == 0xBB && m_bytes[2] == 0xBF)
        skip = 3;
    return std::string(m_bytes.begin() + static_cast<std::ptrdiff_t>(skip), m_bytes.end());
}

// Copies member by member, so the copy starts with the source's property values, shader and write
// counts.
Material::Material(const Material& other) = default;
Material::~Material() = default;

// Copies the source, or starts empty when it is null. The store is given the ownership, so callers
// must not delete the pointer they get back.
Material* Material::Create(const Material* source)
{
    auto made = source != nullptr ? std::make_unique<Material>(*source) : std::make_unique<Material>();
    return AssetStore::Instance().AddLoose(std::move(made));
}

Material* Material::Create(const Shader& shader)
{
    // The defaults go straight into the tables and not through the setters, so every write count
    // is still 0 afterwards. Float and Range properties keep their number in x of the default
    // vector: a default of 0.5 is stored there as (0.5, 0, 0, 0) and lands in floats as 0.5.
    auto made = std::make_unique<Material>();
    made->SetShader(&shader);
    for (const Shader::Property& property : shader.properties)
        switch (property.kind)
        {
            case Shader::PropertyKind::kColor: made->colors[property.name] = property.vector; break;
            case Shader::PropertyKind::kVector: made->vectors[property.name] = property.vector; break;
            case Shader::PropertyKind::kFloat:
            case Shader::PropertyKind::kRange: made->floats[property.name] = property.vector.x; break;
            case Shader::PropertyKind::kTexture: made->textures[property.name] = property.texture; break;
        }
    return AssetStore::Instance().AddLoose(std::move(made));
}

Material* Material::CreateForShader(std::string_view shaderName)
{
    // Looked up quietly: a shader that only the device would have is no error here.
    if (const Shader* loaded = Shader::FindLoaded(shaderName))
        return Create(*loaded);
    // The name alone is kept, so shaderObject can still look the shader up later.
    auto made = std::make_unique<Material>();
    made->shader = std::string(shaderName);
    return AssetStore::Instance().AddLoose(std::move(made));
}

const std::vector<Color>& Material::GetColorArray(std::string_view name) const
{
    // Static because a reference to it is returned: callers with an unknown name get an empty list
    // that outlives the call.
    static const std::vector<Color> s_none;
    auto found = m_colorArrays.find(name);
    return found == m_colorArrays.end() ? s_none : found->second;
}

void Material::SetColorArray(std::string_view name, const std::vector<Color>& values)
{
    // Every value is checked before anything is stored, so one bad colour leaves the old array and
    // the write count as they were.
    for (const Color& c : values)
        if (!FiniteOrWarn(c, "Material.SetColorArray", name))
            return;
    std::vector<Color>& stored = Slot(m_colorArrays, name);
    // Copies into the vector already there, which reuses its memory when the new array is no
    // longer than its capacity.
    stored.assign(values.begin(), values.end());
    CountWrite(name);
}

const Shader* Material::shaderObject() const
{
    // The object given to SetShader comes first. When there is none, or it has been freed and the
    // Ref reads null, the stored name is looked up instead; an empty name gives null without a
    // lookup.
    if (const Shader* set = m_shader.get())
        return set;
    return shader.empty() ? nullptr : Shader::Find(shader);
}

void Material::SetShader(const Shader* value)
{
    // Object and name are set together, so the name can stand in if the object goes away. Null
    // clears both.
    m_shader = const_cast<Shader*>(value);
    shader = value != nullptr ? value->name() : std::string();
}

bool Material::HasProperty(std::string_view name) const
{
    // A property counts when the material holds a value for it in one of these tables, or else
    // when the attached shader object declares it. A texture scale or offset alone does not count,
    // and no shader is looked up by name here.
    if (colors.contains(name) || floats.contains(name) || vectors.contains(name) || textures.contains(name) ||
        m_matrices.contains(name) || m_colorArrays.contains(name))
        return true;
    const Shader* declaring = m_shader.get();
    return declaring != nullptr && declaring->FindProperty(name) != nullptr;
}

// A new counter starts at 0, so the first write makes it 1. The count belongs to the name, not to
// a table: SetColor and SetFloat on the same name add up to 2. Setters call this last, so refused
// values are not counted.
void Material::CountWrite(std::string_view name) { ++Slot(m_writes, name); }

int32_t Material::writeCount(std::string_view name) const
{
    auto found = m_writes.find(name);
    return found == m_writes.end() ? 0 : found->second;
}

void Material::SetColor(std::string_view name, const Color& color)
{
    if (!FiniteOrWarn(color, "Material.SetColor", name))
        return;
    Slot(colors, name) = color;
    CountWrite(name);
}

void Material::SetFloat(std::string_view name, float value)
{
    Slot(floats, name) = value;
    CountWrite(name);
}

Vector4 Material::GetVector(std::string_view name) const
{
    auto found = vectors.find(name);
    return found == vectors.end() ? Vector4() : found->second;
}

void Material::SetVector(std::string_view name, const Vector4& value)
{
    // The conversion to Color only serves to pass four numbers to the shared check; the vector
    // itself is what gets stored.
    if (!FiniteOrWarn(Color(value), "Material.SetVector", name))
        return;
    Slot(vectors, name) = value;
    CountWrite(name);
}

Matrix4x4 Material::GetMatrix(std::string_view name) const
{
    auto found = m_matrices.find(name);
    // A matrix that was never set reads as identity, not as zeros.
    return found == m_matrices.end() ? Matrix4x4::identity : found->second;
}

void Material::SetMatrix(std::string_view name, const Matrix4x4& value)
{
    // The check takes four numbers at a time, so the matrix goes through column by column, and all
    // four columns must pass before any of it is stored.
    for (int column = 0; column < 4; ++column)
        if (!FiniteOrWarn(Color(value.GetColumn(column)), "Material.SetMatrix", name))
            return;
    Slot(m_matrices, name) = value;
    CountWrite(name);
}

Object* Material::GetTexture(std::string_view name) const
{
    // Finds only textures attached with SetTexture. A name that came from a manifest or a shader
    // default sits in the textures table and gives null here.
    auto found = m_textureObjects.find(name);
    return found == m_textureObjects.end() ? nullptr : found->second.get();
}

void Material::SetTexture(std::string_view name, Object* texture)
{
    // The name table and the object table are written together to stay in step. A null texture
    // stores an empty name and does not remove the entry, so HasProperty still answers true.
    Slot(textures, name) = texture != nullptr ? texture->name() : std::string();
    Slot(m_textureObjects, name) = texture;
    CountWrite(name);
}

Vector2 Material::GetTextureScale(std::string_view name) const
{
    // Scale and offset share one vector per texture: scale in x and y, offset in z and w. Without
    // an entry the scale is (1, 1) and the offset is zero.
    auto found = m_textureScaleOffsets.find(name);
    return found == m_textureScaleOffsets.end() ? Vector2(1, 1) : Vector2(found->second.x, found->second.y);
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale)
{
    if (!FiniteOrWarn(Color(scale.x, scale.y, 0, 0), "Material.SetTextureScale", name))
        return;
    // A new entry starts with scale 1 and offset 0, so setting one half leaves the other neutral:
    // an offset of (0.5, 0) on a fresh name stores (1, 1, 0.5, 0). The setter for the offset must
    // use the same start value.
    Vector4& entry = Slot(m_textureScaleOffsets, name, Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    entry.x = scale.x;
    entry.y = scale.y;
    CountWrite(name);
}

Vector2 Material::GetTextureOffset(std::string_view name) const
{
    auto found = m_textureScaleOffsets.find(name);
    return found == m_textureScaleOffsets.end() ? Vector2() : Vector2(found->second.z, found->second.w);
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset)
{
    if (!FiniteOrWarn(Color(offset.x, offset.y, 0, 0), "Material.SetTextureOffset", name))
        return;
    Vector4& entry = Slot(m_textureScaleOffsets, name, Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    entry.z = offset.x;
    entry.w = offset.y;
    CountWrite(name);
}

bool Material::SetPass(int32_t pass) const
{
    // A negative pass leaves the material that GL currently has in place.
    if (pass < 0)
        return false;
    GL::SetMaterial(this);
    return true;
}

Mesh* Mesh::Create(std::string name)
{
    auto made = std::make_unique<Mesh>();
    made->SetName(std::move(name));
    return AssetStore::Instance().AddLoose(std::move(made));
}

// The copy has its own vertex and index lists, so editing one mesh does not change the other.
Mesh* Mesh::CreateCopy(const Mesh& source) { return AssetStore::Instance().AddLoose(std::make_unique<Mesh>(source)); }

namespace {

// Everything but quads counts as three corners. SetIndices divides by this before it has judged
// the topology, so it must not be zero.
int32_t CornersOf(MeshTopology topology) { return topology == MeshTopology::Quads ? 4 : 3; }

// True when each index names an existing vertex; an empty list passes. The sign is tested before
// the cast, which would turn -1 into a huge number.
bool NamesOnly(const std::vector<int32_t>& indices, size_t vertexCount)
{
    return std::all_of(indices.begin(), indices.end(),
                       [vertexCount](int32_t i) { return i >= 0 && static_cast<size_t>(i) < vertexCount; });
}

}  // namespace

void Mesh::SetVertices(const std::vector<Vector3>& vertices)
{
    // The new vertices go in first and each sub-mesh is then checked against them. A sub-mesh with
    // even one index out of range loses all its faces: going from 4 vertices to 3 clears {0, 1, 2,
    // 2, 1, 3} but keeps {0, 1, 2}. The bounds are not touched here; SetTriangles, SetIndices or
    // RecalculateBounds bring them up to date.
    m_vertices = vertices;
    for (SubMesh& subMesh : m_subMeshes)
        if (!NamesOnly(subMesh.indices, m_vertices.size()))
        {
            Debug::LogError("Mesh " + name() + ": the new vertices leave faces without their corners; those faces are dropped");
            subMesh.indices.clear();
        }
}

std::vector<int32_t> Mesh::triangles() const
{
    // Joins the triangle sub-meshes in order and leaves quads out. All sub-meshes index the same
    // vertex list, so the indices need no shifting.
    std::vector<int32_t> all;
    for (const SubMesh& subMesh : m_subMeshes)
        if (subMesh.topology == MeshTopology::Triangles)
            all.insert(all.end(), subMesh.indices.begin(), subMesh.indices.end());
    return all;
}

void Mesh::SetTriangles(const std::vector<int32_t>& triangles)
{
    // A refused list leaves the mesh as it was. The vertices must already be set, or every index
    // is out of range.
    if (triangles.size() % 3 != 0 || !NamesOnly(triangles, m_vertices.size()))
    {
        Debug::LogError("Mesh " + name() + ": triangles must come in threes and name vertices the mesh has");
        return;
    }
    // Writing the triangles replaces all sub-meshes with a single one, whatever the count was
    // before.
    m_subMeshes.resize(1);
    m_subMeshes.front() = SubMesh{MeshTopology::Triangles, triangles};
    RecalculateBounds();
}

void Mesh::SetSubMeshCount(int32_t count)
{
    if (count < 0)
    {
        Debug::LogError("Mesh " + name() + ": " + std::to_string(count) + " is no sub-mesh count");
        return;
    }
    // At least one sub-mesh stays, so a count of 0 gives 1. Shrinking drops the last ones together
    // with their indices.
    m_subMeshes.resize(static_cast<size_t>(std::max(count, 1)));
}

const std::vector<int32_t>& Mesh::GetIndices(int32_t subMesh) const
{
    // Static so that the reference returned for a sub-mesh that does not exist stays valid.
    static const std::vector<int32_t> c_none;
    return subMesh >= 0 && subMesh < subMeshCount() ? m_subMeshes[static_cast<size_t>(subMesh)].indices : c_none;
}

MeshTopology Mesh::GetTopology(int32_t subMesh) const
{
    return subMesh >= 0 && subMesh < subMeshCount() ? m_subMeshes[static_cast<size_t>(subMesh)].topology : MeshTopology::Triangles;
}

bool Mesh::SetIndices(const std::vector<int32_t>& indices, MeshTopology topology, int32_t subMesh)
{
    // All checks come before the first change, and the first one to fail is the one reported. The
    // sub-mesh must exist already, so SetSubMeshCount comes before this. As an example, 10 indices
    // as quads are refused, because 10 % 4 leaves 2.
    const int32_t corners = CornersOf(topology);
    std::string fault;
    if (subMesh < 0 || subMesh >= subMeshCount())
        fault = "it has no sub-mesh " + std::to_string(subMesh);
    else if (topology != MeshTopology::Triangles && topology != MeshTopology::Quads)
        fault = "faces are triangles or quads";
    else if (indices.size() % static_cast<size_t>(corners) != 0)
        fault = std::to_string(indices.size()) + " indices do not make whole faces of " + std::to_string(corners);
    else if (!NamesOnly(indices, m_vertices.size()))
        fault = "the indices name vertices it does not have";
    if (!fault.empty())
    {
        Debug::LogError("Mesh " + name() + ": indices refused, " + fault);
        return false;
    }
    SubMesh& target = m_subMeshes[static_cast<size_t>(subMesh)];
    target.topology = topology;
    target.indices = indices;
    RecalculateBounds();
    return true;
}

void Mesh::RecalculateNormals()
{
    // Starts from zero with one normal per vertex. Each triangle adds its face normal to its three
    // corners, so a shared vertex gathers the sum of its faces, and the last loop scales the sums
    // to unit length.
    normals.assign(m_vertices.size(), Vector3::zero);
    for (const SubMesh& subMesh : m_subMeshes)
    {
        // Quads add nothing to the normals.
        if (subMesh.topology != MeshTopology::Triangles)
            continue;
        for (size_t i = 0; i + 2 < subMesh.indices.size(); i += 3)
        {
            // The order of the corners decides which way the normal points: (0,0,0), (1,0,0),
            // (0,1,0) gives (0,0,1), and swapping the last two gives (0,0,-1). The indices are
            // within the vertex list because the setters let no others in.
            const int32_t a = subMesh.indices[i], b = subMesh.indices[i + 1], c = subMesh.indices[i + 2];
            // Cross product of the edges: its length is twice the area, so bigger faces weigh more.
            const Vector3 face = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vector3& normal : normals)
        normal = normal.normalized();
}

void Mesh::RecalculateBounds()
{
    if (m_vertices.empty())
    {
        m_bounds = Bounds();
        return;
    }
    // Starts from the first vertex and not from an empty box at the origin, which would pull the
    // origin in: x values 5 and 7 give a box from 5 to 7, not from 0 to 7. Vertices that no face
    // uses count as well.
    Bounds box(m_vertices.front(), Vector3::zero);
    for (const Vector3& v : m_vertices)
        box.Encapsulate(v);
    m_bounds = box;
}

Texture2D::Texture2D(int32_t width_, int32_t height_, std::string format_, bool mipChain_)
    : width(std::max(width_, 0)), height(std::max(height_, 0)), format(std::move(format_)), mipChain(mipChain_)
{
    // Works with the clamped members, not the parameters, so a negative size gives no pixels. A 4
    // by 2 RGB24 texture gets 4 * 2 * 3 = 24 zero bytes, and a format with pixel size 0 gets none.
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * pixelSize(), 0);
}

// Bytes per pixel. Zero marks a format whose pixels cannot be reached one by one, and the pixel
// methods test for it.
size_t Texture2D::pixelSize() const { return format == "RGB24" ? 3 : (format == "RGBA32" || format == "ARGB32" ? 4 : 0); }

size_t Texture2D::PixelAt(int32_t x, int32_t y) const
{
    const size_t size = pixelSize();
    // With a width of 4 and 4 bytes per pixel, (1, 2) is at (2 * 4 + 1) * 4 = 36. Negative
    // coordinates merely wrap in this unsigned sum, and the test below throws the result away. The
    // test against the array size matters because width, height and format can be changed without
    // resizing pixels.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * size;
    if (size == 0 || x < 0 || y < 0 || x >= width || y >= height || at + size > pixels.size())
        return std::string::npos;
    return at;
}

void Texture2D::SetPixel(int32_t x, int32_t y, const Color& color)
{
    const size_t at = PixelAt(x, y);
    if (at == std::string::npos)
        return;
    const Color32 c(color);
    // Bytes are stored as r, g, b, a for ARGB32 too. GetPixel and ReadPixels rely on the same
    // order, so the three must change together.
    pixels[at] = c.r;
    pixels[at + 1] = c.g;
    pixels[at + 2] = c.b;
    if (pixelSize() == 4)
        pixels[at + 3] = c.a;
}

void Texture2D::ReadPixels(const Rect& source, int32_t destX, int32_t destY)
{
    const RenderTexture* target = RenderTexture::active();
    const size_t size = pixelSize();
    if (target == nullptr || size == 0)
    {
        Debug::LogError("Texture2D.ReadPixels: " +
                        std::string(target == nullptr ? "no render target is active" : "only RGB24, RGBA32 and ARGB32 textures take pixels"));
        return;
    }
    // The rectangle is cut to whole pixels towards zero, so 10.7 becomes 10.
    const auto x0 = static_cast<int32_t>(source.x);
    const auto y0 = static_cast<int32_t>(source.y);
    const auto w = static_cast<int32_t>(source.width);
    const auto h = static_cast<int32_t>(source.height);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
        {
            const int32_t sx = x0 + x, sy = y0 + y, dx = destX + x, dy = destY + y;
            // Pixels outside the target or this texture are skipped one by one, and the rest keep
            // their place: a source x of -2 with width 4 skips two columns and fills destX + 2 and
            // destX + 3.
            if (sx < 0 || sy < 0 || sx >= target->width() || sy >= target->height() || dx < 0 || dy < 0 || dx >= width ||
                dy >= height)
                continue;
            const Color32 c = target->GetPixel(sx, sy);
            uint8_t* out = &pixels[(static_cast<size_t>(dy) * static_cast<size_t>(width) + static_cast<size_t>(dx)) * size];
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            if (size == 4)
                out[3] = c.a;
        }
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const
{
    const size_t at = PixelAt(x, y);
    // Outside the texture, or in a format without readable pixels, the answer is opaque black.
    // RGB24 has no alpha byte and reads as fully opaque.
    if (at == std::string::npos)
        return Color(0, 0, 0, 1);
    return Color32(pixels[at], pixels[at + 1], pixels[at + 2], pixelSize() == 4 ? pixels[at + 3] : 255);
}

Color Material::GetColor(std::string_view name) const
{
    auto found = colors.find(name);
    // A missing colour is transparent black, unlike the opaque black of Texture2D::GetPixel.
    return found == colors.end() ? Color(0, 0, 0, 0) : found->second;
}

float Material::GetFloat(std::string_view name) const
{
    auto found = floats.find(name);
    return found == floats.end() ? 0.0f : found->second;
}


AssetNaming ClassifyAssetFile(std::string_view path)
{
    struct Ending
    {
        std::string_view text;
        AssetKind kind;
    };
    // The first match wins, and the array size must equal the number of rows, or blank endings
    // would join the search. A plain ".json" is not listed, so "data.json" becomes the text asset
    // "data" while "enemy.tex.json" is the texture "enemy".
    static constexpr std::array<Ending, 19> c_endings = {{
        {".atlas.json", AssetKind::kAtlas},
        {".font.json", AssetKind::kBitmapFont},
        {".ttf", AssetKind::kDynamicFont},
        {".profile.json", AssetKind::kPostProcessingProfile},
        {".anim.json", AssetKind::kAnimationClip},
        {".controller.json", AssetKind::kAnimatorController},
        {".template.json", AssetKind::kTemplate},
        {".scene.json", AssetKind::kScene},
        {".mat.json", AssetKind::kMaterial},
        {".shader.json", AssetKind::kShader},
        {".mesh.json", AssetKind::kMesh},
        {".probes.json", AssetKind::kLightProbes},
        {".shadervariants.json", AssetKind::kShaderVariantCollection},
        {".tex.json", AssetKind::kTexture},
        {".png", AssetKind::kTexture},
        {".jpg", AssetKind::kTexture},
        {".clip.json", AssetKind::kAudioClip},
        {".wav", AssetKind::kAudioClip},
        {".ogg", AssetKind::kAudioClip},
    }};
    // Only the part after the last slash is looked at, so a dot in a folder name has no effect.
    size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const Ending& e : c_endings)
        if (EndsWithIgnoreCase(file, e.text) && file.size() > e.text.size())
            return {e.kind, std::string(file.substr(0, file.size() - e.text.size()))};
    // A text asset is known by its file name without the last ending ("stManifest.txt" is "stManifest",
    // "GameData.et.bytes" is "GameData.et").
    size_t dot = file.find_last_of('.');
    // A file with no dot, or with its only dot at the front, keeps its whole name. That includes a
    // file called just ".png": the loop above wants at least one character before the ending, so
    // no asset gets an empty name.
    if (dot == std::string_view::npos || dot == 0)
        return {AssetKind::kTextAsset, std::string(file)};
    return {AssetKind::kTextAsset, std::string(file.substr(0, dot))};
}

}  // namespace QuorvEngine
