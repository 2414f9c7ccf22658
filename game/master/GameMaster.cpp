/*
 * Runs the game's central component: it builds and owns the managers, starts them, and clears
 * per-level state when a level goes. Awake creates the managers and subscribes to the UI event;
 * Start initialises those that need the rest in place and requests the follow camera; OnDestroy
 * ends this object's own subscriptions. The UI and the preferences may be ready early or late, so
 * the code either goes on at once or waits for their event. s_instance marks the live master, and
 * a second one destroys itself in Awake. OnSceneUnloaded expects Awake to have run, as it uses
 * several managers untested.
 */
#include "game/master/GameMaster.h"

#include <exception>

#include "actors/CharController.h"
#include "audio/ZenJukebox.h"
#include "camera/CameraUtils.h"
#include "camera/FollowCamera.h"
#include "effects/LoopingEnvironmentManager.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/BrimorPrefs.h"
#include "frontend/SaveSelectionUI.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/catalogue/GameDataManager.h"
#include "game/content/MobileContentManager.h"
#include "game/content/StandaloneDLCManager.h"
#include "game/levels/LevelManager.h"
#include "game/master/ForceFeedback.h"
#include "game/master/GameModeManager.h"
#include "online/AnalyticFunctions.h"
#include "online/BrimorOmbrelytics.h"
#include "online/StandaloneNetworkManager.h"
#include "save/AchievementManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "screens/BacktalkManager.h"
#include "story/AmbientManager.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/GameStateManager.h"
#include "story/GraphManager.h"
#include "story/OmbrelEventManager.h"
#include "story/TagManager.h"
#include "storydata/CameraMovement.h"
#include "storydata/SceneObject.h"
#include "timeline/TimelineManager.h"
#include "tools/DebugUI.h"
#include "tools/ToolUI.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/AndroidVibration.h"
#include "ui/input/InputManager.h"
#include "engine/ui/UICamera.h"
#include "ui/widgets/FallthroughUI.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(GameMaster, "GameMaster", Component) { type.Field("m_masterCamera", &GameMaster::m_masterCamera); }

// Set in Awake and cleared in OnDestroy, so it is null before and after the master's life.
GameMaster* GameMaster::s_instance = nullptr;
// Entities handed to MoveObjectToEntryScene while there was no game master; they wait here for a
// call with processFailed set.
std::vector<Ref<Entity>> GameMaster::s_objectsFailedToMove;

GameMaster::GameMaster() = default;

// The managers' types are complete only here.
GameMaster::~GameMaster() = default;

// ------------------------------------------------------------------------------------------ creation

