// Restart from the last checkpoint inside the loaded level. The level stays; the game state, the
// scene's activators, the outfit and the story graph's position are put back, behind the loading
// window.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "actors/CharController.h"
#include "actors/HighlightManager.h"
#include "audio/ZaltAudioEmitterRoom.h"
#include "audio/ZaltAudioManager.h"
#include "camera/FollowCamera.h"
#include "effects/GameObjActivator.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Time.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/util/CoroutineWait.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/ForceFeedback.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/BacktalkManager.h"
#include "screens/CustomizationWindow.h"
#include "screens/FreeRoamWindow.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/FreeroamObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "story/ModeHeaderObject.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneProject.h"
#include "timeline/TimelineManager.h"
#include "tools/PlotloomClient.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"

using CommonTools::Output;
using PlotloomData::SceneProject;
using namespace QuorvEngine;

namespace {


// The character bundle of the outfit worn: loaded, still on its way, or not coming at all.
enum class eCharacterBundle
{
    kReady,
    kOnItsWay,
    kMissing,
};

eCharacterBundle CharacterBundleState(const GameDataManager* catalogue)
{
    // Without a bundle record no outfit is worn, and there is nothing to wait for.
    if (catalogue == nullptr || !catalogue->currentCharacterAsset || catalogue->currentCharacterAsset->assetBundle)
        return eCharacterBundle::kReady;
    // Asked for and answered without a bundle (or never asked for): it will not come.
    return catalogue->IsWaitingForCharacterBundle() ? eCharacterBundle::kOnItsWay : eCharacterBundle::kMissing;
}

}  // namespace

// ----------------------------------------------------------------------------------------- restart

void GameMaster::Restart()
{
    CallRecorder::Record("GameMaster.Restart");
    Time::SetTimeScale(1.0f);
    m_RestartingFromCheckpoint = true;
    PlotloomClient::ShowLoading();
    if (CharController* controller = mainCharacter())
        controller->SetAttachObjActive(false);

    GameStateModel* model = m_gameStateManager ? m_gameStateManager->m_currentModel.get() : nullptr;
    if (model != nullptr)
        model->ResetBoundaryAnalytics();

    if (m_gameStateManager)
    {
        if (m_gameModeManager && m_gameModeManager->collectableMode)
        {
            // A replayed scene keeps its own checkpoint under the scene's name.
            std::optional<std::string> scene = m_gameDataManager ? m_gameDataManager->GetCurrentSceneName() : std::nullopt;
            const std::string identifier = QuorvEngine::ToUpperInvariant(scene.value_or(std::string()));
            if (m_gameStateManager->CurrentModelHasCheckpoint(identifier))
                m_gameStateManager->LoadSceneCheckpoint(identifier);
            else
                Output::WarningMsg(
                    "Reload Last Checkpoint: No saved checkpoint exists for this collectable mode scene, data cannot be properly restored.");
        }
        else
            m_gameStateManager->LoadLastCheckpoint(false);
    }

    if (CWindowManager* windows = CWindowManager::WindowManager())
        if (FreeRoamWindow* freeRoam = windows->GetWindow<FreeRoamWindow>(FreeRoamWindow::c_windowName))
            freeRoam->ClearGraffitiNotification();
    PlotloomData::ModeHeaderObject::HandleAmbientForLevelReload();
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->StopAllSounds(true);
    if (model != nullptr && m_gameDataManager)
        m_gameDataManager->SwapOutfits(model->GetVal(GameDataManager::c_customizationVariable), true);

    if (IsCoroutineRunning(m_RestartWaitCoroutine))
    {
        AbandonWaitingRestart();
        Output::WarningMsg("GameMaster.Restart: The restart process was somehow restarted while waiting for another restart");
        HandleRestart();
        PlotloomClient::HideLoading();
        return;
    }
    const Coroutine started = StartCoroutine(CR_RestartWaiter());
    if (IsCoroutineRunning(started))
    {
        m_RestartWaitCoroutine = started;
        return;
    }
    // No routine can run here (the game master is inactive): finish now rather than leave the
    // loading window up for good.
    HandleRestart();
    PlotloomClient::HideLoading();
}

SceneProject* GameMaster::RestartActivatorProject() const
{
    if (!m_gameDataManager)
        return nullptr;
    const std::optional<std::string> scene = m_gameDataManager->GetCurrentSceneName();
    const LoadLevel* level = scene ? m_gameDataManager->GetLevel(*scene) : nullptr;
    if (level == nullptr)
        return nullptr;
    // Only the scene project the player is in; in collector mode the first one, whichever is active.
    const bool collector = m_gameModeManager && m_gameModeManager->collectableMode;
    for (SceneProject* project : level->m_sceneProjects)
        if (project != nullptr && project->m_sceneObjTempList && (collector || project->Enabled()))
            return project;
    return nullptr;
}

