#include "game/catalogue/GameDataManager.h"

#include "foundation/util/CallRecorder.h"

GameDataManager::GameDataManager() { CallRecorder::Record("new GameDataManager"); }

void GameDataManager::Initialize() { CallRecorder::Record("GameDataManager.Initialize"); }

bool GameDataManager::OnDLCInstalled(const std::vector<DLCManagerBase::DLCPackageInfo*>& /*packages*/)
{
    // Packages are accepted only once both the catalogue and save data are in; until then the
    // package manager keeps offering them.
    return false;
}
