#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/reflect/Value.h"
#include "foundation/data/Ptr.h"

class CLoadedAsset;
class LoadLevel;
class MenuLevel;

namespace BrimorData {
class MenuLevelObject;
}
namespace DataEditor {
class EditableDataObjectAsset;
class EditableDataObjectTreed;
class ProjectObject;
class SceneObject;
}  // namespace DataEditor
namespace PlotloomData {
class SceneProject;
}
namespace QuorvEngine {
class TextAsset;
}

// Moves the game from one level to another. A plain object owned by the game master.
//
// A switch is one routine on the game master (CR_SwitchToLevel): it unloads the menu level and the
// level in play, loads the new level's bundles and reads its story projects (in time slices), runs
// their late load, enters the story graph at the scene's in-point, primes the timelines by one story
// frame, gives every actor one frame of being switched on and, after a second, starts play. One
// switch runs at a time. The same object unloads the level in play, starts play and keeps the menu
// level, the 3D scene behind the main menu.
//
// Ownership: the level descriptors belong to the catalogue (or the screen that made them); the
// projects read for a level belong to the project manager's table once they are in; what was read
// but no project took (separately stored subtrees nobody asked for) belongs here until the level is
// unloaded.
class LevelManager
{
public:
    // The longest stretch of real time the reading of a level's story data runs before it waits a frame.
    static constexpr float c_maxIterTime = 0.3f;
    // How long scene choices are ignored after a level's bundles were released.
    static constexpr float c_exitLevelSeconds = 5.0f;

    using Separates = std::vector<std::unique_ptr<DataEditor::EditableDataObjectTreed>>;

    LevelManager();
    ~LevelManager();
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    // ---- switching, unloading and play ----

    // Starts a switch to the level unless one runs already (then it only logs). With startAfterLoad,
    // play starts once the level is in; with keepLoadingUp, the loading window stays open afterwards.
    void SwitchToLevel(LoadLevel* level, bool startAfterLoad = true, std::function<void()> loadedCallback = {},
                       bool keepLoadingUp = false);
    // Asks the running switch to stop before it enters the scene.
    void CancelCurrentLoadIfPossible();
    // True once for a pending cancellation request, which it clears.
    bool CheckIfLoadShouldCancel();
    bool LoadInProgress() const { return static_cast<bool>(m_switchLevelCoroutine); }
    // Unloads the level in play; with toMainMenu, also goes back to the main menu.
    void UnloadCurrentLevel(bool toMainMenu);
    // Gives a level's two bundles back to the asset loader.
    static void UnloadLoadLevel(LoadLevel* level);
    // Starts sounds, continuous play and the timelines from the current story node.
    void StartPlayingLevel();
    // Makes the scene project the player is in active: the one of the checkpoint's last node when
    // resuming in the first scene project, else the owner of the graph's entry.
    static void ActivateSceneProjectForLevel();

    LoadLevel* CurrentLoadedLevel() const { return m_currentlyLoadedLevel; }
    PlotloomData::SceneProject* GetFirstLoadedScene() const;
    PlotloomData::SceneProject* GetLastLoadedScene() const;
    // Empties the list and appends the current level's scene projects, in order.
    void GetLoadedSceneProjects(std::vector<PlotloomData::SceneProject*>* sceneProjects) const;
    std::vector<PlotloomData::SceneProject*> GetLoadedSceneProjects() const;
    // Nothing preloads levels: the slot stays empty.
    LoadLevel* PreloadLevel() const { return m_preloadedLevel; }
    void StartPreloadLevel(LoadLevel* /*level*/) {}
    // Loads the packaged exterior scene additively and switches its single root and cameras off.
    QuorvEngine::Routine LoadBuiltInScene();

    // ---- instantiation from bundles ----

