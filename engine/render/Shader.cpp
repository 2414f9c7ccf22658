/*
 * Keeps two pieces of state for the whole process: a list of the living shaders and the global
 * values set by name. Constructors add a shader to the list and the destructor takes it out, which
 * is what lets FindLoaded search by name. The global setters and getters work on a pair of maps,
 * where a name that was not set reads as a default vector or a null texture.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/assets/AssetStore.h"
#include "engine/core/Ref.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderChecks.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Shader, "QuorvEngine.Shader", Object) { type.Field("isSupported", &Shader::isSupported); }

namespace {
// Held inside a function so that the list exists as soon as the first shader is constructed, even
// during static initialisation.
std::vector<Shader*>& Loaded()
{
    static std::vector<Shader*> s_loaded;
    return s_loaded;
}

struct Globals
{
    // Floats, colours and vectors share this map, so setting a colour replaces a float of the same
    // name, and GetGlobalFloat then reads its red. Textures have their own map and do not clash.
    std::unordered_map<std::string, Vector4> vectors;  // floats in x, colours as r, g, b, a
    std::unordered_map<std::string, Ref<Object>> textures;
};
Globals& TheGlobals()
{
    static Globals s_globals;
    return s_globals;
}

Vector4 GlobalVector(std::string_view name)
{
    const auto& vectors = TheGlobals().vectors;
    auto found = vectors.find(std::string(name));
    return found == vectors.end() ? Vector4() : found->second;
}
}  // namespace

Shader::Shader() { Loaded().push_back(this); }
// Written out because a defaulted copy would not enter itself in the list. A member added to the
// class must be copied here by hand.
Shader::Shader(const Shader& other) : Object(other), properties(other.properties), isSupported(other.isSupported)
{
    Loaded().push_back(this);
}
Shader::~Shader() { std::erase(Loaded(), this); }

const Shader::Property* Shader::FindProperty(std::string_view name) const
{
    for (const Property& property : properties)
        if (property.name == name)
            return &property;
    return nullptr;
}

// Names are compared at the time of the call, so a renamed shader is found under its new name at
// once. If two share a name, the one constructed first wins.
Shader* Shader::FindLoaded(std::string_view name)
{
    for (Shader* shader : Loaded())
        if (shader->name() == name)
            return shader;
    return nullptr;
}

Shader* Shader::Find(std::string_view name)
{
    if (Shader* shader = FindLoaded(name))
        return shader;
    Debug::LogWarning("Shader.Find: no shader named " + std::string(name) + " is loaded");
    return nullptr;
}

Shader* Shader::Create(std::string name)
{
    auto shader = std::make_unique<Shader>();
    shader->SetName(std::move(name));
    return AssetStore::Instance().AddLoose(std::move(shader));
}

// A value of 2 is stored as (2, 0, 0, 0), replacing all four parts of an earlier vector.
void Shader::SetGlobalFloat(std::string_view name, float value) { TheGlobals().vectors[std::string(name)] = Vector4(value, 0, 0, 0); }

void Shader::SetGlobalColor(std::string_view name, const Color& value)
{
    if (IsFiniteColor(value, "Shader.SetGlobalColor " + std::string(name)))
        TheGlobals().vectors[std::string(name)] = value;
}

void Shader::SetGlobalVector(std::string_view name, const Vector4& value)
{
    if (IsFiniteColor(value, "Shader.SetGlobalVector " + std::string(name)))
        TheGlobals().vectors[std::string(name)] = value;
}

void Shader::SetGlobalTexture(std::string_view name, const Object* texture)
{
    // The Ref needs a non-const pointer; GetGlobalTexture hands the texture back as const. Setting
    // null leaves an entry with an empty Ref, which reads the same as no entry.
    TheGlobals().textures[std::string(name)] = const_cast<Object*>(texture);
}

float Shader::GetGlobalFloat(std::string_view name) { return GlobalVector(name).x; }

Color Shader::GetGlobalColor(std::string_view name) { return GlobalVector(name); }

Vector4 Shader::GetGlobalVector(std::string_view name) { return GlobalVector(name); }

const Object* Shader::GetGlobalTexture(std::string_view name)
{
    const auto& textures = TheGlobals().textures;
    auto found = textures.find(std::string(name));
    return found == textures.end() ? nullptr : found->second.get();
}

// Also drops the Refs to the global textures. The list of loaded shaders is not touched.
void Shader::ResetGlobals() { TheGlobals() = Globals(); }

}  // namespace QuorvEngine
