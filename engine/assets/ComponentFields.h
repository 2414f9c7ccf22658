#pragma once

#include <simdjson.h>

#include <string_view>

namespace QuorvEngine {

class Component;
class Entity;

// Sets a component's fields by name from their JSON values through the type registry. A reference
// value { "ref": "path", "component": "Type" } names an entity (or one of its components) of the tree
// under root. Unknown fields and values of the wrong kind are reported and skipped.
void ApplyComponentFields(Component& component, simdjson::dom::element fields, Entity& root, std::string_view source);

}  // namespace QuorvEngine