    // Starts loading a level: its bundles when both exist, else its loose project, else nothing (the
    // level then counts as loaded, empty). Completion shows in the level's load state.
    void InternalLevelLoad(LoadLevel* level);
    // Queues the localisation bundle, then the level bundle, with the asset loader.
    void LoadLevelBundles(const std::string& levelBundle, const std::string& levelLocBundle,
                          std::shared_ptr<DataEditor::Ptr<DataEditor::ProjectObject>> po,
                          std::function<void(DataEditor::ProjectObject*, const QuorvEngine::Value&)> cb, LoadLevel* level,
                          bool isNonLocDLCPath, bool isLocDLCPath);
    // The asset loader's callbacks for the two bundles; both keep the bundle open.
    static bool LevelLocCallback(CLoadedAsset* asset, const std::any& param);
    static bool LevelBundleCallback(CLoadedAsset* asset, const std::any& param);
    // The loose-project path.
    void LoadProject(LoadLevel* level);
    static void StandaloneBundleLoaded(DataEditor::ProjectObject* po, const QuorvEngine::Value& param);
    // Routines the switch runs to their end.
    QuorvEngine::Routine CR_LevelLocInstantiate(LoadLevel* level);
    QuorvEngine::Routine CR_LevelInstantiate(LoadLevel* level);
    QuorvEngine::Routine TryLoadBakedAnim(LoadLevel* level);
    // Reads one sub-asset of the level bundle and files what it holds: scene projects, other projects,
    // and everything else as a separately stored subtree. Answers the object read, or none.
    DataEditor::EditableDataObjectTreed* AddToLevel(LoadLevel* level, Separates& separates, const QuorvEngine::TextAsset& edoTA,
                                                    bool isProtoBuf);
    // Gives a scene project its baked animation: from the downloaded baked-animation bundle when it
    // brought some, else from the level bundle.
    static void LoadBakedAnimation(LoadLevel* level, DataEditor::ProjectObject* edop, PlotloomData::SceneProject* sceneProject);

    // ---- the menu level ----

    // Nothing when the record is the current one; otherwise unloads the menu scene and loads the new
    // record's scene (none loads nothing).
    void LoadMenuLevel(BrimorData::MenuLevelObject* menuObject);
    void UnloadMenuLevel();
    MenuLevel* menuLevel() const { return m_menuLevel.get(); }
    // The menu scene's name, or the empty string without a menu level.
    std::string MenuScene() const;
    BrimorData::MenuLevelObject* currentMenuObject() const;

    // Counted down by the game master's frame step; while above 0 scene choices are ignored.
    float SecondsFromExitLevel = 0.0f;

    // Set while a switch runs.
    QuorvEngine::Coroutine m_switchLevelCoroutine;
    bool m_cancellingLoad = false;
    // The authored states of the actors switched on for a frame during a switch.
    std::vector<bool> m_actorsInitialActive;
    std::vector<bool> m_controllersInitialActive;
    std::vector<DataEditor::SceneObject*> m_sceneObjectsForIteration;
    // Load-profile stamps, real seconds since start.
    float m_beforeLoadTime = 0.0f;
    float m_startTime = 0.0f;
    float m_afterDeserializeTime = 0.0f;
    float m_afterPostLoadTime = 0.0f;
    float m_unloadDuration = 0.0f;

    std::shared_ptr<MenuLevel> m_menuLevel;
    DataEditor::Ptr<BrimorData::MenuLevelObject> m_currentMenuObject;

    // Set by the switch once the new level is in, cleared when it is unloaded.
    LoadLevel* m_currentlyLoadedLevel = nullptr;
    LoadLevel* m_preloadedLevel = nullptr;

private:
    QuorvEngine::Routine CR_SwitchToLevel(LoadLevel* level, bool startAfterLoad, std::function<void()> loadedCallback,
                                          bool keepLoadingUp);
    // The switch's actor pass: one frame of being active and enabled for every actor with a controller.
    QuorvEngine::Routine CR_SwitchActorsOn(LoadLevel* level);
    // Ends a switch that cannot go on: the level goes, the menu comes back and the loading window closes
    // (unless the menu level, still on its way, closes it when it is in).
    void EndSwitchAtMenu();
    void AdoptLevelFollowCamera() const;
    // What the switch asks of the catalogue: the user's scene statistic and the outfit before it
    // starts, the player character's bundle before the level is entered, the menu on the way back.
    void PrepareCatalogueForSwitch(LoadLevel* level) const;
    bool WaitingForCharacterBundle() const;
    // The character bundle was asked for and nothing more is on its way: it will never come.
    bool CharacterBundleMissing() const;
    void LoadCurrentMenu();
    // Projects read for the level go into the project manager's table; a node name that is taken there
    // already is kept apart under a name of its own, so that neither project is lost.
    void RegisterLoadedProject(DataEditor::ProjectObject* project);
    std::unique_ptr<DataEditor::ProjectObject> TakeOwned(DataEditor::ProjectObject* project);
    // The asset references recorded while the object was read, handed over once.
    std::vector<DataEditor::EditableDataObjectAsset*> TakeAssetsReadFor(const DataEditor::EditableDataObjectTreed* object);
    // Destroys what was read for the level and no project took.
    void DestroyLevelOwnedObjects();

    // Read for the current level and not (yet) held by a project or the project manager.
    std::vector<std::unique_ptr<DataEditor::EditableDataObjectTreed>> m_levelOwned;
    // The asset references resolved while each object of the level was read, so that every project
    // gets (and later releases) only the references of its own tree.
    std::unordered_map<const DataEditor::EditableDataObjectTreed*, std::vector<DataEditor::EditableDataObjectAsset*>> m_assetsReadFor;
};
