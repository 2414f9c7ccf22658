#pragma once

#include <string>
#include <string_view>

namespace QuorvEngine {

class Entity;
class Scene;

// Builds entity trees from their JSON form, the content format of templates and scenes:
//   { "name": "Root", "layer": "Default" | 0, "tag": "Untagged", "active": true,
//     "transform": { "position": [x,y,z], "rotation": [x,y,z,w] | "euler": [x,y,z], "scale": [x,y,z] },
//     "components": [ { "type": "QuorvEngine.Camera" | "Camera", "enabled": true,
//                       "fields": { "fieldOfView": 60, "target": { "ref": "Child/Grandchild" },
//                                   "look": { "ref": "Child", "component": "Camera" } } } ],
//     "children": [ ... ] }
// A reference names an entity of the same tree by its "/" path from the root ("" is the root itself),
// and optionally one of its components by type. A scene file is { "roots": [ tree, ... ] }.
// Anything unknown (a component type, a field, a reference) is reported and left out; a tree that is not
// valid JSON gives nothing, with nothing half-built left behind.
class EntityTreeReader
{
public:
    // A template: the tree is built outside every scene and runs no steps until instantiated.
    static Entity* ReadTemplate(std::string_view json, const std::string& name, std::string_view sourceLabel);
    // The roots of a scene file, built into the given scene and woken there. Returns false on bad text.
    static bool ReadSceneInto(std::string_view json, Scene& scene, std::string_view sourceLabel);
};

}  // namespace QuorvEngine
