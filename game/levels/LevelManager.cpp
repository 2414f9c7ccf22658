/*
 * Switches the game between levels and the main menu, with the switch itself running as a
 * coroutine on the game master. SwitchToLevel starts it unless a load is in progress, and a cancel
 * is only a flag that is raised here and consumed through CheckIfLoadShouldCancel.
 * UnloadCurrentLevel takes the current level down in a fixed order (projects, language sheets,
 * asset handles, then the objects owned here) and can bring the menu up afterwards. The scene
 * queries read m_currentlyLoadedLevel, so they come back empty once that unload has run.
 */
#include "game/levels/LevelManager.h"

#include <exception>
#include <utility>

#include "audio/ZaltAudioManager.h"
#include "camera/BrimorMainCamera.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/CAssetManager.h"
#include "game/levels/LoadLevel.h"
#include "game/levels/MenuLevel.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/AnalyticFunctions.h"
#include "story/EditableDataGraph.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "story/TagManager.h"
#include "storydata/SceneProject.h"
#include "timeline/TimelineManager.h"
#include "tools/CorvetUtils.h"
#include "tools/PlotloomClient.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

using CommonTools::Output;
using PlotloomData::SceneProject;
using namespace QuorvEngine;

LevelManager::LevelManager() { CallRecorder::Record("new LevelManager"); }

// The menu level and the objects read for a level are destroyed with the manager.
LevelManager::~LevelManager() = default;

// ------------------------------------------------------------------------------------ switching

void LevelManager::SwitchToLevel(LoadLevel* level, bool startAfterLoad, std::function<void()> loadedCallback, bool keepLoadingUp)
{
    if (level == nullptr)
    {
        Output::ErrorMsg("Error in LevelManager.SwitchToLevel - no level to switch to");
        return;
    }
    // Written before the check for a running load, so this line in the log does not prove that a
    // switch began: a request made during a load returns silently and its loadedCallback is
    // dropped uncalled.
    Output::Msg("Switch to Level: " + level->Name());
    if (LoadInProgress())
        return;
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
    {
        Output::ErrorMsg("Error in LevelManager.SwitchToLevel - no game master to run the switch to " + level->Name());
        return;
    }
    PrepareCatalogueForSwitch(level);
    // The handle is kept only if the routine still runs once StartCoroutine returns. One that has
    // ended by then must not leave its finished handle in m_switchLevelCoroutine.
    const Coroutine started = master->StartCoroutine(CR_SwitchToLevel(level, startAfterLoad, std::move(loadedCallback), keepLoadingUp));
    if (master->IsCoroutineRunning(started))
        m_switchLevelCoroutine = started;
}

// Stops nothing by itself: the load goes on until its code asks CheckIfLoadShouldCancel. With no
// load in progress the call is ignored, so it cannot cancel a switch that starts later.
void LevelManager::CancelCurrentLoadIfPossible()
{
    if (LoadInProgress())
        m_cancellingLoad = true;
}

// Asking consumes the request: after one cancel the first call returns true and the next returns
// false. The caller must act on the true answer, as it is not given again.
bool LevelManager::CheckIfLoadShouldCancel()
{
    if (!m_cancellingLoad)
        return false;
    m_cancellingLoad = false;
    return true;
}

void LevelManager::EndSwitchAtMenu()
{
    m_switchLevelCoroutine = {};
    // A cancel that nobody consumed ends with this switch; left standing, it would hit the next
    // one.
    m_cancellingLoad = false;
    UnloadCurrentLevel(true);
    // A menu scene on its way closes the loading window itself once it is in; otherwise nothing else
    // will, and the player would be left in front of it.
    const bool menuOnItsWay = m_menuLevel != nullptr && !m_menuLevel->IsLoaded() && !m_menuLevel->loadFinished();
    if (!menuOnItsWay)
        PlotloomClient::HideLoading();
}

// ------------------------------------------------------------------------------------ unloading

