#include "frontend/SaveSelectionUI.h"

#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "save/GameDataBackupManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"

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
    GameDataSaveManager::s_failedLoadLastAcceptedSlot = GameDataSaveManager::eBackupRecoveryResponse::kNone;
    GameDataBackupManager::s_shownBackupRecoveryStatusMessage = false;
}

void SaveSelectionUI::StopReSetupCoroutine() { CallRecorder::Record("SaveSelectionUI.StopReSetupCoroutine"); }
