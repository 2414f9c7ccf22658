#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/assets/SimpleBundleObject.h"
#include "game/content/DLCManagerBase.h"

namespace QuorvEngine {
class AssetBundle;
}
namespace DataEditor {
class ProjectObject;
}
namespace PlotloomData {
class SceneProject;
}
namespace BrimorData {
class AchivemementObject;
class EpisodeObject;
class LevelObject;
class MenuLevelObject;
class OutfitObject;
class SongObject;
class VideoObject;
}  // namespace BrimorData

class GameStateModel;
class LoadLevel;

// The game's catalogue of episodes, levels, outfits, achievements, songs and videos, read at start-up
// from one scrambled data script. It keeps the current episode and scene, answers lookups for menus,
// level loading and analytics, reconciles the catalogue with the save once a save has loaded, and
// registers the content of newly installed packages against it.
//
// It also keeps the main character's outfit: the outfit record in use, the bundle that holds its
// character template, one stashed previous bundle so that swapping back needs no load, and the default
// animation set shared by characters.
//
// A plain object created by the game master and initialised at its start. Main thread only.
class GameDataManager
{
public:
    enum class eLoadedState : int32_t
    {
        kNotLoaded = 0,
        kAllDataLoaded = 2,
        kCriticalDataLoaded = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(eLoadedState)

    // The story variable that holds the outfit number.
    static constexpr std::string_view c_customizationVariable = "quenna_outfit";
    // The bundle of the default character animation set; its template has the same name.
    static constexpr std::string_view c_defaultAnimSetBundle = "defaultcharanimset.bytes";

    GameDataManager();
    ~GameDataManager();
    GameDataManager(const GameDataManager&) = delete;
    GameDataManager& operator=(const GameDataManager&) = delete;

    // ---- catalogue ----

    // Reads the catalogue and starts the default animation set. Called once by the game master.
    void Initialize();

    // The text of a data script: a ".et.bytes" file is unscrambled first. None (logged) when it cannot
    // be read.
    static std::optional<std::string> LoadDataFile(std::string_view path);
    // A data script read as a project and made ready (post-load, pointers resolved, late post-load).
    // None when there is no text or it is not a project.
    static std::unique_ptr<DataEditor::ProjectObject> LoadDataProject(std::string_view path, bool isDataProject);

    // True (and the state critical-data-loaded) once both the catalogue and save data are in.
    bool CheckLoadedStates();
    // Applies freshly loaded save data; remembered and replayed when the catalogue is not in yet.
    void SaveDataLoaded();
    // Hands the game-state model the graffiti variable names of every level as its ignore list;
    // remembered and replayed when the catalogue is not in yet.
    void InitIgnoreList();
    // Registers newly installed packages; false (keep offering them) until both the catalogue and
    // save data are in.
    bool OnDLCInstalled(const std::vector<DLCManagerBase::DLCPackageInfo*>& packages);

    const std::vector<BrimorData::EpisodeObject*>& episodes() const { return m_episodes; }
    const std::vector<BrimorData::OutfitObject*>& outfits() const { return m_outfits; }
    const std::vector<BrimorData::AchivemementObject*>& achievements() const { return m_achievements; }
    const std::vector<BrimorData::SongObject*>& songs() const { return m_songs; }
    // Every video of the catalogue, each node before its children (a new list).
    std::vector<BrimorData::VideoObject*> GetVideoData() const;
    // The catalogue tree, or none when it could not be read.
    PlotloomData::SceneProject* episodeData() const { return m_episodeData.get(); }

    bool AreEpisodesLoaded() const { return m_episodesLoaded; }
    bool gameDataLoaded() const { return m_gameDataLoaded; }
    eLoadedState loadedState() const { return m_loadedState; }
    bool waitingForEpisodeLoad() const { return m_waitingForEpisodeLoad; }
    bool waitingForGraffitiLoad() const { return m_waitingForGraffitiLoad; }
    // The lower-cased graffiti variable names of every level.
    const std::vector<std::string>& graffitiStrings() const { return m_graffitiStrings; }

    // The current episode's number, or -1 without a current episode.
    int32_t currentEpisodeNumber() const;

    // Lookups: none, -1 or the empty text when nothing matches.
    BrimorData::EpisodeObject* FindEpisodeByName(std::string_view epName) const;
    // The game-state model's current episode, else the first episode.
    BrimorData::EpisodeObject* FindEpisodeByName() const;
    std::string GetEpisodeKeyFromName(std::string_view epName) const;
    std::string GetSceneKeyFromEpisodeAndName(std::string_view epName, std::string_view sceneName) const;
    // The load descriptor of the current episode's level under the key (any letter case).
    LoadLevel* GetLevel(std::string_view nextLevelKey) const;
    // Makes the current episode's level under the key (any letter case) the current scene.
    void SetCurrentScene(std::string_view levelKey);
    // The level, in any episode, that owns this very descriptor.
    BrimorData::LevelObject* GetLevelObjectFromLoadLevel(const LoadLevel* loadLevel) const;
    // The current scene's node name lower-cased; without one, the level manager's first loaded scene
    // project's name lower-cased; none otherwise.
    std::optional<std::string> GetCurrentSceneName() const;

