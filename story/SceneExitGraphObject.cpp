/*
 * Decides where the story goes when a scene project ends. GetNext leads to the entry of the next
 * loaded project or to whatever the base class gives. When there is neither, OnEnter leaves the
 * level: back to the menu in collectable mode, to the end of the episode, to the next level, or to
 * the menu when no next level is known. A next level that is not installed gets a checkpoint under
 * its own key before the menu opens. PreLoad is called earlier, from the scene entry, and shares
 * the cached level lookup with OnEnter.
 */
#include "story/SceneExitGraphObject.h"

#include <algorithm>
#include <memory>

#include "camera/CameraInstance.h"
#include "engine/core/InvariantText.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/MainMenuWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/content/MobileContentManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/AnalyticFunctions.h"
#include "online/BrimorOmbrelytics.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/SvcOp.h"
#include "save/AchievementManager.h"
#include "save/OmbrelUserManager.h"
#include "story/EditableDataGraph.h"
#include "story/GameStateManager.h"
#include "story/SceneProjectOfNode.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "storydata/SceneProject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/hub/UIBundleManager.h"
#include "ui/windows/CWindowManager.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(SceneExitGraphObject, "PlotloomData.GraphObjects.SceneExitGraphObject", DataEditor::Graph::EditableDataObjectGraphed)
{
    type.Field("NextLevelKey", &SceneExitGraphObject::NextLevelKey);
    type.Field("EndOfEpisode", &SceneExitGraphObject::EndOfEpisode);
}

namespace {

constexpr std::string_view c_endOfEpisodeWindow = "EndOfEpisodeWindow";
// Added to the stored progress at each level switch, so twenty switches from 0 come to about 1.
constexpr float c_progressPerLevel = 0.05f;

const QuorvEngine::Color c_black{0.0f, 0.0f, 0.0f, 1.0f};

// Without a game mode manager the answer is no.
bool InCollectableMode(const GameMaster& master) { return master.m_gameModeManager && master.m_gameModeManager->collectableMode; }

void FadeToBlack(GameMaster& master)
{
    if (master.m_brimorUI)
        master.m_brimorUI->UpdateFade(1.0f, c_black);
}

// The episode id and the scene of a level key such as "E1_S02_A": the first two characters upper-cased
// (fewer when the key is shorter), and what follows the first "_" lower-cased (the whole key without one).
std::pair<std::string, std::string> EpisodeAndScene(std::string_view key)
{
    std::string episode = QuorvEngine::ToUpperInvariant(key.substr(0, std::min<size_t>(2, key.size())));
    // Only the first underscore splits the key: "e1_S02_A" gives "E1" and "s02_a", while "X" gives
    // "X" and "x".
    const size_t underscore = key.find('_');
    std::string scene = QuorvEngine::ToLowerInvariant(underscore != std::string_view::npos ? key.substr(underscore + 1) : key);
    return {std::move(episode), std::move(scene)};
}

}  // namespace

LoadLevel* SceneExitGraphObject::NextLevel()
{
    // A separate flag marks the lookup as done, so a key without a level is not searched for
    // again. Without a catalogue the flag stays clear and a later call tries once more.
    if (!m_nextLevelLookedUp)
    {
        GameMaster* master = GameMaster::Instance();
        if (master == nullptr || !master->m_gameDataManager)
            return nullptr;
        _nextLevel = master->m_gameDataManager->GetLevel(NextLevelKey);
        m_nextLevelLookedUp = true;
    }
    return _nextLevel;
}

void SceneExitGraphObject::PreLoad()
{
    LoadLevel* next = NextLevel();
    GameMaster* master = GameMaster::Instance();
    if (next != nullptr && next->CanLoad() && master != nullptr && master->m_levelManager)
        master->m_levelManager->StartPreloadLevel(next);
}

