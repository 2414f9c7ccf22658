// What the level switch asks of the game's catalogue.

#include "game/levels/LevelManager.h"

void LevelManager::PrepareCatalogueForSwitch(LoadLevel* /*level*/) const {}

bool LevelManager::WaitingForCharacterBundle() const { return false; }

bool LevelManager::CharacterBundleMissing() const { return false; }

void LevelManager::LoadCurrentMenu() const {}
