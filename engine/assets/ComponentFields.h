#pragma once

#include <simdjson.h>

#include <string_view>

namespace QuorvEngine {

class AssetBundle;
class Entity;
class Reflected;
struct TypeInfo;

// Where the names in a tree's field values lead: references { "ref": "path", "component": "Type" } to
// entities (or their components) of the tree under root, and assets { "asset": "name" } (meshes,
// materials, profiles) of the bundle that holds the tree, or of the built-in resources when bundle is
// none; { "asset": "name", "bundle": "UI/uiatlases.bytes" } names an asset of another open bundle, by
// the end of its file path. Without a root, references are refused.
struct FieldSources
{
    Entity* root = nullptr;
    AssetBundle* bundle = nullptr;
};

// Sets a registered object's fields by name from their JSON values through the type registry. Unknown
// fields, values of the wrong kind and names that lead nowhere are reported and skipped.
void ApplyObjectFields(Reflected& object, simdjson::dom::element fields, const FieldSources& sources, std::string_view source);
// The same for a value record of the registered type (a scene's render settings).
void ApplyRecordFields(void* record, const TypeInfo& type, simdjson::dom::element fields, const FieldSources& sources,
                       std::string_view source);

}  // namespace QuorvEngine