void GameMaster::Awake()
{
    // Messages go through the game's own output; the engine's log would only cost time.
    Debug::SetLogEnabled(false);
    if (s_instance != nullptr)
    {
        CommonTools::Output::ErrorMsg(
            "Error in GameMaster.Awake - this project already has a GameMaster loaded. There can be only one!");
        // From here on this second master's IsQuorvWalkTestWorld answers true without looking at
        // the scene.
        m_forceWalkTestOverride = 1;
        // Nothing of this object may be used after the call, so the return follows at once. None
        // of its managers has been created, and OnDestroy leaves s_instance alone because it
        // points to the first master.
        Engine::DestroyImmediate(this);
        return;
    }
    // Set before the first manager is built, so code run by their constructors already finds this
    // master, though managers further down the list are still null.
    s_instance = this;

    BuildVersionString();
    MobileContentManager::Instance().Init();

    m_graphManager = std::make_unique<GraphManager>();
    m_inputManager = std::make_unique<InputManager>();
    m_gameModeManager = std::make_unique<GameModeManager>();
    m_gameStateManager = std::make_unique<GameStateManager>();
    m_gameDataManager = std::make_unique<GameDataManager>();
    m_backtalkManager = std::make_unique<BacktalkManager>();
    m_tagManager = std::make_unique<TagManager>();
    // The tag manager is initialised on the spot, while the game state and catalogue managers wait
    // for Start, when the managers below exist as well.
    m_tagManager->Initialize();
    m_levelManager = std::make_unique<LevelManager>();
    m_ambientManager = std::make_unique<AmbientManager>();
    m_eventManager = std::make_unique<OmbrelEventManager>();
    m_achievementManager = std::make_unique<AchievementManager>();
    m_zenJukebox = std::make_unique<ZenJukebox>();
    m_saveManager = std::make_unique<GameDataSaveManager>();
    m_analytics = std::make_unique<BrimorOmbrelytics>();
    m_dlcManager = std::make_unique<StandaloneDLCManager>();
    m_networkManager = std::make_unique<StandaloneNetworkManager>();

    AndroidVibration::Init();
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    SimpleBundleLoader::Create(entity());
    CUIManager::Create(true);
    m_brimorUI = std::make_unique<BrimorUI>();

    // Game and prototype share a branch and, unlike the tool viewer, play on continuously, which
    // needs the graph manager made above. A target not listed here would get no tool UI.
    switch (m_buildTarget)
    {
        case eBuildTarget::kToolViewer: m_toolUI = std::make_unique<ToolUI>(); break;
        case eBuildTarget::kStandaloneGame:
        case eBuildTarget::kPrototype:
            m_toolUI = std::make_unique<ToolUI>();
            m_graphManager->m_continuousPlayMode = true;
            break;
    }

    // The debug inputs have no keys in a player's run: they are bound only where the debug UI exists.
    if (IsAllowDebugOptions() || IsTool())
    {
        m_debugUI = std::make_unique<DebugUI>();
        m_inputManager->BindDebugInputs();
    }

    CWindowManager::s_uiSceneLoaded.Subscribe(this, &GameMaster::UILoaded);
    Application::runInBackground = true;

    if (m_dlcManager)
    {
        // The callback holds a bare pointer to the catalogue, so m_gameDataManager has to stay in
        // place for as long as the DLC manager can call back.
        GameDataManager* catalogue = m_gameDataManager.get();
        m_dlcManager->Init(
            [catalogue](const std::vector<DLCManagerBase::DLCPackageInfo*>& packages) { return catalogue->OnDLCInstalled(packages); });
    }
    if (m_networkManager)
        m_networkManager->Init();

    // Localisation starts itself once, with the language it detects.
    OmbrelLanguage::LoadCriticalLocalization();
    CreateFallthroughUI();
}

void GameMaster::CreateFallthroughUI()
{
    // The widget toolkit's receiver of pointer events that hit no widget.
    Entity* fallthrough = Entity::Create("UI Fallthrough", entity()->scene());
    fallthrough->AddComponent<FallthroughUI>();
    // One receiver serves the whole toolkit: a later call puts its own entity in place of this
    // one.
    UICamera::fallThrough = fallthrough;
}

// ------------------------------------------------------------------------------------------- start

namespace {

// A walk test has no location to give the touch controls' tap-to-walk rays their ground, so the walkable
// area itself becomes that ground.
void CreateNavMeshCollider()
{
    NavMeshTriangulation triangulation = NavMesh::CalculateTriangulation();
    Mesh* mesh = Mesh::Create("NavMeshCollider");
    // Both arrays are moved into the mesh instead of copied, so triangulation must not be read
    // after these two calls.
    mesh->SetVertices(std::move(triangulation.vertices));
    mesh->SetTriangles(std::move(triangulation.indices));
    Entity* ground = Entity::Create("NavMeshCollider");
    // The layer is found by its name, so this string has to match the project's layer list.
    ground->SetLayer(LayerMask::NameToLayer("GroundRaycast"));
    ground->AddComponent<MeshFilter>()->sharedMesh = mesh;
    ground->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
}

}  // namespace

