#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GameModeManager;
class GameStateManager;
class GameStateModel;
class GameStateObjectModel;
class GameStateVariableModel;
class OmbrelEventManager;

namespace QuorvEngine {
class Entity;
}

// What the level components reach of the game master: each is none while the game master, or its
// manager, does not exist, and every caller tests for that.
namespace LevelEffectServices {

OmbrelEventManager* Events();
GameStateManager* GameState();
// The current game-state model, or none.
GameStateModel* Model();
GameModeManager* Modes();

// The integer story variable through the current model; 0 without a model or for a name that is no
// variable.
int32_t StoryValue(std::string_view name);
// The variable model behind a value change; none for an item's change or none at all.
const GameStateVariableModel* AsVariable(const GameStateObjectModel* changed);

// Splits an event parameter on blanks, empty parts dropped.
void SplitWords(std::string_view text, std::vector<std::string_view>& words);
// The name of the component's node, or empty text.
const std::string& NodeName(const QuorvEngine::Entity* entity);

// Number parsing of event words, in the invariant culture.
bool ParseFloat(std::string_view text, float& out);
bool ParseInt(std::string_view text, int32_t& out);

}  // namespace LevelEffectServices
