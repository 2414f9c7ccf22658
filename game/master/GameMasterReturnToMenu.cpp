#include <string>

#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"

void GameMaster::ReturnToSpecificMenu(eReturnToMenuOptions menu, bool unloadCurrentScene)
{
    // Leaving play for a menu comes with the menus and the level switch; until then the request is
    // only noted.
    CallRecorder::Record("GameMaster.ReturnToSpecificMenu " + std::to_string(static_cast<int32_t>(menu)) +
                         (unloadCurrentScene ? " unload" : ""));
}
