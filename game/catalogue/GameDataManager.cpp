/*
 * Builds the catalogue tree from a scrambled script and joins it with save data, which may arrive
 * before or after it. Initialize reads the script through LoadDataProject, flattens the tree into
 * lists of borrowed pointers, then replays a SaveDataLoaded or InitIgnoreList call that came too
 * early. One flag records each arrival, and OnDLCInstalled refuses packages until both are set.
 * The lookups hand out objects that belong to the tree, so those pointers are valid only while it
 * lives. Other managers are fetched from the game master when needed and may be absent.
 */
#include "game/catalogue/GameDataManager.h"

#include "frontend/GameSaveUI.h"

#include <exception>

#include "engine/assets/AssetBundle.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/files/Encrypto.h"
#include "foundation/files/FileUtils.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/content/DLCManifest.h"
#include "game/content/DLCPackageInfo.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "save/GameDataSaveManager.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "storydata/AchivemementObject.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelGraffitiVarObject.h"
#include "storydata/LevelObject.h"
#include "storydata/MenuLevelObject.h"
#include "storydata/OutfitObject.h"
#include "storydata/SceneProject.h"
#include "storydata/SongObject.h"
#include "storydata/VideoObject.h"

using CommonTools::Output;
using QuorvEngine::EqualsIgnoreCase;
using QuorvEngine::ToLowerInvariant;
using eEpisodePlayState = EpisodePlaythroughModel::eEpisodePlayState;
using DLCEntryType = DLCManifest::DLCEntry::DLCEntryType;

QUORV_REGISTER_ENUM(GameDataManager::eLoadedState, "GameDataManager+eLoadedState")
{
    type.Add("kNotLoaded", GameDataManager::eLoadedState::kNotLoaded)
        .Add("kAllDataLoaded", GameDataManager::eLoadedState::kAllDataLoaded)
        .Add("kCriticalDataLoaded", GameDataManager::eLoadedState::kCriticalDataLoaded);
}

QuorvEngine::Event<> GameDataManager::OnSaveDataLoaded;

namespace {

// Starts with a slash because it is appended directly to the streaming assets path. The
// ".et.bytes" ending is what makes LoadDataFile unscramble it.
constexpr std::string_view c_catalogueFile = "/Data/DataScripts/GameData.et.bytes";
// The jukebox's own level, which a mix-tape package supplies without a catalogue episode.
constexpr std::string_view c_mixTapeLevelBundle = "zenjuke_harnet_house.bytes";
constexpr std::string_view c_mixTapeLevelLocBundle = "zenjuke_harnet_house_loc.bytes";

// The size test must come first: the subtraction is unsigned, so for "a.bytes" (7 characters)
// against ".et.bytes" (9) it would wrap round and substr would throw.
bool EndsWith(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// An empty part is found at position 0, so it matches every text.
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// The model is borrowed from the game-state manager and looked up afresh on each call. None is a
// normal answer, which callers must test for.
GameStateModel* GameDataManager::CurrentModel()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_gameStateManager)
        return nullptr;
    return master->m_gameStateManager->m_currentModel.get();
}

DLCManagerBase* GameDataManager::ContentPackages()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_dlcManager.get() : nullptr;
}

// The token is made with the object, so it exists before WhileAlive can build a callback that
// shares it.
GameDataManager::GameDataManager() : m_alive(std::make_shared<bool>(true)) { CallRecorder::Record("new GameDataManager"); }

// A record that was never made is passed as null, so CloseBundle has to accept null. The records
// themselves are freed after this body, when the members are destroyed.
GameDataManager::~GameDataManager()
{
    // The bundles this catalogue opened are its own to close; the loader's late answers find the
    // lifetime token gone and close theirs.
    for (SimpleBundleObject* record : {defaultAnimSet.get(), currentCharacterAsset.get(), stashedCharacterAsset.get()})
        CloseBundle(record);
}

// ------------------------------------------------------------------------------------- data scripts

