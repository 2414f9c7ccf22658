#pragma once

#include <string>

namespace QuorvEngine {

class Entity;
class Mesh;
class Scene;

// Ready-made shapes for markers a tool puts in the scene: an entity with the shape's mesh, a renderer
// and a matching collider.
class Primitives
{
public:
    Primitives() = delete;

    // A capsule along y, 2 units tall with radius 0.5, centred on its node.
    static Entity* CreateCapsule(const std::string& name, Scene* scene);
    // The shared capsule mesh, made on first use.
    static Mesh* CapsuleMesh();
    static void Reset();
};

}  // namespace QuorvEngine
