#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace QuorvEngine {

// What a material's shader declares: its properties with their kinds and defaults, and whether the
// device can run it. Nothing is drawn. Read from a ".shader.json" manifest:
//   {"name": "Hidden/Blur", "supported": true,
//    "properties": [{"name": "_Color", "kind": "Color", "default": [1, 1, 1, 1]}, ...]}
// kinds are "Color", "Vector", "Float", "Range" and "Texture" (whose default names a texture); the name
// defaults to the file's.
class Shader final : public Object
{
    QUORV_TYPE(Shader, Object)

public:
    enum class PropertyKind : uint8_t
    {
        kColor,
        kVector,
        kFloat,
        kRange,
        kTexture,
    };
    struct Property
    {
        std::string name;
        PropertyKind kind = PropertyKind::kFloat;
        Vector4 vector;  // colours and vectors; a float's value in x
        std::string texture;
    };

    Shader();
    Shader(const Shader& other);
    ~Shader() override;

    std::vector<Property> properties;
    bool isSupported = true;

    const Property* FindProperty(std::string_view name) const;

    // A loaded shader by its name; none, with an engine warning, when no such shader is loaded.
    static Shader* Find(std::string_view name);
    // The same without the warning, for callers to whom a missing shader is ordinary.
    static Shader* FindLoaded(std::string_view name);
    // A shader made in code: a loose asset of the asset store.
    static Shader* Create(std::string name);

    // Values every shader reads, set by name.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    // The texture by its name (none clears it).
    static void SetGlobalTexture(std::string_view name, const Object* texture);
    static float GetGlobalFloat(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static const Object* GetGlobalTexture(std::string_view name);
    // Forgets the global values (tests and a new run).
    static void ResetGlobals();
};

}  // namespace QuorvEngine
