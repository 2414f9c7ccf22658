#pragma once

namespace QuorvEngine {
class Entity;
}

// The game's plain copy of an entity with its children: at the root of the active scene, with the
// source's world position and rotation, named and activated as the engine copies it. The helpers that
// place copies start from this.
QuorvEngine::Entity* CopyEntityAtRoot(const QuorvEngine::Entity* source);
