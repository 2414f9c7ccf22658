#include "game/catalogue/GameDataManager.h"

#include <limits>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/util/CallRecorder.h"
#include "storydata/SceneProject.h"

QUORV_REGISTER_ENUM(GameDataManager::eLoadedState, "GameDataManager+eLoadedState")
{
    type.Add("kNotLoaded", GameDataManager::eLoadedState::kNotLoaded)
        .Add("kAllDataLoaded", GameDataManager::eLoadedState::kAllDataLoaded)
        .Add("kCriticalDataLoaded", GameDataManager::eLoadedState::kCriticalDataLoaded);
}

QuorvEngine::Event<> GameDataManager::OnSaveDataLoaded;

GameDataManager::GameDataManager() { CallRecorder::Record("new GameDataManager"); }

GameDataManager::~GameDataManager() = default;

void GameDataManager::Initialize() { CallRecorder::Record("GameDataManager.Initialize"); }

std::optional<std::string> GameDataManager::LoadDataFile(std::string_view /*path*/) { return std::nullopt; }

std::unique_ptr<DataEditor::ProjectObject> GameDataManager::LoadDataProject(std::string_view /*path*/, bool /*isDataProject*/)
{
    return nullptr;
}

bool GameDataManager::CheckLoadedStates() { return false; }

void GameDataManager::SaveDataLoaded() { m_waitingForEpisodeLoad = true; }

void GameDataManager::InitIgnoreList() { m_waitingForGraffitiLoad = true; }

bool GameDataManager::OnDLCInstalled(const std::vector<DLCManagerBase::DLCPackageInfo*>& /*packages*/)
{
    // Packages are accepted only once both the catalogue and save data are in; until then the
    // package manager keeps offering them.
    return false;
}

std::vector<BrimorData::VideoObject*> GameDataManager::GetVideoData() const { return {}; }

int32_t GameDataManager::currentEpisodeNumber() const { return -1; }

BrimorData::EpisodeObject* GameDataManager::FindEpisodeByName(std::string_view /*epName*/) const { return nullptr; }

BrimorData::EpisodeObject* GameDataManager::FindEpisodeByName() const { return nullptr; }

std::string GameDataManager::GetEpisodeKeyFromName(std::string_view /*epName*/) const { return {}; }

std::string GameDataManager::GetSceneKeyFromEpisodeAndName(std::string_view /*epName*/, std::string_view /*sceneName*/) const
{
    return {};
}

LoadLevel* GameDataManager::GetLevel(std::string_view /*nextLevelKey*/) const { return nullptr; }

void GameDataManager::SetCurrentScene(std::string_view /*levelKey*/) {}

BrimorData::LevelObject* GameDataManager::GetLevelObjectFromLoadLevel(const LoadLevel* /*loadLevel*/) const { return nullptr; }

std::optional<std::string> GameDataManager::GetCurrentSceneName() const { return std::nullopt; }

BrimorData::MenuLevelObject* GameDataManager::GetCurrentMenuLevelObject() const { return nullptr; }

BrimorData::MenuLevelObject* GameDataManager::GetMenu() const { return nullptr; }

void GameDataManager::LoadCurrentMenu() {}

BrimorData::OutfitObject* GameDataManager::GetOutfit() const { return nullptr; }

BrimorData::OutfitObject* GameDataManager::GetOutfitById(int32_t /*outfitId*/) const { return nullptr; }

BrimorData::OutfitObject* GameDataManager::GetFallbackOutfit() { return nullptr; }

bool GameDataManager::HasOutfit(int32_t /*outfitId*/) const { return false; }

std::string GameDataManager::GetOutfitItemName(int32_t /*outfitId*/) const { return {}; }

int32_t GameDataManager::GetCurrentOutfitID() const { return std::numeric_limits<int32_t>::min(); }

void GameDataManager::SetCurrCharOutfitBundleName() {}

void GameDataManager::SwapOutfits(int32_t /*newOutfitId*/, bool /*immediate*/) {}

void GameDataManager::EnsureCorrectOutfit() {}

void GameDataManager::UnloadOldAssetBundle() {}

bool GameDataManager::CharacterBundleLoaded(QuorvEngine::AssetBundle* /*bundle*/, const std::any& /*cbParam*/) { return true; }

bool GameDataManager::DefAnimSetLoaded(QuorvEngine::AssetBundle* /*bundle*/, const std::any& /*cbParam*/) { return true; }

void GameDataManager::CharLoad() {}

bool GameDataManager::IsWaitingForCharacterBundle() const { return false; }