std::optional<std::string> GameDataManager::LoadDataFile(std::string_view path)
{
    // Declared outside the try block so that the messages in the catch block can name the file
    // too.
    const std::string file(path);
    try
    {
        // The ending is compared with its letter case kept; a file ending in ".ET.BYTES" would be
        // read as plain text.
        if (EndsWith(path, ".et.bytes"))
        {
            std::vector<uint8_t> bytes;
            if (FileUtils::ReadByteFile(file, bytes))
            {
                // Works on the buffer in place, so it has to run before the bytes are read as a
                // string.
                Encrypto::EncryptoIt(bytes);
                return Encrypto::ReadString(bytes);
            }
        }
        else
        {
            std::string text;
            if (FileUtils::ReadTextFile(file, text))
                return text;
        }
        // Reached only when a read reported failure, since both successful branches have already
        // returned. An exception is logged separately below and gives the same empty result.
        Output::ErrorMsg("Error in GameDataManager - Unabled to load file " + file);
    }
    catch (const std::exception& failure)
    {
        Output::ErrorMsg("Error in GameDataManager - Exception thrown while loading file " + file);
        Output::ErrorMsg(failure.what());
    }
    return std::nullopt;
}

std::unique_ptr<DataEditor::ProjectObject> GameDataManager::LoadDataProject(std::string_view path, bool isDataProject)
{
    std::optional<std::string> text = LoadDataFile(path);
    // Tests for a missing text, not an empty one: a file that was read but holds nothing still
    // goes to the deserializer.
    if (!text)
        return nullptr;
    std::unique_ptr<DataEditor::ProjectObject> project = DataEditor::JsonSerializer::DeserializeJsonObject<DataEditor::ProjectObject>(*text);
    if (!project)
        return nullptr;
    // Set before the post-load steps so that the flag is already in place while they run.
    project->m_isDataProject = isDataProject;
    // Post-load first: it builds the lists (levels, references) that the pointers and the late load
    // rely on.
    project->PostLoad(nullptr);
    DataEditor::EditableDataObjectManager::FixupPointers();
    project->PostLoadLate();
    return project;
}

// ---------------------------------------------------------------------------------------- start-up

void GameDataManager::Initialize()
{
    CallRecorder::Record("GameDataManager.Initialize");
    const std::string path = QuorvEngine::Application::streamingAssetsPath() + std::string(c_catalogueFile);
    std::unique_ptr<DataEditor::ProjectObject> project = LoadDataProject(path, true);
    // Leaving here keeps m_episodesLoaded false, so SaveDataLoaded and InitIgnoreList go on
    // deferring and OnDLCInstalled goes on answering false.
    if (!project)
        return;
    if (auto* scene = dynamic_cast<PlotloomData::SceneProject*>(project.get()))
    {
        // Ownership moves to m_episodeData only after the cast has succeeded. On the other branch
        // the project is still held by the local pointer and is freed on return.
        project.release();
        m_episodeData.reset(scene);
    }
    else
    {
        Output::ErrorMsg("Error in GameDataManager - the catalogue is not a scene project: " + path);
        return;
    }

    // The lists hold borrowed pointers into the tree. If an earlier tree was just replaced, the
    // old entries point at freed objects and must go before the new ones are collected.
    m_episodes.clear();
    m_outfits.clear();
    m_achievements.clear();
    m_songs.clear();
    m_episodeData->GetChildrenOfTypeRecursively(m_episodes);
    m_episodeData->GetChildrenOfTypeRecursively(m_outfits);
    m_episodeData->GetChildrenOfTypeRecursively(m_achievements);
    m_episodeData->GetChildrenOfTypeRecursively(m_songs);

    // A provisional choice until SaveDataLoaded picks the episode the save names; null for a
    // catalogue without episodes.
    currentEpisode = m_episodes.empty() ? nullptr : m_episodes.front();

    LoadDefaultAnimSet();

    // Must be set before the replays below: with it still false, both calls would only mark
    // themselves as waiting again and return.
    m_episodesLoaded = true;
    CheckLoadedStates();

    if (m_waitingForEpisodeLoad)
    {
        // Cleared before the call so that the deferred request is replayed once. The save goes
        // first, then the graffiti list.
        m_waitingForEpisodeLoad = false;
        SaveDataLoaded();
    }
    if (m_waitingForGraffitiLoad)
    {
        m_waitingForGraffitiLoad = false;
        InitIgnoreList();
    }
}

// Called from both arrivals, so the order does not matter. If the catalogue comes first, the call
// from Initialize finds m_gameDataLoaded false and returns false; the later call from
// SaveDataLoaded finds both flags set and raises the state. The state is never lowered here.
bool GameDataManager::CheckLoadedStates()
{
    if (m_episodesLoaded && m_gameDataLoaded)
    {
        m_loadedState = eLoadedState::kCriticalDataLoaded;
        return true;
    }
    return false;
}

// --------------------------------------------------------------------------------------- save data

