#include "frontend/SaveSelectionUI.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "save/GameDataBackupManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"

QUORV_REGISTER_TYPE(SaveSelectionUI, "SaveSelectionUI", QuorvEngine::Component) {}

void SaveSelectionUI::SetupInitialSaveHeaders()
{
    OmbrelPrefs::onPrefsInitialized.Unsubscribe(&SaveSelectionUI::SetupInitialSaveHeaders);
    CallRecorder::Record("SaveSelectionUI.SetupInitialSaveHeaders");
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_saveManager)
        master->m_saveManager->LoadAllHeaders();
}

void SaveSelectionUI::Setup()
{
    entity()->SetActive(true);
    ResetRecoveryPrompts();
}

bool SaveSelectionUI::Back()
{
    entity()->SetActive(false);
    return true;
}

void SaveSelectionUI::DenyTrash() { CallRecorder::Record("SaveSelectionUI.DenyTrash"); }

void SaveSelectionUI::ResetRecoveryPrompts()
{
    GameDataSaveManager::s_failedLoadLastAcceptedSlot = GameDataSaveManager::eBackupRecoveryResponse::kNone;
    GameDataBackupManager::s_shownBackupRecoveryStatusMessage = false;
}

void SaveSelectionUI::StopReSetupCoroutine() { CallRecorder::Record("SaveSelectionUI.StopReSetupCoroutine"); }
