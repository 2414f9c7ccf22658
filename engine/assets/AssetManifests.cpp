/*
 * Turns the bytes of one asset file into an engine object. ReadAssetObject picks the route from
 * the asset kind, and for textures and sounds also from the file ending: the bytes are either used
 * as they are or parsed as a JSON manifest. Shaders, materials and meshes are read by functions
 * here, while atlases, fonts, clips and the like are handed to a reader on their own class,
 * together with the bundle when they may name other assets. LoadNamedAsset is the lookup for such
 * names. A null result stands for failure all the way up, and the object's name is set last, in
 * one place.
 */
#include "engine/assets/AssetManifests.h"

#include <simdjson.h>

#include <algorithm>
#include <iterator>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/Resources.h"
#include "engine/assets/JsonValues.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Debug.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/LightProbes.h"
#include "engine/render/PostProcessingProfile.h"
#include "engine/render/Shader.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFont.h"
#include "engine/render/ShaderVariantCollection.h"

namespace QuorvEngine {

namespace {

using simdjson::dom::element;

float Number(element e, float fallback = 0)
{
    // JsonNumber writes into a local, so whatever it leaves there on failure is dropped and the
    // fallback is returned untouched.
    float value = fallback;
    return JsonNumber(e, value) ? value : fallback;
}

bool ReadFloats(element e, float* out, size_t count) { return JsonFloats(e, out, count); }

// A member as a number; absent, of another kind or (as a whole number) out of range, the fallback.
float NumberAt(element object, std::string_view key, float fallback = 0)
{
    float value = fallback;
    return JsonNumberAt(object, key, value) ? value : fallback;
}
int32_t WholeNumberAt(element object, std::string_view key, int32_t fallback = 0)
{
    // The number is read as a float and cut towards zero, so 2.9 gives 2. The range is tested
    // before the cast because casting an out-of-range float to an integer is undefined. The upper
    // bound is exclusive, since 2147483648 is one more than an int32_t holds, and the negated test
    // sends NaN to the fallback as well.
    float value = 0;
    if (!JsonNumberAt(object, key, value) || !(value >= -2147483648.0f && value < 2147483648.0f))
        return fallback;
    return static_cast<int32_t>(value);
}

// A shader's property list; a property with no name or an unknown kind makes the whole file no shader.
std::unique_ptr<Object> ReadShader(element root, std::string_view file, const std::string& fileName)
{
    // The spellings a manifest may use for a kind. They are compared exactly, so "color" is an
    // unknown kind.
    static constexpr std::pair<std::string_view, Shader::PropertyKind> c_kinds[] = {
        {"Color", Shader::PropertyKind::kColor},   {"Vector", Shader::PropertyKind::kVector},
        {"Float", Shader::PropertyKind::kFloat},   {"Range", Shader::PropertyKind::kRange},
        {"Texture", Shader::PropertyKind::kTexture},
    };
    auto shader = std::make_unique<Shader>();
    std::string_view text;
    // This is the name that stays: ReadAssetObject does not rename shaders, so the file name
    // counts only when the manifest gives none.
    shader->SetName(root["name"].get_string().get(text) == simdjson::SUCCESS ? std::string(text) : fileName);
    bool supported = true;
    if (root["supported"].get_bool().get(supported) == simdjson::SUCCESS)
        shader->isSupported = supported;
    simdjson::dom::array list;
    // A shader without a property list is still a valid shader, so this is no error.
    if (root["properties"].get_array().get(list) != simdjson::SUCCESS)
        return shader;
    for (element entry : list)
    {
        Shader::Property property;
        std::string_view kind;
        if (entry["name"].get_string().get(text) != simdjson::SUCCESS || entry["kind"].get_string().get(kind) != simdjson::SUCCESS)
        {
            Debug::LogError("Asset " + std::string(file) + ": a shader property needs a name and a kind");
            return nullptr;
        }
        // The text views point into the parser's document, which is gone once ReadAssetObject
        // returns, so every string kept is copied.
        property.name = std::string(text);
        const auto* known = std::find_if(std::begin(c_kinds), std::end(c_kinds), [&](const auto& k) { return k.first == kind; });
        if (known == std::end(c_kinds))
        {
            Debug::LogError("Asset " + std::string(file) + ": " + property.name + " has the unknown kind " + std::string(kind));
            return nullptr;
        }
        property.kind = known->second;
        element value;
        if (entry["default"].get(value) == simdjson::SUCCESS)
        {
            // A default may be four numbers, three numbers or one. Three leave the last at 1, so
            // [1, 0.5, 0] becomes (1, 0.5, 0, 1). A single number goes to x alone, so 0.5 becomes
            // (0.5, 0, 0, 0), and Material::Create takes Float and Range defaults from there. A
            // value that is no number at all reads as 0.
            float v[4] = {0, 0, 0, 1};
            if (property.kind == Shader::PropertyKind::kTexture && value.get_string().get(text) == simdjson::SUCCESS)
                property.texture = std::string(text);
            else if (ReadFloats(value, v, 4) || ReadFloats(value, v, 3))
                property.vector = Vector4(v[0], v[1], v[2], v[3]);
            else
                property.vector = Vector4(Number(value), 0, 0, 0);
        }
        shader->properties.push_back(std::move(property));
    }
    return shader;
}

std::unique_ptr<Object> ReadMaterial(element root)
{
    // Every section is optional and one of the wrong type is passed over, so unlike a shader a
    // material is made from whatever object it is given.
    auto material = std::make_unique<Material>();
    std::string_view text;
    if (root["shader"].get_string().get(text) == simdjson::SUCCESS)
        material->shader = std::string(text);
    int64_t queue;
    // simdjson gives an int64 only for a number written as an integer: 3000 is taken, while 3000.0
    // leaves the default queue in place.
    if (root["renderQueue"].get_int64().get(queue) == simdjson::SUCCESS)
        material->renderQueue = static_cast<int32_t>(queue);
    simdjson::dom::object map;
    if (root["colors"].get_object().get(map) == simdjson::SUCCESS)
        for (auto [key, value] : map)
        {
            // Three numbers make an opaque colour, because the alpha starts at 1. An entry that is
            // neither four nor three numbers is left out, so the material does not hold that name.
            float c[4] = {0, 0, 0, 1};
            if (!ReadFloats(value, c, 4) && !ReadFloats(value, c, 3))
                continue;
            material->colors[std::string(key)] = Color(c[0], c[1], c[2], c[3]);
        }
    // A value that is no number is stored as 0, not left out, so the name still counts as held by
    // the material.
    if (root["floats"].get_object().get(map) == simdjson::SUCCESS)
        for (auto [key, value] : map)
            material->floats[std::string(key)] = Number(value);
    if (root["vectors"].get_object().get(map) == simdjson::SUCCESS)
        for (auto [key, value] : map)
        {
            float v[4];
            if (ReadFloats(value, v, 4))
                material->vectors[std::string(key)] = Vector4(v[0], v[1], v[2], v[3]);
        }
    // Only texture names are recorded here; nothing is loaded and no texture object is attached.
    if (root["textures"].get_object().get(map) == simdjson::SUCCESS)
        for (auto [key, value] : map)
            if (value.get_string().get(text) == simdjson::SUCCESS)
                material->textures[std::string(key)] = std::string(text);
    simdjson::dom::array list;
    if (root["keywords"].get_array().get(list) == simdjson::SUCCESS)
        for (element k : list)
            if (k.get_string().get(text) == simdjson::SUCCESS)
                material->keywords.emplace_back(text);
    return material;
}

std::unique_ptr<Object> ReadMesh(element root)
{
    // The vertices are read first because each triangle index is checked against how many there
    // are.
    auto mesh = std::make_unique<Mesh>();
    std::vector<Vector3> vertices;
    simdjson::dom::array list;
    if (root["vertices"].get_array().get(list) == simdjson::SUCCESS)
        for (element v : list)
        {
            float p[3];
            if (ReadFloats(v, p, 3))
                vertices.emplace_back(p[0], p[1], p[2]);
        }
    std::vector<int32_t> triangles;
    if (root["triangles"].get_array().get(list) == simdjson::SUCCESS)
        for (element v : list)
        {
            int64_t index;
            if (v.get_int64().get(index) == simdjson::SUCCESS && index >= 0 && index < static_cast<int64_t>(vertices.size()))
                triangles.push_back(static_cast<int32_t>(index));
        }
    // Cuts off an unfinished last triangle, since SetTriangles refuses a list that is not a
    // multiple of three: 8 indices become 8 / 3 * 3 = 6.
    triangles.resize(triangles.size() / 3 * 3);
    // The order matters: SetTriangles checks its indices against the vertices already in the mesh,
    // so the other way round it would refuse them. It also computes the bounds, and does so for an
    // empty list too, so a mesh without triangles still gets its box.
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    // Both channels have the same layout, so one loop fills them through a pointer to the target
    // vector.
    for (auto [key, channel] : {std::pair<const char*, std::vector<Vector2>*>{"uv", &mesh->uv}, {"uv2", &mesh->uv2}})
        if (root[key].get_array().get(list) == simdjson::SUCCESS)
            for (element v : list)
            {
                float p[2];
                if (ReadFloats(v, p, 2))
                    channel->emplace_back(p[0], p[1]);
            }
    // Vertex colours as four bytes each, 0 to 255.
    if (root["colors32"].get_array().get(list) == simdjson::SUCCESS)
        for (element v : list)
        {
            float c[4];
            if (ReadFloats(v, c, 4))
            {
                // Clamps before the cast, because casting a float outside 0 to 255 to a byte is
                // undefined: 300 gives 255, -5 gives 0 and 127.9 gives 127. NaN fails both
                // comparisons and gives 0.
                const auto byte = [](float x) { return static_cast<uint8_t>(x > 255 ? 255.0f : (x > 0 ? x : 0.0f)); };
                mesh->colors32.emplace_back(byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3]));
            }
        }
    return mesh;
}