void GameDataManager::SaveDataLoaded()
{
    if (!m_episodesLoaded)
    {
        // A flag, not a queue: several calls before the catalogue is in lead to a single replay.
        m_waitingForEpisodeLoad = true;
        return;
    }

    if (GameStateModel* model = CurrentModel())
    {
        // The answer is not used, so this loop matters only for what the call does inside the
        // model.
        for (const BrimorData::EpisodeObject* episode : m_episodes)
            model->HasEpisodeForName(episode->nodeName);
    }
    // Becomes null when the save names an episode the catalogue lacks; currentEpisodeNumber then
    // gives -1.
    currentEpisode = FindEpisodeByName();

    GameMaster* master = GameMaster::Instance();
    // Without a game master this counts as the game rather than a tool, so both steps still run;
    // LoadCurrentMenu checks for the master itself.
    if (master == nullptr || !master->IsTool())
    {
        LoadCurrentMenu();
        ChooseOutfitAfterSaveData();
    }

    // Set before the event is raised, so listeners already see the save as loaded, the state
    // updated and the current episode chosen.
    m_gameDataLoaded = true;
    CheckLoadedStates();

    OnSaveDataLoaded.Invoke();

    if (master != nullptr && master->m_gameStateManager)
    {
        // A new save or an erase on the save-slot screen has no bonus save to load.
        const bool saving = master->m_saveManager && master->m_saveManager->IsProcessingSaveOperation();
        // Without a save manager, saving is false and only the static flag can hold this load
        // back.
        if (!saving && !GameSaveUI::s_haltEbbmarkLoad)
            master->m_gameStateManager->LoadAndReconcileEbbmarkData(-1);
    }
}

void GameDataManager::InitIgnoreList()
{
    if (!m_episodesLoaded)
    {
        m_waitingForGraffitiLoad = true;
        return;
    }
    // Rebuilt from nothing on each call, so repeated calls do not pile up. A name used by two
    // levels still appears twice, as nothing removes duplicates.
    m_graffitiStrings.clear();
    for (const BrimorData::EpisodeObject* episode : m_episodes)
    {
        for (const BrimorData::LevelObject* level : episode->levels)
        {
            for (const BrimorData::LevelGraffitiVarObject* graffiti : level->graffitis)
                m_graffitiStrings.push_back(ToLowerInvariant(graffiti->nodeName));
        }
    }
    // Without a model the list is still built and stays readable through graffitiStrings.
    if (GameStateModel* model = CurrentModel())
        model->CreateIgnoreList(m_graffitiStrings);
}

// ------------------------------------------------------------------------------- content packages

