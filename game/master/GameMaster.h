#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "camera/FollowCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace QuorvEngine {
class Entity;
}
namespace PlotloomData {
class SceneProject;
}
namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}

class AchievementManager;
class AmbientManager;
class BacktalkManager;
class BrimorUI;
class CLoadedAsset;
class DLCManagerBase;
class ForceFeedback;
class GameDataManager;
class GameDataSaveManager;
class GameModeManager;
class GameObjActivator;
class GameStateManager;
class GraphManager;
class CharController;
class InputManager;
class LevelManager;
class NetworkManager;
class Ombrelytics;
class OmbrelEventManager;
class TagManager;
class ToolUI;
class DebugUI;
class ZenJukebox;

// The root component of the entry scene and the registry of every manager of the game. It exists once
// per run: at creation it builds the managers in a fixed order, when first started it starts the data,
// localisation, preference, user and save services, and each frame (and late in each frame) it drives
// the story. Every subsystem reaches the managers through its single instance.
class GameMaster : public QuorvEngine::Component
{
    QUORV_TYPE(GameMaster, QuorvEngine::Component)

public:
    enum class eBuildTarget : int32_t
    {
        kToolViewer = 0,
        kStandaloneGame = 1,
        kPrototype = 2,
    };

    enum class eBuildOptions : uint32_t
    {
        kNone = 0,
        kVR = 1,
        kAR = 2,
        kDebug = 4,
        kBakeAnimations = 16,
    };

    // Why the game is paused; any set bit pauses it.
    enum class ePauseCause : uint32_t
    {
        kNone = 0,
        kPauseWindow = 1,
        kTutorial = 2,
        kPoster = 4,
        kJournal = 8,
        kVideo = 16,
        kLoading = 32,
    };
    QUORV_DECLARE_NESTED_TYPE(ePauseCause)

    // The menus that play can be left for.
    enum class eReturnToMenuOptions : int32_t
    {
        kNone = 0,
        kEpisodeSelect = 1,
        kSceneSelect = 2,
        kZenJukebox = 3,
        kIIS = 4,  // the title screen
    };

    static constexpr float c_trackTime = 1.0f;

    GameMaster();
    ~GameMaster() override;

    static GameMaster* Instance() { return s_instance; }
    // The running game's state manager; none before the game master is made or after it goes.
    static GameStateManager* States() { return s_instance != nullptr ? s_instance->m_gameStateManager.get() : nullptr; }

    // Build target and options.
    bool HasBuildOptions(eBuildOptions options) const;
    void SetBuildOptions(eBuildOptions options, bool set);
    bool IsTool() const { return m_buildTarget == eBuildTarget::kToolViewer; }
    bool IsAllowDebugOptions() const { return HasDebugPackage; }
    bool IsToolNavigationControls() const;
    eBuildTarget buildTarget() const { return m_buildTarget; }
    // Why the level named on the command line ("-playLevel") cannot be played, empty while nothing
    // stands in its way; the game asks to quit when it is set.
    const std::string& commandLinePlayFailure() const { return m_commandLinePlayFailure; }

    // The player character controller in use: the old one is disabled, the new one enabled.
    CharController* mainCharacter() const;
    void SetMainCharacter(CharController* newMain);

    // The follow camera: the default one loaded at start, or a level's own.
    FollowCamera* followCamera() const { return m_followCamera.get(); }
    FollowCamera* defaultFollowCamera() const { return m_defaultFollowCam.get(); }
    // A follow camera registers itself on its first frame.
    void RegisterFollowCamera(FollowCamera* camera) { m_followCamera = camera; }
    bool FollowCameraLoadedCallback(CLoadedAsset* loadedAsset, const std::any& cbParam);
    void OverrideFollowCam(FollowCamera* newFollowCam);
    void SetFollowCamInternalValues();

    // The level loader.
    LevelManager* levelManager() const { return m_levelManager.get(); }

    // Start-up hooks of the UI scene, the save system and localisation.
    void UILoaded();
    void InitSaveOnUILoad();
    void InitializeLocalization();
    void SetupDebugUI() {}
    bool uiLoaded() const { return m_UILoaded; }

    // Whether the active scene is a walk test: a game master under an entity named "WalkTest", or more
    // than one game master in the scene. The answer is kept until the level is unloaded.
    bool IsQuorvWalkTestWorld();
    // A walk-test rig forces the answer of IsQuorvWalkTestWorld (1 yes, 0 no, -1 ask the scene).
    void SetForceWalkTestOverride(int32_t value) { m_forceWalkTestOverride = value; }

