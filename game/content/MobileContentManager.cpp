#include "game/content/MobileContentManager.h"

#include "foundation/util/CallRecorder.h"

MobileContentManager& MobileContentManager::Instance()
{
    static MobileContentManager s_instance;
    return s_instance;
}

void MobileContentManager::Init()
{
    // The manifest download itself comes with the content installs.
    CallRecorder::Record("MobileContentManager.Init");
}
