#pragma once

#include <string>
#include <string_view>

namespace QuorvEngine {

class AssetBundle;
class Entity;
class Scene;

// Builds entity trees from their JSON form, the content format of templates and scenes:
//   { "name": "Root", "layer": "Default" | 0, "tag": "Untagged", "active": true,
//     "transform": { "position": [x,y,z], "rotation": [x,y,z,w] | "euler": [x,y,z], "scale": [x,y,z] },
//     "components": [ { "type": "QuorvEngine.Camera" | "Camera", "enabled": true,
//                       "fields": { "fieldOfView": 60, "target": { "ref": "Child/Grandchild" },
//                                   "look": { "ref": "Child", "component": "Camera" },
//                                   "sharedMesh": { "asset": "Crate" } } } ],
//     "children": [ ... ] }
// A reference names an entity of the same tree by its "/" path from the root ("" is the root itself),
// and optionally one of its components by type; an asset names a mesh, material or profile of the bundle
// the tree comes from (or of the built-in resources, for a tree without a bundle), found as the tree is
// built. A scene file is { "roots": [ tree, ... ] } with optional settings, set by name like fields:
//   "renderSettings": { "fog": true, "fogColor": [r,g,b,a], "fogMode": "Linear", "fogDensity": 0.01,
//                       "fogStartDistance": 0, "fogEndDistance": 300, "ambientLight": [r,g,b,a],
//                       "skybox": { "asset": "Sky" }, "haloStrength": 0.5, "flareStrength": 1, "flareFadeSpeed": 3 },
//   "lightmapSettings": { "lightmaps": [ { "lightmapColor": { "asset": "Lm0" }, "lightmapDir": { "asset": "Dir0" } } ],
//                         "lightmapsMode": "CombinedDirectional", "lightProbes": { "asset": "Probes" } }.
// Anything unknown (a component type, a field, a reference) is reported and left out; a tree that is not
// valid JSON gives nothing, with nothing half-built left behind.
class EntityTreeReader
{
public:
    // A template: the tree is built outside every scene and runs no steps until instantiated.
    static Entity* ReadTemplate(std::string_view json, const std::string& name, std::string_view sourceLabel,
                                AssetBundle* bundle = nullptr);
    // The roots of a scene file, built into the given scene and woken there, and the scene's render
    // settings. Returns false on bad text.
    static bool ReadSceneInto(std::string_view json, Scene& scene, std::string_view sourceLabel, AssetBundle* bundle = nullptr);
    // Reads a scene file as ReadSceneInto does, its settings into the given scene, but builds its trees
    // outside every scene and destroys them again unwoken: whether the file reads whole, without
    // running anything of it (the content build's check, where no game runs).
    static bool CheckScene(std::string_view json, Scene& scene, std::string_view sourceLabel, AssetBundle* bundle = nullptr);
};

}  // namespace QuorvEngine