    // Keeps a scene entity alive across level loads by moving it into the entry scene; before the game
    // master exists the entity is remembered and moved on a later call with processFailed.
    static void MoveObjectToEntryScene(QuorvEngine::Entity* go, bool processFailed);

    // Reloads the last checkpoint and restarts play in the loaded level, without reloading the level:
    // the game state is restored, the scene's activators get a frame to re-apply themselves, the
    // character bundle is waited for, and the story graph re-enters the scene at its in-point. A second
    // request while one waits completes the restart at once.
    void Restart();
    // The part of the restart that resets the scene and re-enters the story graph.
    void HandleRestart();
    // Leaves play for the chosen menu, unloading the level when asked.
    void ReturnToSpecificMenu(eReturnToMenuOptions menu, bool unloadCurrentScene);
    bool RestartInProgress() const { return IsCoroutineRunning(m_RestartWaitCoroutine); }

    // The longest the restart waits for the character bundle, in seconds of game time; after that it
    // goes on without it rather than leaving the player in front of the loading window.
    static constexpr float c_characterBundleWaitSeconds = 10.0f;
    // The pause between the restored outfit and the scene's reset.
    static constexpr float c_restartSettleSeconds = 0.2f;

    // From the start of a restart until the character bundle has been waited for; fire effects and the
    // main actor's outfit handling test it.
    bool m_RestartingFromCheckpoint = false;
    // Only while the story graph re-enters the scene's in-point during a restart; particle events
    // test it.
    bool m_restartingToSceneInPoint = false;

    // The per-level reset, called when a level is unloaded.
    void OnSceneUnloaded();

    // Pausing: every subsystem that pauses the game adds its own cause and removes it again; any cause
    // set means paused. A release with no cause (kNone) clears every cause. The result is applied to
    // the sounds, the timelines, the player character, the looping environment, the rumble and the
    // time scale, which stays 1 while a video or loading cause is among those set.
    void PauseGame(bool pause, ePauseCause pauseCause, bool pauseAudio);
    bool Paused() const { return m_pauseCauses != ePauseCause::kNone; }
    ePauseCause pauseCauses() const { return m_pauseCauses; }
    bool HasFocus() const { return m_hasFocus; }
    // The poster view: pauses for the poster with the main camera blurred, or releases that pause.
    // Without a node the story graph's current node is meant. The caller restores the mode on release.
    void PauseAndBlur(bool blur, DataEditor::Graph::EditableDataObjectGraphed* graphObject = nullptr, bool changeMode = true);
    // Clears backtalk, every pause cause and the UI state (the debug UI's reset).
    void ResetUI();
    // Applies the cursor state: hidden and locked (confined while the UI uses the cursor) with focus,
    // free and shown without.
    void DetermineMouseState();

    // The version string: the prefix, a blank and four or five dotted numbers.
    static std::string GetVersionString(bool forceUpdate);
    static std::string SetVersionString();
    // The version text of the resource turned into the version string (or one of the two failure texts).
    static std::string VersionFromText(std::string_view text);
    // The text shown for the version: the bare number, or the full string with the build kind when
    // the debug package is present.
    static std::string BuildVersionString();
    static std::string GAME_VERSION() { return BuildVersionString(); }

    // Scene-set fields.
    eBuildTarget m_buildTarget = eBuildTarget::kStandaloneGame;
    bool HasDebugPackage = false;
    // The last-resort camera the game's main camera falls back on when no other exists.
    QuorvEngine::Ref<QuorvEngine::Camera> m_masterCamera;

    // Managers, owned for the whole run.
    std::unique_ptr<GraphManager> m_graphManager;
    std::unique_ptr<ToolUI> m_toolUI;
    // The debug inputs' actions; made only when debug options are allowed or under the tool viewer.
    std::unique_ptr<DebugUI> m_debugUI;
    std::unique_ptr<BrimorUI> m_brimorUI;
    std::unique_ptr<InputManager> m_inputManager;
    std::unique_ptr<GameModeManager> m_gameModeManager;
    std::unique_ptr<GameStateManager> m_gameStateManager;
    std::unique_ptr<BacktalkManager> m_backtalkManager;
    std::unique_ptr<TagManager> m_tagManager;
    std::unique_ptr<LevelManager> m_levelManager;
    std::unique_ptr<AmbientManager> m_ambientManager;
    std::unique_ptr<GameDataSaveManager> m_saveManager;
    std::unique_ptr<OmbrelEventManager> m_eventManager;
    std::unique_ptr<GameDataManager> m_gameDataManager;
    std::unique_ptr<ForceFeedback> m_rumbleManager;  // stays empty: the game has no rumble service
    std::unique_ptr<DLCManagerBase> m_dlcManager;
    std::unique_ptr<NetworkManager> m_networkManager;
    std::unique_ptr<ZenJukebox> m_zenJukebox;
    std::unique_ptr<AchievementManager> m_achievementManager;
    std::unique_ptr<Ombrelytics> m_analytics;