// Relies on the managers made in Awake. The order matters in places: the asset loader has to exist
// before the follow camera is requested, and the preference defaults are set before the services
// start.
void GameMaster::Start()
{
    if (entity()->GetComponent<CAssetLoader>() == nullptr && CAssetLoader::Singleton() == nullptr)
        entity()->AddComponent<CAssetLoader>();

    m_gameStateManager->Initialize();
    m_gameDataManager->Initialize();
    if (m_debugUI)
        m_debugUI->Start();

    // If the preferences are ready already, waiting for the event could mean waiting for ever, so
    // localisation starts directly; otherwise the event starts it.
    if (OmbrelPrefs::s_prefsInitialized)
        InitializeLocalization();
    else
        OmbrelPrefs::onPrefsInitialized.Subscribe(this, &GameMaster::InitializeLocalization);

    if (!m_followCamera && CAssetLoader::Singleton() != nullptr)
    {
        // The load may end after this master has gone. The callback therefore holds a Ref and
        // tests it, and returns true without touching the dead object.
        Ref<GameMaster> self(this);
        CAssetLoader::Singleton()->LoadAsset(
            "FollowCamera",
            [self](CLoadedAsset* loaded, const std::any& param) { return self ? self->FollowCameraLoadedCallback(loaded, param) : true; },
            std::any(false), true, false, true);
    }

    StartCoroutine(CR_TrackGameTime());
    DetermineMouseState();
    // A new save system has no headers yet, whatever an earlier game master had read.
    SaveSelectionUI::s_savesSetup = SaveSelectionUI::eSaveSetupState::kUnInitialized;
    OmbrelPrefs::onPrefsInitialized.Subscribe(&SaveSelectionUI::SetupInitialSaveHeaders);

    m_analytics->InitAnalyticPlatforms();
    StartCoroutine(AnalyticFunctions::CR_WaitSessionStart());

    BrimorPrefs::InitDefaults();
    StartServices();
    if (IsQuorvWalkTestWorld())
        CreateNavMeshCollider();
    StartCommandLinePlay();
}

// Starts the user, save and achievement parts. The tool viewer gets none of them: it blocks the
// user functions and leaves.
void GameMaster::StartServices()
{
    if (m_buildTarget == eBuildTarget::kToolViewer)
    {
        OmbrelUserManager::m_userFuncBlocked = true;
        return;
    }
    OmbrelUserManager::Initialize();
    // The UI scene may have loaded before Start or may still be on its way. m_UILoaded tells
    // which, so the save set-up neither misses the event nor runs ahead of the UI.
    if (m_UILoaded)
        InitSaveOnUILoad();
    else
        CWindowManager::s_uiSceneLoaded.SubscribeOnce(this, &GameMaster::InitSaveOnUILoad);
    if (m_achievementManager)
        m_achievementManager->InitAchievements();
}

void GameMaster::OnDestroy()
{
    // These events are static and outlive the master; a subscription left behind would call into a
    // destroyed object.
    CWindowManager::s_uiSceneLoaded.Unsubscribe(this, &GameMaster::UILoaded);
    CWindowManager::s_uiSceneLoaded.Unsubscribe(this, &GameMaster::InitSaveOnUILoad);
    OmbrelPrefs::onPrefsInitialized.Unsubscribe(this, &GameMaster::InitializeLocalization);
    // A second master that destroyed itself in Awake must not clear the pointer to the first one.
    if (s_instance == this)
        s_instance = nullptr;
}

// Sets the flag StartServices reads, then starts the UI parts. m_brimorUI exists by now, since
// Awake creates it before subscribing; m_toolUI depends on the build target and is tested.
void GameMaster::UILoaded()
{
    m_UILoaded = true;
    m_brimorUI->Start();
    if (m_toolUI)
        m_toolUI->Start();
}

// Reached either directly from StartServices or through the UI event. Without a valid user the
// save manager is not initialised here.
void GameMaster::InitSaveOnUILoad()
{
    CWindowManager::s_uiSceneLoaded.Unsubscribe(this, &GameMaster::InitSaveOnUILoad);
    if (OmbrelUserManager::HasValidUser())
        m_saveManager->Initialize();
}

// With the preferences available, localisation can read the saved language.
void GameMaster::InitializeLocalization()
{
    CallRecorder::Record("GameMaster.InitializeLocalization");
    OmbrelLanguage::Initialize(true);
}

// -------------------------------------------------------------------------------- build target

bool GameMaster::HasBuildOptions(eBuildOptions options) const
{
    // True when at least one of the given bits is set, not necessarily all: asking for 6 when the
    // options are 2 gives 6 & 2 = 2, so true. Asking for 0 gives false.
    return static_cast<uint32_t>(options & m_buildOptions) > 0;
}

void GameMaster::SetBuildOptions(eBuildOptions options, bool set)
{
    // Other bits keep their values: with options 5, setting 2 gives 7, and clearing 2 from 7 gives
    // 5 again.
    m_buildOptions = set ? (m_buildOptions | options) : (m_buildOptions & ~options);
}