void LevelManager::UnloadCurrentLevel(bool toMainMenu)
{
    Output::Msg(std::string("Unload: ") + (toMainMenu ? "True" : "False"));
    // Holds the start time, not a duration, until the closing log line subtracts it: a start at
    // 12.0 and an end at 12.4 log 0.4.
    m_unloadDuration = Time::realtimeSinceStartup();
    GameMaster* master = GameMaster::Instance();
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio != nullptr)
        audio->StopAllSounds(false);

    // With no current level this block is skipped, but the menu part and the final sweep still
    // run, so the call also serves to reach the menu when nothing is loaded.
    if (LoadLevel* level = m_currentlyLoadedLevel)
    {
        BrimorMainCamera::SetMain(nullptr);
        if (master != nullptr)
            master->OnSceneUnloaded();

        // Each project is unloaded on its own: one that fails must not keep the others (or its own
        // objects) in memory and in the registry. The referenced projects go the same way, so that the
        // assets read for them are given back too; one a scene project took along is gone already.
        std::vector<DataEditor::Ptr<DataEditor::ProjectObject>> levelProjects;
        // All projects are gathered before the first is unloaded, because unloading one may
        // destroy another on the list. The pointer then yields null and the entry is skipped,
        // where a raw pointer would dangle.
        for (SceneProject* sceneProject : level->m_sceneProjects)
            levelProjects.emplace_back(sceneProject);
        for (DataEditor::ProjectObject* referenced : level->m_referencedProjects)
            levelProjects.emplace_back(referenced);
        for (const DataEditor::Ptr<DataEditor::ProjectObject>& alive : levelProjects)
        {
            DataEditor::ProjectObject* project = alive.Get();
            if (project == nullptr)
                continue;
            try
            {
                CAssetManager::UnloadProject(project);
            }
            catch (const std::exception& failure)
            {
                Debug::LogError(std::string("Exception during UnloadCurrentLevel: ") + failure.what());
                Output::ErrorMsg(std::string("Exception during UnloadCurrentLevel: ") + failure.what());
                // Asked for again, since the unload may have destroyed the project before it
                // threw; only a survivor is taken out of the registry here.
                if (DataEditor::ProjectObject* left = alive.Get())
                    DataEditor::EditableDataObjectManager::UnregisterProject(left);
            }
        }
        for (const std::string& sheet : level->m_localizationSheets)
            OmbrelLanguage::UnloadLanguageSheet(sheet);
        // The sheets above and the handles here are read from the level, so both come before
        // level->Clear().
        UnloadLoadLevel(level);
        level->Clear();
        m_currentlyLoadedLevel = nullptr;
        // The level's scene objects are gone with it.
        m_sceneObjectsForIteration.clear();
        CAssetManager& projects = CAssetManager::Singleton();
        projects.ClearAssetList();
        projects.ClearLoadedProjects();
        DestroyLevelOwnedObjects();
    }

    if (toMainMenu)
    {
        if (audio != nullptr)
            audio->unregisterListenerTransform();
        if (master != nullptr)
        {
            master->m_gameModeManager->SetMode(eGameMode::kMainMenu);
            master->m_tagManager->ClearTags();
        }
        PlotloomClient::ClearSelection();
        if (m_menuLevel)
            m_menuLevel->Show(true);
        else
        {
            // Opened before the menu load is requested, so that the player has something in front
            // of them until the menu scene is in.
            if (CWindowManager* windows = CWindowManager::WindowManager())
                windows->OpenWindow("LoadingWindow", false);
            LoadCurrentMenu();
        }
        // Asked for in both cases, whether the menu level was just shown again or its load has
        // only been requested.
        if (master != nullptr)
            master->m_brimorUI->LoadMainMenuUI();
    }

    // Comes last, when the level's handles, projects and owned objects have been let go; run
    // earlier, it would find them still in use.
    Resources::UnloadUnusedAssets();
    GC::Collect();
    Output::Msg("Unload finished: {0}", Time::realtimeSinceStartup() - m_unloadDuration);
}

// Works on the level it is given, which need not be the current one. A null level returns at once
// and leaves the exit timer alone.
void LevelManager::UnloadLoadLevel(LoadLevel* level)
{
    if (level == nullptr)
        return;
    // Forgotten as soon as given back, so that a second release cannot give a handle back twice.
    CAssetLoader* loader = CAssetLoader::Singleton();
    if (CLoadedAsset* loc = std::exchange(level->m_levelLocAsset, nullptr); loc != nullptr && loader != nullptr)
        loader->Unload(loc);
    if (CLoadedAsset* bundle = std::exchange(level->m_levelAsset, nullptr); bundle != nullptr && loader != nullptr)
        loader->Unload(bundle);
    // The loop walks the old list, held by a temporary that lives until the loop ends. The level's
    // own list is already empty, so nothing done during Unload can disturb the walk.
    for (CLoadedAsset* scene : std::exchange(level->m_locationSceneAssets, {}))
        if (loader != nullptr)
            loader->Unload(scene);
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_levelManager)
        master->m_levelManager->SecondsFromExitLevel = c_exitLevelSeconds;
}

void LevelManager::DestroyLevelOwnedObjects()
{
    std::vector<std::unique_ptr<DataEditor::EditableDataObjectTreed>> leaving;
    // Swapped into a local first, so that m_levelOwned is already empty while the destructors run
    // and code they reach cannot touch a list that is being cleared.
    leaving.swap(m_levelOwned);
    // Destruction takes each object out of the registry and drops its queued fix-ups.
    leaving.clear();
    m_assetsReadFor.clear();
}

// ------------------------------------------------------------------------------------ play

