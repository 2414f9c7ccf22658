// The level switch, step by step. Each step that hands work to the engine or to another routine waits
// for it; the rest wait one frame between steps, so that no frame carries more than one large piece.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "actors/CharController.h"
#include "audio/ZaltAudioManager.h"
#include "camera/BrimorMainCamera.h"
#include "camera/FollowCamera.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/util/CoroutineWait.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "storydata/LocationInstance.h"
#include "storydata/LocationModel.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneProject.h"
#include "timeline/IBakedAnimDataProvider.h"
#include "timeline/TimelineManager.h"
#include "tools/PlotloomClient.h"
#include "ui/hub/BrimorUI.h"

using CommonTools::Output;
using PlotloomData::SceneProject;
using namespace QuorvEngine;

namespace {

float Now() { return Time::realtimeSinceStartup(); }

// The late load runs referenced projects first; the order is noted for checks.
void NotePostLoadLate(const DataEditor::ProjectObject& project)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("PostLoadLate " + project.nodeName);
}

// The bundle of a location's scene: the scene asset's name without folder and ending, in lower case,
// as the scene's bundle is named ("Scenes/Locations/Quay.quorv" -> "quay.bytes").
std::string LocationBundleName(const PlotloomData::LocationInstance& location)
{
    if (location.location == nullptr || !location.location->m_sceneAsset)
        return {};
    const std::string& asset = location.location->m_sceneAsset->m_bundleGuidName;
    const size_t slash = asset.find_last_of("/\\");
    std::string name = asset.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = name.find('.'); dot != std::string::npos)
        name.resize(dot);
    return name.empty() ? std::string() : ToLowerInvariant(name) + ".bytes";
}

// Every location scene the level's scene projects name is loaded, its root switched off, before the
// late load adopts it; loading the scene builds its navigation mesh. A scene already open is kept.
Routine LoadLocationScenes(LoadLevel* level)
{
    const std::vector<SceneProject*> sceneProjects = level->m_sceneProjects;
    CAssetLoader* loader = CAssetLoader::Singleton();
    if (loader == nullptr)
        co_return;
    auto waiting = std::make_shared<int32_t>(0);
    auto handles = std::make_shared<std::vector<CLoadedAsset*>>();
    std::vector<std::string> requested;
    for (SceneProject* project : sceneProjects)
    {
        std::vector<PlotloomData::LocationInstance*> locations;
        project->GetChildrenOfTypeRecursively(locations);
        for (const PlotloomData::LocationInstance* location : locations)
        {
            const std::string bundle = LocationBundleName(*location);
            if (bundle.empty() || std::find(requested.begin(), requested.end(), bundle) != requested.end())
                continue;
            const std::string sceneName = bundle.substr(0, bundle.size() - 6);
            bool open = false;
            for (int32_t i = 0; i < SceneManager::sceneCount() && !open; ++i)
                if (Scene* scene = SceneManager::GetSceneAt(i))
                    open = scene->isLoaded() && EqualsIgnoreCase(scene->name(), sceneName);
            if (open)
                continue;
            requested.push_back(bundle);
            ++*waiting;
            loader->LoadAsset(
                bundle, [waiting, handles](CLoadedAsset* asset, const std::any&) {
                    --*waiting;
                    if (asset != nullptr)
                        handles->push_back(asset);
                    return false;
                },
                {}, true, false, true);
        }
    }
    while (*waiting > 0)
        co_await NextFrame{};
    // The scenes are in; each stays until its location unloads it with the level, and its bundle, which
    // holds the scene's own assets, is released after it.
    level->m_locationSceneAssets.insert(level->m_locationSceneAssets.end(), handles->begin(), handles->end());
}

// Clears the switch handle however the routine ends, unless the routine gave it up itself first (a
// loaded callback may already have started the next switch).
struct SwitchHandleGuard
{
    LevelManager* owner;
    bool released = false;
    ~SwitchHandleGuard()
    {
        if (!released)
            owner->m_switchLevelCoroutine = {};
    }
};

}  // namespace