Routine GameMaster::CR_RestartWaiter()
{
    // 1. The activators of the scene project in play.
    m_cachedActivators.clear();
    if (SceneProject* project = RestartActivatorProject())
    {
        std::vector<GameObjActivator*> found;
        for (DataEditor::SceneObject* sceneObject : *project->m_sceneObjTempList)
        {
            Entity* instance = sceneObject != nullptr ? sceneObject->m_instance.get() : nullptr;
            if (instance == nullptr)
                continue;
            found.clear();
            instance->GetComponents(found);
            for (GameObjActivator* activator : found)
                m_cachedActivators.emplace_back(activator);
        }
    }
    m_cachedObjectStates.clear();
    co_await m_waitForEndOfFrame;

    // 2. Every activator's entity on, and its flag set, so that each applies itself on the next step.
    //    What is put back later is the entity's own flag, exactly as found.
    for (const Ref<GameObjActivator>& activator : m_cachedActivators)
    {
        GameObjActivator* alive = activator.get();
        m_cachedObjectStates.push_back(alive != nullptr && alive->entity()->activeSelf());
        if (alive != nullptr)
        {
            alive->entity()->SetActive(true);
            alive->m_activated = true;
        }
    }
    m_activatorsForced = true;
    co_await m_waitForEndOfFrame;

    // 3.
    for (const Ref<GameObjActivator>& activator : m_cachedActivators)
        if (GameObjActivator* alive = activator.get())
            alive->m_activated = false;
    co_await m_waitForEndOfFrame;

    // 4.
    RestoreCachedActivators();
    co_await NextFrame{};

    // 5.
    co_await NextFrame{};

    // 6. The outfit's character bundle, for a bounded time: a bundle that never comes must not keep
    //    the player behind the loading window.
    const double giveUpAt = Time::timeAsDouble() + c_characterBundleWaitSeconds;
    for (;;)
    {
        const eCharacterBundle bundle = CharacterBundleState(m_gameDataManager.get());
        if (bundle == eCharacterBundle::kReady)
            break;
        if (bundle == eCharacterBundle::kMissing)
        {
            Output::ErrorMsg("Error in GameMaster.CR_RestartWaiter - the character bundle did not load; the restart goes on without it");
            break;
        }
        if (Time::timeAsDouble() >= giveUpAt)
        {
            Output::ErrorMsg("Error in GameMaster.CR_RestartWaiter - the character bundle did not load within {0} seconds; the restart goes on without it",
                             c_characterBundleWaitSeconds);
            break;
        }
        co_await NextFrame{};
    }

    // 7. The outfit variable written again, loudly, so that the main actor puts the outfit on.
    m_RestartingFromCheckpoint = false;
    if (GameStateModel* model = m_gameStateManager ? m_gameStateManager->m_currentModel.get() : nullptr)
        model->SetValue(GameDataManager::c_customizationVariable, model->GetVal(GameDataManager::c_customizationVariable), false);
    co_await NextFrame{};

    // 8.
    co_await *CoroutineWait::Seconds(c_restartSettleSeconds);

    // 9.
    HandleRestart();
    co_await NextFrame{};

    // 10. Pause causes raised since the reset belong to whoever raised them: the close leaves them.
    const bool disallowed = LoadingWindow::s_disallowPausing;
    LoadingWindow::s_disallowPausing = true;
    PlotloomClient::HideLoading();
    LoadingWindow::s_disallowPausing = disallowed;
    m_RestartWaitCoroutine = {};
}

void GameMaster::RestoreCachedActivators()
{
    if (!m_activatorsForced)
        return;
    m_activatorsForced = false;
    // Last first: when two activators share an entity, the first one found recorded its authored state.
    for (size_t i = m_cachedActivators.size(); i-- > 0;)
    {
        GameObjActivator* alive = m_cachedActivators[i].get();
        if (alive == nullptr || i >= m_cachedObjectStates.size())
            continue;
        alive->m_activated = false;
        alive->entity()->SetActive(m_cachedObjectStates[i]);
    }
}

void GameMaster::AbandonWaitingRestart()
{
    StopCoroutine(m_RestartWaitCoroutine);
    m_RestartWaitCoroutine = {};
    RestoreCachedActivators();
}

void GameMaster::HandleRestart()
{
    CallRecorder::Record("GameMaster.HandleRestart");
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->startAllSounds();

    m_cachedSceneProjects.clear();
    if (m_levelManager)
        m_levelManager->GetLoadedSceneProjects(&m_cachedSceneProjects);
    std::vector<PlotloomData::ActorInstance*> actors;
    for (SceneProject* project : m_cachedSceneProjects)
        if (project != nullptr)
            project->GetChildrenOfTypeRecursively(actors);
    for (PlotloomData::ActorInstance* actor : actors)
        actor->ResetAnimTransform();

    if (HighlightManager* highlights = HighlightManager::Instance())
        highlights->DeselectAll();
    BrimorRuntimeLevelBasedOperationsManager::LoadLastCheckpoint();
    if (m_gameModeManager)
        m_gameModeManager->SetExecuteModeHeader(true);
    if (FollowCamera* follow = followCamera())
        follow->UnlockCamera();
    ZaltAudioEmitterRoom::s_playingRooms.clear();

    if (m_backtalkManager)
        m_backtalkManager->ResetBacktalk();
    if (m_brimorUI)
        m_brimorUI->ResetBTTutorial();
    CustomizationWindow::ResetCustomization();
    if (m_brimorUI)
        m_brimorUI->ResetWindowsForSceneCheckpoint();
    TimelineManager::EndAllNonMainTimelines(true, true);

    if (m_graphManager)
        m_graphManager->m_continuousPlayMode = true;
    PauseGame(false, ePauseCause::kNone, false);

    m_restartingToSceneInPoint = true;
    if (m_graphManager)
    {
        m_graphManager->m_internalNextNode = nullptr;
        m_graphManager->EnterSceneInPoint();
    }
    if (m_gameModeManager)
        m_gameModeManager->isDebug = false;
    m_restartingToSceneInPoint = false;

    std::vector<PlotloomData::FreeroamObject*> freeroams;
    for (SceneProject* project : m_cachedSceneProjects)
        if (project != nullptr)
            project->GetChildrenOfTypeRecursively(freeroams);
    for (PlotloomData::FreeroamObject* freeroam : freeroams)
        freeroam->ResetValuesForCheckpoint();

    if (m_rumbleManager)
        m_rumbleManager->ClearAllRumbles(0.0f);
    if (m_graphManager)
        m_graphManager->Update();
    TimelineManager::UpdateCurrentTimelinesForFrame();
    m_RestartingFromCheckpoint = false;
}