void LevelManager::StartPlayingLevel()
{
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->startAllSounds();
    GameMaster* master = GameMaster::Instance();
    GraphManager* graph = master != nullptr ? master->m_graphManager.get() : nullptr;
    if (graph != nullptr)
        graph->m_continuousPlayMode = true;

    Timeline* main = TimelineManager::GetTimeline();
    // The main timeline's current time is the fallback; when the current graph node carries a
    // Sequence, its sequenceStartTime wins. With a start of 10 s and a story frame of, say, 0.04
    // s, the previous time is set to 9.96 s.
    float startTime = main != nullptr ? main->CurrentTime() : 0.0f;
    if (graph != nullptr && graph->m_internalCurrentGraphNode != nullptr)
        if (const auto* sequence = dynamic_cast<const PlotloomData::Sequence*>(graph->m_internalCurrentGraphNode->modeObject))
            startTime = sequence->sequenceStartTime;
    // One story frame earlier, so that markers right at the start fire on the next tick.
    if (main != nullptr)
        main->SetPreviousTime(startTime - PlotloomClient::FrameRateInv);
    // Has to follow SetPreviousTime, or this first update in the Play state would work from the
    // old previous time.
    TimelineManager::UpdateTimelines(TimelineGamePlayState::Play, -1.0f, false);
    AnalyticFunctions::LogPlayerEnteredGameWorld();
}

void LevelManager::ActivateSceneProjectForLevel()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_levelManager)
        return;
    SceneProject* first = master->m_levelManager->GetFirstLoadedScene();
    DataEditor::Graph::EditableDataGraph* graph = first != nullptr ? first->SceneGraph() : nullptr;
    // Stays null when the graph has no entry or the entry's owner is not a SceneProject; the
    // checkpoint is then not looked at either, and no project is activated.
    SceneProject* entryOwner = nullptr;
    if (graph != nullptr && graph->graphEntry != nullptr)
        entryOwner = dynamic_cast<SceneProject*>(graph->graphEntry->m_owningProject);

    SceneProject* checkpointOwner = nullptr;
    GameStateModel* model = master->m_gameStateManager ? master->m_gameStateManager->m_currentModel.get() : nullptr;
    // The checkpoint counts only if the first scene owns its own graph entry and collectable mode
    // is off. With A and B loaded, the entry in A and the traversal ending in B, B is activated;
    // in collectable mode it is A.
    if (entryOwner != nullptr && entryOwner == first && model != nullptr && !master->m_gameModeManager->collectableMode)
        if (DataEditor::Graph::EditableDataObjectGraphed* last = model->GetTraversalFinalNode())
            if (last->containingGraph != nullptr)
                checkpointOwner = dynamic_cast<SceneProject*>(last->containingGraph->m_owningProject);

    if (SceneProject* active = checkpointOwner != nullptr ? checkpointOwner : entryOwner)
        active->SetActiveProject(nullptr);
}

// ------------------------------------------------------------------------------------ queries

SceneProject* LevelManager::GetFirstLoadedScene() const
{
    if (m_currentlyLoadedLevel == nullptr || m_currentlyLoadedLevel->m_sceneProjects.empty())
        return nullptr;
    return m_currentlyLoadedLevel->m_sceneProjects.front();
}

SceneProject* LevelManager::GetLastLoadedScene() const
{
    // With a single scene project loaded this is the same one GetFirstLoadedScene returns.
    if (m_currentlyLoadedLevel == nullptr || m_currentlyLoadedLevel->m_sceneProjects.empty())
        return nullptr;
    return m_currentlyLoadedLevel->m_sceneProjects.back();
}

void LevelManager::GetLoadedSceneProjects(std::vector<SceneProject*>* sceneProjects) const
{
    if (sceneProjects == nullptr)
        return;
    // Emptied before the level is looked at, so old entries never survive and no level means an
    // empty list. The pointers are borrowed and must not be used after UnloadCurrentLevel.
    sceneProjects->clear();
    if (m_currentlyLoadedLevel != nullptr)
        sceneProjects->insert(sceneProjects->end(), m_currentlyLoadedLevel->m_sceneProjects.begin(),
                              m_currentlyLoadedLevel->m_sceneProjects.end());
}

std::vector<SceneProject*> LevelManager::GetLoadedSceneProjects() const
{
    std::vector<SceneProject*> sceneProjects;
    GetLoadedSceneProjects(&sceneProjects);
    return sceneProjects;
}

Routine LevelManager::LoadBuiltInScene()
{
    static constexpr const char* c_builtInScene = "E1_S04A_GreyholtExt";
    CorvetUtils::PrintMemoryUsage();
    // Additive, so the scenes already in stay loaded. The lookup by name has to wait until this
    // load is done.
    co_await SceneManager::LoadSceneAsync(c_builtInScene, LoadSceneMode::kAdditive);
    Scene* scene = SceneManager::GetSceneByName(c_builtInScene);
    // The steps below switch off one root and take everything to hang under it. With no root or
    // several, the routine ends and leaves the scene as it was loaded.
    if (scene == nullptr || scene->rootCount() != 1)
        co_return;
    Entity* root = scene->GetRootGameObjects().front();
    // Each camera's entity is switched off on its own as well as the root, so that activating the
    // root later does not bring the cameras back with it.
    for (Camera* camera : root->GetComponentsInChildren<Camera>(true))
        camera->entity()->SetActive(false);
    root->SetActive(false);
}