Routine LevelManager::CR_SwitchToLevel(LoadLevel* level, bool startAfterLoad, std::function<void()> loadedCallback, bool keepLoadingUp)
{
    SwitchHandleGuard guard{this};
    const std::string name = level->Name();
    float loadTime = Now();
    // Real seconds since the last call, for the progress messages.
    auto elapsed = [&loadTime]() {
        const float now = Now();
        const float seconds = now - loadTime;
        loadTime = now;
        return seconds;
    };
    GameMaster* master = GameMaster::Instance();

    // 1. Silence, loading window.
    Output::Msg("CR_SwitchToLevel start: " + name);
    m_beforeLoadTime = Now();
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
    {
        audio->StopAllSounds(true);
        audio->unregisterListenerTransform();
    }
    PlotloomClient::ShowLoading();
    GraphManager::m_totalTraversalTime = 0.0f;
    co_await NextFrame{};

    // 2. Out with the menu level and the old level.
    UnloadMenuLevel();
    BrimorMainCamera::SetMain(nullptr);
    m_sceneObjectsForIteration.clear();
    UnloadCurrentLevel(false);
    if (SimpleBundleLoader* bundles = SimpleBundleLoader::Instance())
        bundles->Init();
    co_await Resources::UnloadUnusedAssets();

    // 3.
    m_currentlyLoadedLevel = level;
    co_await NextFrame{};

    // 4-5. Baked animation, the level's UI, the bundles.
    co_await TryLoadBakedAnim(level);
    if (master != nullptr)
        master->m_brimorUI->LoadLevelUI();
    Output::Msg("Starting bundle load");
    elapsed();
    InternalLevelLoad(level);

    // 6.
    while (level->m_currentLoadState != LoadLevel::eLoadState::kLoaded)
    {
        if (level->m_bundleLoadFailed)
        {
            Output::ErrorMsg("Error in LevelManager.CR_SwitchToLevel - the level bundle could not be loaded: " + name);
            guard.released = true;
            EndSwitchAtMenu();
            co_return;
        }
        co_await NextFrame{};
    }
    Output::Msg("Bundle loaded: {0}", elapsed());
    Output::Msg("Starting Instantiates");
    co_await CR_LevelLocInstantiate(level);

    // 7-9. The story data.
    co_await Resources::UnloadUnusedAssets();
    co_await NextFrame{};
    co_await CR_LevelInstantiate(level);
    co_await Resources::UnloadUnusedAssets();
    Output::Msg("After Instantiates: {0}", elapsed());
    Output::Msg("Unloading Bundles");

    // 10. The player character's bundle.
    while (WaitingForCharacterBundle())
    {
        if (CharacterBundleMissing())
        {
            Output::ErrorMsg("Error in LevelManager.CR_SwitchToLevel - the character bundle did not load: " + name);
            guard.released = true;
            EndSwitchAtMenu();
            co_return;
        }
        co_await NextFrame{};
    }

    // 11-12.
    EditableDataObjectFactory::m_currentLoadedAsset = nullptr;
    Output::Msg("After Bundle Unloads: {0}", elapsed());
    for (const std::string& sheet : level->m_localizationSheets)
        OmbrelLanguage::LoadLanguageSheet(sheet);

    // 13.
    if (level->m_sceneProjects.empty())
    {
        Output::ErrorMsg("Error in LevelManager.CR_SwitchToLevel - loaded project doesn't have a scene project.");
        guard.released = true;
        EndSwitchAtMenu();
        co_return;
    }

    // 14-15. Late load, references first, once the location scenes are in; baked animation.
    co_await LoadLocationScenes(level);
    Output::Msg("Before postloadlates");
    for (DataEditor::ProjectObject* referenced : std::vector<DataEditor::ProjectObject*>(level->m_referencedProjects))
    {
        NotePostLoadLate(*referenced);
        referenced->PostLoadLate();
    }
    const std::vector<SceneProject*> sceneProjects = level->m_sceneProjects;
    for (SceneProject* sceneProject : sceneProjects)
    {
        NotePostLoadLate(*sceneProject);
        sceneProject->PostLoadLate();
    }
    for (SceneProject* sceneProject : sceneProjects)
    {
        if (sceneProject->m_bakedAnimDataProvider && !sceneProject->m_bakedAnimDataProvider->Initialize(sceneProject))
        {
            sceneProject->m_bakedAnimDataProvider.reset();
            Output::ErrorMsg("Error in LevelManager.CR_LevelInstantiate - unable to initialize baked anim data");
        }
    }

    // 16.
    Output::Msg("After PostLoadLates: {0}", elapsed());
    m_afterPostLoadTime = Now();
    Output::GreenMsg("LOADING PROFILE {0}: Post Load and Post Load Late Duration: {1} seconds", name,
                     m_afterPostLoadTime - m_afterDeserializeTime);
    Output::GreenMsg("LOADING PROFILE {0}: TotalTime: {1} seconds", name, m_afterPostLoadTime - m_beforeLoadTime);
    Output::Msg("Before Scene Enter and Start");

    // 17. The last point at which the switch can be called off; whoever asked goes on from here.
    if (m_cancellingLoad)
    {
        m_cancellingLoad = false;
        co_return;
    }

    // 18-20. Into the scene, timelines primed by one story frame and paused.
    if (PlotloomClient* client = PlotloomClient::Instance())
    {
        client->camMgr.SetActiveCamera(nullptr);
        client->camMgr.ToggleCameraMode(FablewickCameraManager::eCameraMode::kScene, "", false);
    }
    ActivateSceneProjectForLevel();
    co_await NextFrame{};

    if (master != nullptr)
        master->m_graphManager->EnterSceneInPoint();
    TimelineManager::UpdateTimelines(TimelineGamePlayState::Play, -1.0f, false);
    if (Timeline* main = TimelineManager::GetTimeline())
        main->SetPreviousTime(main->CurrentTime() - PlotloomClient::FrameRateInv);
    TimelineManager::UpdateCurrentTimelinesForFrame();
    co_await NextFrame{};

    TimelineManager::UpdateTimelines(TimelineGamePlayState::Pause, -1.0f, false);
    co_await NextFrame{};

    // 21-23.
    co_await CR_SwitchActorsOn(level);

    // 24.
    AdoptLevelFollowCamera();
    co_await *CoroutineWait::Seconds(1.0f);

    // 25-26.
    if (startAfterLoad)
        StartPlayingLevel();
    Output::Msg("After Scene Enter and Start: {0}", elapsed());
    Output::Msg("CR_SwitchToLevel finished: " + name);
    co_await NextFrame{};

    if (!keepLoadingUp)
        PlotloomClient::HideLoading();
    guard.released = true;
    m_switchLevelCoroutine = {};
    m_cancellingLoad = false;
    Output::Msg("Before Loaded Callback");
    elapsed();
    if (loadedCallback)
        loadedCallback();
    Output::Msg("After Loaded Callback: {0}", elapsed());
}

