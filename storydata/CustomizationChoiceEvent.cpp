/*
 * Looks up the wardrobe window when the marker starts, has the game data manager load the
 * character, then asks the window to change the outfit. Without a window manager or that window
 * neither step runs.
 */
#include "storydata/CustomizationChoiceEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "screens/CustomizationWindow.h"
#include "ui/windows/CWindowManager.h"

namespace BrimorData::TimelineEvents {

QUORV_REGISTER_TYPE(CustomizationChoiceEvent, "BrimorData.TimelineEvents.CustomizationChoiceEvent",
                    DataEditor::MarkerEvent)
{
}

void CustomizationChoiceEvent::Started()
{
    DataEditor::MarkerEvent::Started();
    const CWindowManager* windows = CWindowManager::WindowManager();
    CustomizationWindow* wardrobe =
        windows != nullptr ? windows->GetWindow<CustomizationWindow>(CustomizationWindow::c_windowName) : nullptr;
    if (wardrobe == nullptr)
        return;
    // The load goes before the outfit change. A missing game master or data manager skips only the
    // load.
    if (const GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameDataManager)
        master->m_gameDataManager->CharLoad();
    wardrobe->DoChangeOutfit();
}

}  // namespace BrimorData::TimelineEvents
