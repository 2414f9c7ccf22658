/*
 * Restarts the owning script through a coroutine that runs on the game master.
 */
#include "story/RestartObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/EntryObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(RestartObject, "PlotloomData.RestartObject", TriggerableObject) {}

bool RestartObject::Trigger()
{
    // With no owning script or no game master nothing is started, and the step still reports true.
    if (EntryObject* script = OwningEntryObject())
        if (GameMaster* master = GameMaster::Instance())
            master->StartCoroutine(script->CR_Restart());
    return true;
}

}  // namespace PlotloomData