// Puts the value together byte by byte, so the result does not depend on the machine's byte order:
// 44 AC 00 00 in hex gives 68 + 172 * 256 = 44100. The caller must make sure that four bytes exist
// from the given position.
uint32_t LittleEndian32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}

bool EndsWith(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

}  // namespace

Object* LoadNamedAsset(AssetBundle* bundle, std::string_view name)
{
    return bundle != nullptr ? bundle->LoadAsset(name) : Resources::Load(name);
}

std::unique_ptr<Object> ReadAssetObject(AssetKind kind, const std::string& name, std::string_view file,
                                        const std::vector<uint8_t>& bytes, AssetBundle* bundle)
{
    std::unique_ptr<Object> made;
    if (kind == AssetKind::kTexture && !EndsWith(file, ".json"))
    {
        // Reached for image files only; a ".json" texture goes to the manifest branch below. The
        // encoded file is kept in data in each case, while pixels are decoded here just for PNG.
        auto texture = std::make_unique<Texture2D>();
        // A PNG is decoded into pixels; one that does not decode is no texture.
        if (EndsWithIgnoreCase(file, ".png") && !ImageConversion::LoadPNG(*texture, bytes, file))
            return nullptr;
        texture->data = bytes;
        made = std::move(texture);
    }
    else if (kind == AssetKind::kDynamicFont)
        made = Font::FromBytes(bytes, file);
    else if (kind == AssetKind::kAudioClip && !EndsWith(file, ".json"))
    {
        // A file without this header, such as an .ogg, still makes a clip, whose fields keep the
        // values they were constructed with.
        auto clip = std::make_unique<AudioClip>();
        // A canonical WAV header: channels at 22, rate at 24, byte rate at 28, data size at 40.
        if (bytes.size() >= 44 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF"))
        {
            clip->channels = bytes[22] | (bytes[23] << 8);
            clip->frequency = static_cast<int32_t>(LittleEndian32(bytes, 24));
            uint32_t byteRate = LittleEndian32(bytes, 28);
            // Seconds are data size over bytes per second: 352800 / 176400 = 2. The check keeps a
            // zero rate from dividing.
            if (byteRate > 0)
                clip->length = static_cast<float>(LittleEndian32(bytes, 40)) / static_cast<float>(byteRate);
        }
        made = std::move(clip);
    }
    else
    {
        // The parser owns the document that root and all text views refer to, so it has to outlive
        // every reader called in this block.
        simdjson::dom::parser parser;
        element root;
        // An empty file has no buffer at all, and the parser copies from the pointer it is given.
        static constexpr char c_noText[1] = {};
        const char* text = bytes.empty() ? c_noText : reinterpret_cast<const char*>(bytes.data());
        auto error = parser.parse(text, bytes.size()).get(root);
        // simdjson reports an error for zero bytes, so an empty file ends here, as does valid JSON
        // whose top level is not an object.
        if (error != simdjson::SUCCESS || !root.is_object())
        {
            Debug::LogError("Asset " + std::string(file) + ": not a valid manifest (" + simdjson::error_message(error) + ")");
            return nullptr;
        }
        switch (kind)
        {
            case AssetKind::kMaterial: made = ReadMaterial(root); break;
            case AssetKind::kShader: made = ReadShader(root, file, name); break;
            case AssetKind::kMesh: made = ReadMesh(root); break;
            case AssetKind::kLightProbes: made = LightProbes::Read(root, file); break;
            case AssetKind::kShaderVariantCollection: made = ShaderVariantCollection::Read(root, file); break;
            case AssetKind::kPostProcessingProfile:
            {
                auto profile = std::make_unique<PostProcessingProfile>();
                ApplyObjectFields(*profile, root, FieldSources{}, file);
                made = std::move(profile);
                break;
            }
            case AssetKind::kTexture:
            {
                // Describes a texture without image data: size and format are set after
                // construction, so the constructor that allocates pixels is not used.
                auto texture = std::make_unique<Texture2D>();
                texture->width = WholeNumberAt(root, "width");
                texture->height = WholeNumberAt(root, "height");
                std::string_view format;
                if (root["format"].get_string().get(format) == simdjson::SUCCESS)
                    texture->format = std::string(format);
                made = std::move(texture);
                break;
            }
            case AssetKind::kAnimationClip: made = AnimationClip::Read(root, file); break;
            case AssetKind::kAtlas: made = UIAtlas::Read(root, file, bundle); break;
            case AssetKind::kBitmapFont: made = UIFont::Read(root, file, bundle); break;
            case AssetKind::kAnimatorController: made = AnimatorController::Read(root, file, bundle); break;
            case AssetKind::kAudioClip:
            {
                // A clip described by a manifest alone: missing members give length 0, 44100 for
                // the frequency and two channels.
                auto clip = std::make_unique<AudioClip>();
                clip->length = NumberAt(root, "length");
                clip->frequency = WholeNumberAt(root, "frequency", 44100);
                clip->channels = WholeNumberAt(root, "channels", 2);
                made = std::move(clip);
                break;
            }
            // Kinds without a case above, such as kTemplate and kScene, are not made here and end
            // as null.
            default: return nullptr;
        }
    }
    // A reader may have refused its manifest, as ReadShader does for an unknown kind, so this must
    // come before the name is set.
    if (made == nullptr)
        return nullptr;
    // A shader is known by the name its manifest gives.
    if (kind != AssetKind::kShader)
        made->SetName(name);
    return made;
}

}  // namespace QuorvEngine