DataEditor::Graph::EditableDataObjectGraphed* SceneExitGraphObject::GetNext(bool consume)
{
    GameMaster* master = GameMaster::Instance();
    LevelManager* levels = master != nullptr ? master->m_levelManager.get() : nullptr;
    SceneProject* project = SceneProjectOfNode(*this);
    if (project != nullptr && levels != nullptr && levels->CurrentLoadedLevel() != nullptr)
    {
        // Both iterators come from this one local list, which they need in order to be compared.
        // With projects A, B and C loaded, the exit of A leads to the entry of B, and the exit of
        // C falls through to the base class.
        const std::vector<SceneProject*> projects = levels->GetLoadedSceneProjects();
        const auto found = std::find(projects.begin(), projects.end(), project);
        if (found != projects.end() && found + 1 != projects.end())
        {
            SceneProject* next = *(found + 1);
            DataEditor::Graph::EditableDataGraph* graph = next != nullptr ? next->SceneGraph() : nullptr;
            // A next project that has no graph or is marked to be ignored is not stepped over to
            // reach the one after it; the base class decides instead.
            if (graph != nullptr && !next->ignoreInProjectTraversal)
                return graph->graphEntry;
        }
    }
    return DataEditor::Graph::EditableDataObjectGraphed::GetNext(consume);
}

bool SceneExitGraphObject::OnEnter()
{
    // Asked with consume off, because at this point the answer only tells whether the story goes
    // on inside the loaded level.
    m_hasNext = GetNext(false) != nullptr;
    if (m_hasNext)
    {
        // Stays set until the next scene entry clears it.
        CameraInstance::m_sceneTransition = true;
        return true;
    }
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return true;
    // Collectable mode leaves before the level is reported as finished, so no episode end or level
    // switch follows from it.
    if (InCollectableMode(*master))
    {
        FadeToBlack(*master);
        master->StartCoroutine(CR_BlackoutFrameForReturnToMenu());
        return true;
    }
    BrimorOmbrelytics::FinishCurrentLevel();
    // The end of the episode comes first, so a next level key on the same node is then not used. A
    // level switch needs both a key and a level found for it.
    if (EndOfEpisode)
        EndEpisode();
    else if (NextLevel() != nullptr && !NextLevelKey.empty())
        SwitchToNextLevel();
    else
        master->ReturnToSpecificMenu(GameMaster::eReturnToMenuOptions::kNone, true);
    return true;
}

void SceneExitGraphObject::EndEpisode()
{
    // OnEnter has already checked that the game master exists, and a new caller must do the same.
    GameMaster& master = *GameMaster::Instance();
    // Read once at the start, so the achievement, the notification and the game state all get the
    // same number even if a later call moves the current episode on.
    const int32_t episode = master.m_gameDataManager ? master.m_gameDataManager->currentEpisodeNumber() : -1;
    if (master.m_achievementManager)
    {
        master.m_achievementManager->SetAchievementProgress("EndOfEpisode" + std::to_string(episode));
        // Episode 3 moves a second achievement forward besides its own "EndOfEpisode3".
        if (episode == 3)
            master.m_achievementManager->SetAchievementProgress("CompleteEps123");
    }
    AnalyticFunctions::LogEpisodeFinished();

    // The response callback is empty, so nothing here acts on the reply and the steps below do not
    // depend on it.
    auto notification = std::make_shared<Kelvane::SvcOp>("SendEpisodeFinishedNotification", Kelvane::ResponseCallback());
    notification->AddParameter("s_uid", Kelvane::AuthenticationManager::Instance().GetUID());
    notification->AddParameter("i16_episode", std::to_string(episode));
    CallRecorder::Record("SvcOp SendEpisodeFinishedNotification");
    notification->Execute();

    GameStateManager* state = master.m_gameStateManager.get();
    if (state != nullptr)
        state->FinishCurrentEpisode(episode);
    // Runs after the game state has finished the episode, so it works from the state as that call
    // leaves it.
    OmbrelUserManager::SetCompletedEpisodesFromCurrent();
    // Stores the number of the episode just finished instead of adding to a count: after episode 2
    // the value is 2.
    if (state != nullptr)
        state->SetFloatValue("f_episodesCompleted", static_cast<float>(episode));
    // The level goes before the closing window opens.
    if (master.m_levelManager)
        master.m_levelManager->UnloadCurrentLevel(false);
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->OpenWindow(c_endOfEpisodeWindow, false);
}

