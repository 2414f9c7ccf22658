// What the level switch asks of the game's catalogue.

#include "engine/core/InvariantText.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/OmbrelUserManager.h"
#include "storydata/LevelObject.h"

namespace {

GameDataManager* Catalogue()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameDataManager.get() : nullptr;
}

// The episode whose characters wear no outfit of the wardrobe.
constexpr int32_t c_episodeWithoutOutfits = 4;

}  // namespace

void LevelManager::PrepareCatalogueForSwitch(LoadLevel* level) const
{
    GameDataManager* catalogue = Catalogue();
    if (catalogue == nullptr)
        return;
    if (const BrimorData::LevelObject* levelObject = catalogue->GetLevelObjectFromLoadLevel(level))
        OmbrelUserManager::SetCurrentSceneStat(QuorvEngine::ToUpperInvariant(levelObject->nodeName));
    GameMaster* master = GameMaster::Instance();
    const bool jukebox = master != nullptr && master->m_gameModeManager && master->m_gameModeManager->zenJukeboxMode;
    if (catalogue->currentEpisode != nullptr && catalogue->currentEpisodeNumber() != c_episodeWithoutOutfits && !jukebox)
        catalogue->EnsureCorrectOutfit();
}

bool LevelManager::WaitingForCharacterBundle() const
{
    const GameDataManager* catalogue = Catalogue();
    return catalogue != nullptr && catalogue->currentCharacterAsset && !catalogue->currentCharacterAsset->assetBundle;
}

bool LevelManager::CharacterBundleMissing() const
{
    const GameDataManager* catalogue = Catalogue();
    return catalogue == nullptr || !catalogue->IsWaitingForCharacterBundle();
}

void LevelManager::LoadCurrentMenu()
{
    // The catalogue chooses the menu record for the save's episode and hands it back to
    // LoadMenuLevel.
    if (GameDataManager* catalogue = Catalogue())
        catalogue->LoadCurrentMenu();
}