bool GameMaster::IsToolNavigationControls() const
{
    return m_buildTarget == eBuildTarget::kToolViewer && m_gameModeManager && m_gameModeManager->CurrentMode() == eGameMode::kCutscene;
}

// ------------------------------------------------------------------------- character and camera

CharController* GameMaster::mainCharacter() const { return m_mainCharacter.get(); }

// The old character is disabled before the new one is enabled, so the two are not active together.
// Null gives up the main character without a successor, as OnSceneUnloaded does; passing the
// current one changes nothing.
void GameMaster::SetMainCharacter(CharController* newMain)
{
    if (newMain == m_mainCharacter.get())
        return;
    if (CharController* old = m_mainCharacter.get())
        old->SetEnabled(false);
    m_mainCharacter = newMain;
    if (newMain != nullptr)
        newMain->SetEnabled(true);
}

// Remembers the loaded camera twice: m_followCamera is the one in use, m_defaultFollowCam the one
// to return to after an override. A failed load leaves both as they were and still returns true.
bool GameMaster::FollowCameraLoadedCallback(CLoadedAsset* loadedAsset, const std::any& /*cbParam*/)
{
    if (loadedAsset != nullptr)
        if (Entity* instance = loadedAsset->InstantiatedGO())
        {
            m_followCamera = instance->GetComponent<FollowCamera>();
            m_defaultFollowCam = m_followCamera;
        }
    return true;
}

// The replacement lasts until OnSceneUnloaded, which reads m_overrideFollowCam and brings the
// standard camera back. That camera is therefore disabled here but not forgotten.
void GameMaster::OverrideFollowCam(FollowCamera* newFollowCam)
{
    m_overrideFollowCam = true;
    if (FollowCamera* standard = m_defaultFollowCam.get())
        standard->SetEnabled(false);
    m_followCamera = newFollowCam;
    SetFollowCamInternalValues();
}

// Writes each control setting back with the value it already has, so the calls are made for what
// the setters do with it. OverrideFollowCam and OnSceneUnloaded both switch m_followCamera before
// they call this.
void GameMaster::SetFollowCamInternalValues()
{
    using Controls = BrimorSettingsManager::ControlSettingsManager;
    Controls::SetInvertX(Controls::GetInvertX());
    Controls::SetInvertY(Controls::GetInvertY());
    Controls::SetLookSensitivity(Controls::GetLookSensitivity());
}

void GameMaster::DetermineMouseState()
{
    if (m_hasFocus)
    {
        Cursor::visible = false;
        Cursor::lockState = CursorLockMode::None;
        CWindowManager* windows = CWindowManager::WindowManager();
        // Confined while a window uses the cursor, Locked otherwise, which includes the time when
        // there is no window manager.
        Cursor::lockState = windows != nullptr && windows->IsUsingCursor() ? CursorLockMode::Confined : CursorLockMode::Locked;
    }
    else
    {
        // Without focus the pointer is freed and shown, so the player can use other windows.
        Cursor::lockState = CursorLockMode::None;
        Cursor::visible = true;
    }
}

// --------------------------------------------------------------------------------- walk tests

bool GameMaster::IsQuorvWalkTestWorld()
{
    // A negative value means no override; 1 forces yes, and 0 or a higher number forces no.
    if (m_forceWalkTestOverride >= 0)
        return m_forceWalkTestOverride == 1;
    // The search below runs once and its answer is kept until OnSceneUnloaded clears it.
    if (m_walkTestChecked)
        return m_walkTestResult;
    Scene* active = SceneManager::GetActiveScene();
    // This answer is not stored, since the scene may still be loading: a later call looks again.
    if (active == nullptr || !active->isLoaded())
        return false;
    // Stores the answer on its way out, so each return after the search has begun goes through it.
    auto answer = [this](bool result) {
        m_walkTestChecked = true;
        m_walkTestResult = result;
        return result;
    };
    size_t total = 0;
    for (Entity* root : active->GetRootGameObjects())
    {
        std::vector<GameMaster*> masters = root->GetComponentsInChildren<GameMaster>(true);
        for (GameMaster* master : masters)
        {
            // A master whose parent is named WalkTest settles the question at once, before the
            // count. A master on a root entity has no parent, hence the null test.
            Entity* parent = master->entity()->parent();
            if (parent != nullptr && parent->name() == "WalkTest")
            {
                if (m_buildTarget == eBuildTarget::kStandaloneGame)
                    CommonTools::Output::Msg("A walk test was found in the scene!");
                return answer(true);
            }
        }
        // Counted across the roots: one master under each of two roots gives 2, which is answered
        // as a walk test.
        total += masters.size();
        if (total > 1)
        {
            CommonTools::Output::Msg("More than one game master was found in the scene!");
            return answer(true);
        }
    }
    return answer(false);
}