bool GameDataManager::OnDLCInstalled(const std::vector<DLCManagerBase::DLCPackageInfo*>& packages)
{
    // Packages are accepted only once both the catalogue and save data are in; until then the
    // package manager keeps offering them.
    if (!m_episodesLoaded || !m_gameDataLoaded)
        return false;

    GameMaster* master = GameMaster::Instance();
    DLCManagerBase* registry = ContentPackages();
    GameStateModel* model = CurrentModel();
    for (DLCManagerBase::DLCPackageInfo* package : packages)
    {
        // A package without a manifest is passed over, yet the batch as a whole is still answered
        // with true.
        if (package == nullptr || !package->Manifest)
            continue;
        const DLCManifest& manifest = *package->Manifest;
        const DLCEntryType packageType = manifest.m_DLCPackageInfo.DlcType;
        const std::string& packageTarget = manifest.m_DLCPackageInfo.TargetObjName;

        // Stays null for every package type but Episode, and for an episode package whose target
        // is not in the catalogue. The level entries below depend on this.
        BrimorData::EpisodeObject* episode = nullptr;
        if (packageType == DLCEntryType::Debug)
        {
            if (master != nullptr)
            {
                master->HasDebugPackage = true;
                master->SetupDebugUI();
                GameMaster::BuildVersionString();
            }
        }
        else if (packageType == DLCEntryType::Episode)
        {
            // The package names its episode exactly as the catalogue does.
            for (BrimorData::EpisodeObject* candidate : m_episodes)
            {
                if (candidate->nodeName == packageTarget)
                {
                    episode = candidate;
                    break;
                }
            }
            // Only an unavailable episode is opened up; one that already has another state in the
            // save keeps it, so installing a package does not reset progress.
            if (episode != nullptr && model != nullptr && model->GetEpisodeStateByName(episode->nodeName) == eEpisodePlayState::kUnavailable)
                model->SetEpisodeStateByName(episode->nodeName, eEpisodePlayState::kNotPlayed);
        }

        package->MountPackage();

        // The package is mounted by now, so a registered name does not point at an unmounted
        // package.
        for (const DLCManifest::DLCEntry& entry : manifest.m_DLCEntries)
        {
            // Lower-cased because it is searched for inside lower-cased bundle names: a target
            // "Harbor" becomes "harbor" and is found in "Harbor_Night.bytes".
            const std::string target = ToLowerInvariant(entry.TargetObjName);
            // Without a registry this does nothing, while the unlocking and mounting above still
            // take effect.
            auto registerName = [&](std::string_view name) {
                if (registry != nullptr)
                    registry->AddRegisteredFilename(name, package);
            };
            switch (entry.DlcType)
            {
                case DLCEntryType::Level:
                case DLCEntryType::LevelLoc:
                {
                    const bool loc = entry.DlcType == DLCEntryType::LevelLoc;
                    if (episode != nullptr)
                    {
                        for (const BrimorData::LevelObject* level : episode->levels)
                        {
                            // Levels without a load descriptor have no bundle names to compare.
                            if (!level->loadLevel)
                                continue;
                            const std::string& bundle = loc ? level->loadLevel->BundleLocFilename : level->loadLevel->BundleFilename;
                            if (Contains(ToLowerInvariant(bundle), target))
                            {
                                // Registers the catalogue's full bundle name, not the package's
                                // fragment. The first match in level order wins: "dock" would take
                                // "dockyard.bytes" if that level came before "dock.bytes".
                                registerName(bundle);
                                break;
                            }
                        }
                    }
                    else
                    {
                        // With no episode to search, only a mix-tape package can supply a level,
                        // and only the fixed jukebox bundle or its loc counterpart. Level entries
                        // of other packages register nothing here.
                        const std::string_view mixTape = loc ? c_mixTapeLevelLocBundle : c_mixTapeLevelBundle;
                        if (packageType == DLCEntryType::MixTape && Contains(mixTape, entry.TargetObjName))
                            registerName(mixTape);
                    }
                    break;
                }
                case DLCEntryType::Outfit:
                    // Searches the outfits of the whole catalogue, whatever the package type; the
                    // first match wins here too.
                    for (const BrimorData::OutfitObject* outfit : m_outfits)
                    {
                        if (Contains(ToLowerInvariant(outfit->bundleName), target))
                        {
                            registerName(outfit->bundleName);
                            break;
                        }
                    }
                    break;
                case DLCEntryType::Video:
                case DLCEntryType::GenericBundle:
                case DLCEntryType::CueSheet:
                    // These have no catalogue record to match, so the entry's own name is
                    // registered, in lower case.
                    registerName(target);
                    break;
                // These values register no file as entries. Listing them instead of using a
                // default lets a compiler warn when a new type is added but not handled.
                case DLCEntryType::MixTape:
                case DLCEntryType::Debug:
                case DLCEntryType::Episode:
                case DLCEntryType::NUM_DLC_TYPES:
                    break;
            }
        }
    }
    return true;
}

// ----------------------------------------------------------------------------------------- lookups

std::vector<BrimorData::VideoObject*> GameDataManager::GetVideoData() const
{
    // Collected by walking the tree on each call, unlike the lists kept since start-up; empty when
    // there is no catalogue.
    std::vector<BrimorData::VideoObject*> videos;
    if (m_episodeData)
        m_episodeData->GetChildrenOfTypeRecursively(videos);
    return videos;
}

int32_t GameDataManager::currentEpisodeNumber() const { return currentEpisode != nullptr ? currentEpisode->episodeNumber() : -1; }

// Ignores letter case, and the first match in catalogue order wins. An empty name gives none
// without a search.
BrimorData::EpisodeObject* GameDataManager::FindEpisodeByName(std::string_view epName) const
{
    if (epName.empty())
        return nullptr;
    for (BrimorData::EpisodeObject* episode : m_episodes)
    {
        if (EqualsIgnoreCase(episode->nodeName, epName))
            return episode;
    }
    return nullptr;
}

BrimorData::EpisodeObject* GameDataManager::FindEpisodeByName() const
{
    std::string name;
    // The first episode stands in only when there is no model. A model whose current name is empty
    // or unknown gives none.
    if (const GameStateModel* model = CurrentModel())
        name = model->GetCurrentEpisodeName();
    else if (!m_episodes.empty())
        name = m_episodes.front()->nodeName;
    return FindEpisodeByName(name);
}

// An empty result can mean an unknown episode or an episode whose key is itself empty.
std::string GameDataManager::GetEpisodeKeyFromName(std::string_view epName) const
{
    const BrimorData::EpisodeObject* episode = FindEpisodeByName(epName);
    return episode != nullptr ? episode->nameKey : std::string();
}