    // The menu scene for the save's current episode: its finished-episode menu once it is finished,
    // else its initial menu.
    BrimorData::MenuLevelObject* GetCurrentMenuLevelObject() const;
    // The level manager's current menu when there is one, else GetCurrentMenuLevelObject.
    BrimorData::MenuLevelObject* GetMenu() const;
    // Asks the level manager to load GetCurrentMenuLevelObject as the menu level.
    void LoadCurrentMenu();

    // Raised after save data has been applied.
    static QuorvEngine::Event<> OnSaveDataLoaded;

    BrimorData::EpisodeObject* currentEpisode = nullptr;
    BrimorData::LevelObject* currentScene = nullptr;
    // The level position the episode selection's debug play shortcut uses.
    int32_t levelIndex = 0;

    // ---- outfits and character bundles ----

    // The outfit the save selects (the first one when the save's number has none).
    BrimorData::OutfitObject* GetOutfit() const;
    BrimorData::OutfitObject* GetOutfitById(int32_t outfitId) const;
    // The outfit the story state allows when the wanted one is ruled out.
    BrimorData::OutfitObject* GetFallbackOutfit();
    bool HasOutfit(int32_t outfitId) const;
    std::string GetOutfitItemName(int32_t outfitId) const;
    // The current outfit's number, or the smallest 32-bit integer without one.
    int32_t GetCurrentOutfitID() const;

    // Names the current character bundle record after the current outfit.
    void SetCurrCharOutfitBundleName();
    // Puts on the outfit with this number; a swap back to the stashed outfit needs no load.
    void SwapOutfits(int32_t newOutfitId, bool immediate);
    // Makes sure the outfit the save names is worn. Called before every level switch.
    void EnsureCorrectOutfit();
    // Closes the stashed bundle. Called when the actor has finished a character swap.
    void UnloadOldAssetBundle();
    // Bundle loader callbacks.
    bool CharacterBundleLoaded(QuorvEngine::AssetBundle* bundle, const std::any& cbParam);
    bool DefAnimSetLoaded(QuorvEngine::AssetBundle* bundle, const std::any& cbParam);
    // Takes the character template out of the current bundle.
    void CharLoad();

    // True while a character bundle asked for has not been answered yet (a bundle that cannot be
    // found is answered with none, so this does not stay true for a missing bundle).
    bool IsWaitingForCharacterBundle() const;

    // The default animation set, the current outfit's bundle and the stashed previous one; each is
    // none until first made.
    std::unique_ptr<SimpleBundleObject> defaultAnimSet;
    std::unique_ptr<SimpleBundleObject> currentCharacterAsset;
    std::unique_ptr<SimpleBundleObject> stashedCharacterAsset;
    BrimorData::OutfitObject* currentOutfitObject = nullptr;

private:
    // The game state's current model and the content-package registry, when the game master has them.
    static GameStateModel* CurrentModel();
    static DLCManagerBase* ContentPackages();
    // Closes the record's bundle, with every object taken from it, when it is open.
    static void CloseBundle(SimpleBundleObject* record);

    BrimorData::LevelObject* FindCurrentEpisodeLevel(std::string_view levelKey) const;
    void LoadDefaultAnimSet();
    // Step of SaveDataLoaded: the outfit the save names is put on.
    void ChooseOutfitAfterSaveData();
    // A package outfit whose package is not installed while packages are in use.
    static bool IsMissingPackageOutfit(const BrimorData::OutfitObject& outfit);
    // Whether the stashed bundle is the outfit's (the record's file name against its bundle name).
    bool StashMatches(const BrimorData::OutfitObject& outfit) const;
    // The stashed bundle becomes the current one, for the outfit, without a load.
    void BringBackStash(BrimorData::OutfitObject* outfit);
    // With a stashed bundle open: brought back when it is the outfit's (true), otherwise closed.
    bool ReuseOrCloseStash(BrimorData::OutfitObject* outfit);
    // A new current record named after the current outfit, and its bundle asked for.
    void LoadCharacterBundle();
    // Makes the record current; an answer still due for the record it replaces is refused on arrival.
    void ReplaceCurrentRecord(std::unique_ptr<SimpleBundleObject> record);
    using BundleHandler = bool (GameDataManager::*)(QuorvEngine::AssetBundle* bundle, const std::any& cbParam);
    // A bundle loader callback that hands the answer to handler while this catalogue lives.
    std::function<bool(QuorvEngine::AssetBundle*, const std::any&)> WhileAlive(BundleHandler handler);

    // Shared with the bundle loader's callbacks, so that an answer arriving after this catalogue is
    // gone is recognised.
    std::shared_ptr<bool> m_alive;
    // The number of the character bundle request whose answer the current record waits for.
    uint32_t m_charRequest = 0;
    bool m_charRequestPending = false;

    std::unique_ptr<PlotloomData::SceneProject> m_episodeData;
    std::vector<BrimorData::EpisodeObject*> m_episodes;
    std::vector<BrimorData::OutfitObject*> m_outfits;
    std::vector<BrimorData::AchivemementObject*> m_achievements;
    std::vector<BrimorData::SongObject*> m_songs;
    std::vector<std::string> m_graffitiStrings;

    eLoadedState m_loadedState = eLoadedState::kNotLoaded;
    bool m_episodesLoaded = false;
    bool m_gameDataLoaded = false;
    bool m_waitingForEpisodeLoad = false;
    bool m_waitingForGraffitiLoad = false;
    bool m_charLoadImmediate = true;
};