void SceneExitGraphObject::SwitchToNextLevel()
{
    GameMaster& master = *GameMaster::Instance();
    const auto [episode, scene] = EpisodeAndScene(NextLevelKey);
    // The switch happens only when the scene's content is on the device; otherwise the rest of the
    // method returns the player to the menu.
    if (MobileContentManager::Instance().IsSceneInstalled(episode, scene))
    {
        master.m_overrideBlackScreen = false;
        // The catalogue moves to the new scene before the switch, so code that runs during the
        // load and asks for the current scene gets the new one.
        if (master.m_gameDataManager)
            master.m_gameDataManager->SetCurrentScene(NextLevelKey);
        if (master.m_levelManager)
            master.m_levelManager->SwitchToLevel(NextLevel(), true, {}, false);
        // A missing value counts as 0; a stored 0.10 becomes 0.15.
        if (GameStateManager* state = master.m_gameStateManager.get())
            state->SetFloatValue("f_progress", state->GetFloatValue("f_progress", 0.0f) + c_progressPerLevel);
        return;
    }
    if (master.m_brimorUI)
        master.m_brimorUI->LoadMainMenuUI();
    // Saved while the finished level is still the loaded one, since the check for the last loaded
    // project inside needs it; the return to the menu therefore comes after.
    SaveCheckpointToDownload();
    master.ReturnToSpecificMenu(GameMaster::eReturnToMenuOptions::kEpisodeSelect, true);
    if (CWindowManager* windows = CWindowManager::WindowManager())
        if (auto* menu = windows->GetWindow<MainMenuWindow>(MainMenuWindow::c_windowName); menu != nullptr && menu->m_mainMenu)
            menu->m_mainMenu->m_downloading = true;
}

void SceneExitGraphObject::SaveCheckpointToDownload()
{
    GameMaster* master = GameMaster::Instance();
    GameDataManager* catalogue = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    // This happens ahead of the checks below, so the current scene moves on even when no
    // checkpoint is taken.
    if (catalogue != nullptr && catalogue->currentEpisode != nullptr)
        catalogue->SetCurrentScene(NextLevelKey);
    if (master == nullptr || !master->m_gameModeManager || InCollectableMode(*master))
        return;
    SceneProject* project = SceneProjectOfNode(*this);
    // Only the exit of the last loaded project may store the checkpoint, as earlier projects do
    // not end the level.
    if (project == nullptr || !master->m_levelManager || project != master->m_levelManager->GetLastLoadedScene())
        return;
    GameStateManager* state = master->m_gameStateManager.get();
    // A checkpoint already held for the next level is kept and not overwritten.
    if (state != nullptr && !state->CurrentModelHasCheckpoint(NextLevelKey))
        state->SceneCheckpointCurrentModel(NextLevelKey, std::string(), true, true);
}

QuorvEngine::Routine SceneExitGraphObject::CR_BlackoutFrameForReturnToMenu()
{
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_brimorUI)
        master->m_brimorUI->LoadMainMenuUI();
    // Without a bundle manager this is false, so the wait goes on until one exists and reports the
    // menu bundle as loaded.
    const auto loaded = [] {
        return UIBundleManager::s_bundleManager != nullptr &&
               UIBundleManager::s_bundleManager->BundleStatus("mainmenuui") == UIBundleManager::UIBundle::eUIBundleStatus::kLoaded;
    };
    // At least one frame passes on either path, which gives the black fade requested in OnEnter a
    // frame before the menu replaces the scene.
    if (loaded())
        co_await QuorvEngine::NextFrame{};
    else
        while (!loaded())
        {
            // Looked up again after each wait, because a pointer taken before a suspension may no
            // longer hold. Repeating the fade keeps the screen black for as long as the bundle
            // loads.
            if (GameMaster* master = GameMaster::Instance())
                FadeToBlack(*master);
            co_await QuorvEngine::NextFrame{};
        }
    if (GameMaster* master = GameMaster::Instance())
    {
        // Set once more just before leaving, as the path with a loaded bundle has not repeated the
        // fade since its wait.
        FadeToBlack(*master);
        master->ReturnToSpecificMenu(GameMaster::eReturnToMenuOptions::kSceneSelect, true);
    }
}

}  // namespace PlotloomData::GraphObjects
