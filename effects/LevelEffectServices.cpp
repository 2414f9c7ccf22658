/*
 * Gives level components null-tolerant access to the game master's managers and story values, and
 * parses the words of event parameters. Each lookup starts again from the game master instance and
 * caches nothing, so it follows a master that appears or goes away later. The number parsers write
 * their output only on success, so a caller's default survives bad input.
 */
#include "effects/LevelEffectServices.h"

#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/reflect/Conversion.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GameStateVariableModel.h"
#include "story/OmbrelEventManager.h"

namespace LevelEffectServices {

OmbrelEventManager* Events()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_eventManager.get() : nullptr;
}

GameStateManager* GameState()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameStateManager.get() : nullptr;
}

GameStateModel* Model()
{
    GameStateManager* state = GameState();
    return state != nullptr ? state->GetCurrentModel() : nullptr;
}

GameModeManager* Modes()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameModeManager.get() : nullptr;
}

int32_t StoryValue(std::string_view name)
{
    const GameStateModel* model = Model();
    return model != nullptr ? model->GetVal(name) : 0;
}

const GameStateVariableModel* AsVariable(const GameStateObjectModel* changed)
{
    // A dynamic_cast of null gives null, so no separate test is needed.
    return dynamic_cast<const GameStateVariableModel*>(changed);
}

// The words are views into the text and stay valid only as long as its characters do. Only the
// space character splits; a tab stays inside a word. For "  Hall 2", start 2 and end 6 give
// "Hall", then start 7 and end 8 give "2".
void SplitWords(std::string_view text, std::vector<std::string_view>& words)
{
    words.clear();
    size_t at = 0;
    while (at < text.size())
    {
        // Trailing blanks leave no start, which ends the loop without adding an empty word.
        const size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        words.push_back(text.substr(start, end - start));
        at = end;
    }
}

const std::string& NodeName(const QuorvEngine::Entity* entity)
{
    // Static, so the returned reference stays valid when there is no entity.
    static const std::string none;
    return entity != nullptr ? entity->name() : none;
}

bool ParseFloat(std::string_view text, float& out)
{
    // The range is checked before narrowing: 1e39 is above the float maximum of about 3.4e38 and
    // is refused, as is infinity. NaN needs its own test because it would pass the comparison.
    double value = 0.0;
    if (!QuorvEngine::ParseDouble(text, value) || std::isnan(value) ||
        std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(value);
    return true;
}

bool ParseInt(std::string_view text, int32_t& out)
{
    // Parsing in 64 bits makes overflow visible: 2147483648 fits here but is refused instead of
    // wrapping to a negative number.
    int64_t value = 0;
    if (!QuorvEngine::ParseInt64(text, value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

}  // namespace LevelEffectServices