    // Set and cleared by UI and story code to keep a black screen; cleared on level unload.
    bool m_overrideBlackScreen = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void CreateFallthroughUI();
    void StartServices();
    // A run without a player to choose a scene (the headless game) may name one on the command line:
    // "-playLevel KEY" loads the menu level, switches to the current episode's level under KEY and,
    // with "-playSeconds S", goes back to the menu after S seconds of play.
    void StartCommandLinePlay();
    QuorvEngine::Routine CR_CommandLinePlay(std::string levelKey, float playSeconds);
    QuorvEngine::Routine CR_TrackGameTime();
    QuorvEngine::Routine CR_RestartWaiter();
    // The scene project whose activators a restart refreshes.
    PlotloomData::SceneProject* RestartActivatorProject() const;
    // Puts the activators a restart forced on back as they were; nothing when none is forced.
    void RestoreCachedActivators();
    // Stops a restart that waits, without finishing it: the routine goes and the activators are put
    // back. The caller finishes the restart or drops it, and decides about the loading window.
    void AbandonWaitingRestart();

    static GameMaster* s_instance;
    static const std::string s_prefix;
    static std::string s_version;
    static std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> s_objectsFailedToMove;

    eBuildOptions m_buildOptions = eBuildOptions::kNone;
    std::string m_commandLinePlayFailure;

    bool m_overrideFollowCam = false;
    QuorvEngine::Ref<FollowCamera> m_defaultFollowCam;
    QuorvEngine::Ref<FollowCamera> m_followCamera;
    QuorvEngine::Ref<CharController> m_mainCharacter;

    ePauseCause m_pauseCauses = ePauseCause::kNone;
    bool m_hasFocus = true;

    bool m_UILoaded = false;
    float m_timeToControllerUpdate = 1.0f;

    bool m_walkTestChecked = false;
    bool m_walkTestResult = false;
    int32_t m_forceWalkTestOverride = -1;

    // Restart from a checkpoint keeps its state here.
    QuorvEngine::Coroutine m_RestartWaitCoroutine;
    // The cached activators' entities are forced on, their authored states in m_cachedObjectStates.
    bool m_activatorsForced = false;
    std::vector<QuorvEngine::Ref<GameObjActivator>> m_cachedActivators;
    std::vector<bool> m_cachedObjectStates;
    QuorvEngine::WaitForEndOfFrame m_waitForEndOfFrame;
    std::vector<PlotloomData::SceneProject*> m_cachedSceneProjects;

    // Made once and reused, so that the game-time routine allocates nothing while it runs.
    QuorvEngine::WaitForSeconds m_waitForTrackTime{c_trackTime};
};

inline GameMaster::eBuildOptions operator|(GameMaster::eBuildOptions a, GameMaster::eBuildOptions b)
{
    return static_cast<GameMaster::eBuildOptions>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline GameMaster::eBuildOptions operator&(GameMaster::eBuildOptions a, GameMaster::eBuildOptions b)
{
    return static_cast<GameMaster::eBuildOptions>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline GameMaster::eBuildOptions operator~(GameMaster::eBuildOptions a)
{
    return static_cast<GameMaster::eBuildOptions>(~static_cast<uint32_t>(a));
}
inline GameMaster::ePauseCause operator|(GameMaster::ePauseCause a, GameMaster::ePauseCause b)
{
    return static_cast<GameMaster::ePauseCause>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline GameMaster::ePauseCause operator&(GameMaster::ePauseCause a, GameMaster::ePauseCause b)
{
    return static_cast<GameMaster::ePauseCause>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline GameMaster::ePauseCause operator~(GameMaster::ePauseCause a)
{
    return static_cast<GameMaster::ePauseCause>(~static_cast<uint32_t>(a));
}
