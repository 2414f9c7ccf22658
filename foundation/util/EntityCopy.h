#pragma once

namespace QuorvEngine {
class Entity;
class Transform;
}

// The game's plain copy of an entity with its children: at the root of the active scene, with the
// source's world position and rotation, named and activated as the engine copies it. The helpers that
// place copies start from this.
QuorvEngine::Entity* CopyEntityAtRoot(const QuorvEngine::Entity* source);

// The same copy made under parent from the start (at the root for none), where the source stands in the
// world. A copy of a shown source wakes as it is made: made at the root, its widgets would each find no
// panel above them and give the copy a panel of its own, which then keeps its own depth under the window
// it is moved into and is drawn beneath the window's other panels.
QuorvEngine::Entity* CopyEntityUnder(const QuorvEngine::Entity* source, QuorvEngine::Transform* parent);