std::string GameDataManager::GetSceneKeyFromEpisodeAndName(std::string_view epName, std::string_view sceneName) const
{
    if (const BrimorData::EpisodeObject* episode = FindEpisodeByName(epName))
    {
        for (const BrimorData::LevelObject* level : episode->levels)
        {
            if (EqualsIgnoreCase(level->nodeName, sceneName))
                return level->nameKey;
        }
    }
    return std::string();
}

// The key is lower-cased before the search, so levelDict has to be keyed in lower case. The answer
// depends on currentEpisode and can change when that does.
BrimorData::LevelObject* GameDataManager::FindCurrentEpisodeLevel(std::string_view levelKey) const
{
    if (levelKey.empty() || currentEpisode == nullptr)
        return nullptr;
    auto found = currentEpisode->levelDict.find(ToLowerInvariant(levelKey));
    return found != currentEpisode->levelDict.end() ? found->second : nullptr;
}

// None means either that no level matched or that the level has no load descriptor. The level
// keeps ownership.
LoadLevel* GameDataManager::GetLevel(std::string_view nextLevelKey) const
{
    const BrimorData::LevelObject* level = FindCurrentEpisodeLevel(nextLevelKey);
    return level != nullptr ? level->loadLevel.get() : nullptr;
}

// An unknown or empty key leaves the previous scene in place rather than clearing it.
void GameDataManager::SetCurrentScene(std::string_view levelKey)
{
    if (BrimorData::LevelObject* level = FindCurrentEpisodeLevel(levelKey))
        currentScene = level;
}

BrimorData::LevelObject* GameDataManager::GetLevelObjectFromLoadLevel(const LoadLevel* loadLevel) const
{
    if (loadLevel == nullptr)
        return nullptr;
    for (const BrimorData::EpisodeObject* episode : m_episodes)
    {
        for (BrimorData::LevelObject* level : episode->levels)
        {
            // Compares addresses, not contents, so a copy of a descriptor is not found; one
            // obtained from GetLevel is.
            if (level->loadLevel.get() == loadLevel)
                return level;
        }
    }
    return nullptr;
}

std::optional<std::string> GameDataManager::GetCurrentSceneName() const
{
    if (currentScene != nullptr)
        return ToLowerInvariant(currentScene->nodeName);
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_levelManager)
        return std::nullopt;
    const LoadLevel* level = master->m_levelManager->CurrentLoadedLevel();
    // The first project pointer may itself be null, so it is checked before its name is read.
    if (level == nullptr || level->m_sceneProjects.empty() || level->m_sceneProjects.front() == nullptr)
        return std::nullopt;
    return ToLowerInvariant(level->m_sceneProjects.front()->nodeName);
}

BrimorData::MenuLevelObject* GameDataManager::GetCurrentMenuLevelObject() const
{
    if (const GameStateModel* model = CurrentModel())
    {
        const std::string name = model->GetCurrentEpisodeName();
        if (const BrimorData::EpisodeObject* episode = FindEpisodeByName(name))
        {
            // Only the finished state selects the finished menu. If that episode has none, null is
            // returned rather than its initial menu.
            if (model->GetEpisodeStateByName(episode->nodeName) == eEpisodePlayState::kFinished)
                return episode->finishedEpisodeMenu;
            return episode->initialMenu;
        }
    }
    // Reached when there is no model or its episode is not in the catalogue.
    return m_episodes.empty() ? nullptr : m_episodes.front()->initialMenu;
}

// The level manager keeps no menu of its own yet, so the catalogue's choice is the menu.
BrimorData::MenuLevelObject* GameDataManager::GetMenu() const
{
    // The menu level in use wins over the save's choice: after a level the menu shown is the one
    // that was loaded, even when the episode in the save has moved on.
    const GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_levelManager)
        if (BrimorData::MenuLevelObject* shown = master->m_levelManager->currentMenuObject())
            return shown;
    return GetCurrentMenuLevelObject();
}

void GameDataManager::LoadCurrentMenu()
{
    // Uses the save's choice, not GetMenu: that would return the menu already shown, and a newly
    // loaded save could not replace it.
    BrimorData::MenuLevelObject* menu = GetCurrentMenuLevelObject();
    if (menu == nullptr)
        return;
    CallRecorder::Record("GameDataManager.LoadCurrentMenu " + menu->nodeName);
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_levelManager)
        master->m_levelManager->LoadMenuLevel(menu);
}
