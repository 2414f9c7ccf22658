#pragma once

namespace QuorvEngine {
class Collider;
class Entity;
}

// What every audio trigger asks of a collider that enters it: a game master with a player character,
// and the collider on that character's node.
bool HasMainCharacter();
bool IsMainCharacter(const QuorvEngine::Collider* other);
// Every collider on the node becomes a trigger volume; with onlyBox, only its box collider.
void MakeTriggerVolume(QuorvEngine::Entity* node, bool onlyBox);