Routine LevelManager::CR_SwitchActorsOn(LoadLevel* level)
{
    m_sceneObjectsForIteration.clear();
    for (SceneProject* sceneProject : level->m_sceneProjects)
        sceneProject->GetChildrenOfTypeRecursively<DataEditor::SceneObject>(m_sceneObjectsForIteration);
    m_actorsInitialActive.clear();
    m_controllersInitialActive.clear();

    // Held weakly: a frame passes between two actors.
    std::vector<DataEditor::Ptr<PlotloomData::ActorInstance>> actors;
    for (DataEditor::SceneObject* sceneObject : m_sceneObjectsForIteration)
        if (auto* actor = dynamic_cast<PlotloomData::ActorInstance*>(sceneObject))
            actors.emplace_back(actor);
    std::vector<DataEditor::Ptr<PlotloomData::ActorInstance>> counted;
    for (const DataEditor::Ptr<PlotloomData::ActorInstance>& candidate : actors)
    {
        PlotloomData::ActorInstance* actor = candidate.Get();
        CharController* controller = actor != nullptr ? actor->m_controller.get() : nullptr;
        if (controller == nullptr)
            continue;
        Entity* instance = actor->m_instance.get();
        counted.emplace_back(actor);
        m_actorsInitialActive.push_back(instance != nullptr && instance->activeSelf());
        m_controllersInitialActive.push_back(controller->enabled());
        if (instance != nullptr)
            instance->SetActive(true);
        controller->SetEnabled(true);
        co_await NextFrame{};
    }
    co_await NextFrame{};

    for (size_t i = 0; i < counted.size(); ++i)
    {
        PlotloomData::ActorInstance* actor = counted[i].Get();
        if (actor == nullptr)
            continue;
        if (Entity* instance = actor->m_instance.get())
            instance->SetActive(m_actorsInitialActive[i]);
        if (CharController* controller = actor->m_controller.get())
            controller->SetEnabled(m_controllersInitialActive[i]);
    }
}

void LevelManager::AdoptLevelFollowCamera() const
{
    GameMaster* master = GameMaster::Instance();
    Scene* active = SceneManager::GetActiveScene();
    if (master == nullptr || active == nullptr)
        return;
    // The default follow camera lives in the entry scene too; finding it is no reason to replace it.
    const FollowCamera* standard = master->defaultFollowCamera();
    for (Entity* root : active->GetRootGameObjects())
        for (FollowCamera* camera : root->GetComponentsInChildren<FollowCamera>(true))
            if (camera != standard)
            {
                master->OverrideFollowCam(camera);
                return;
            }
}