// ------------------------------------------------------------------------ keeping entities alive

void GameMaster::MoveObjectToEntryScene(Entity* go, bool processFailed)
{
    // A null entity moves nothing, but the call can still work through the waiting list.
    if (go != nullptr)
    {
        try
        {
            if (s_instance != nullptr)
            {
                // The entry scene is taken to be whichever scene holds the game master.
                Scene* entry = s_instance->entity()->scene();
                if (go->scene() != entry)
                    Engine::Current()->MoveEntityToScene(go, entry);
            }
            else
            {
                CommonTools::Output::WarningMsg("Cannot move Entity To Entry Scene, normal Don't destroy on Load called");
                // Without a master there is no target scene, so the entity is put on the waiting
                // list.
                s_objectsFailedToMove.emplace_back(go);
            }
        }
        catch (const std::exception& failure)
        {
            // An entity whose move threw is logged and not queued again. The exception goes no
            // further, so entities after it on the waiting list still get their turn.
            CommonTools::Output::ErrorMsg("Could not move object to entry scene due to an excpetion: " + go->name() + "  " +
                                          failure.what());
        }
    }
    if (processFailed)
    {
        std::vector<Ref<Entity>> failed;
        // Emptied before the loop, because the calls inside add to s_objectsFailedToMove again
        // while there is still no master, and growing a vector while walking it would invalidate
        // the loop. Passing false keeps those calls from working through the list themselves.
        failed.swap(s_objectsFailedToMove);
        for (const Ref<Entity>& entity : failed)
            if (Entity* alive = entity.get())  // an entity destroyed meanwhile needs no move
                MoveObjectToEntryScene(alive, false);
    }
}

// --------------------------------------------------------------------------------- level unload

void GameMaster::OnSceneUnloaded()
{
    // The stored answer belonged to the scene that goes; the next query has to search again.
    m_walkTestChecked = false;
    m_walkTestResult = false;

    if (m_overrideFollowCam)
    {
        if (FollowCamera* standard = m_defaultFollowCam.get())
            standard->SetEnabled(true);
        m_followCamera = m_defaultFollowCam;
        SetFollowCamInternalValues();
    }
    m_overrideFollowCam = false;

    m_graphManager->Clear();
    m_gameModeManager->SetExecuteModeHeader(true);
    BrimorRuntimeLevelBasedOperationsManager::OnLevelUnload();
    // Disables the current character, if there is one, and leaves the game without a main
    // character until another is set.
    SetMainCharacter(nullptr);
    TimelineManager::UpdateTimelines(TimelineGamePlayState::Stop, -1.0f, false);
    m_brimorUI->OnSceneUnloaded();
    m_ambientManager->PurgeAllAmbients();
    CameraUtils::ResetAffectedCameras();
    // A static pointer, which would otherwise keep naming a camera movement of the level that
    // goes.
    CameraMovement::m_main = nullptr;
    LoopingEnvironmentManager::Clear();
    DataEditor::SceneObject::s_forceFullEvaluate = false;
    // A time of 0 stops the rumbles at once and empties the list, so none carries on into the next
    // level.
    if (m_rumbleManager)
        m_rumbleManager->ClearAllRumbles(0.0f);
    m_overrideBlackScreen = false;
    m_brimorUI->UpdateFade(0.0f, Color::black);
    // The restart's lists point into the level that goes.
    m_cachedSceneProjects.clear();
    m_cachedActivators.clear();
    m_cachedObjectStates.clear();
}
