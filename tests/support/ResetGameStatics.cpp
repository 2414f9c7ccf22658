/*
 * Undoes what one test leaves in the game's statics, which live as long as the process and so pass
 * from test to test. Two kinds of step are mixed: some classes offer a reset call and look after
 * their own fields, while the statics of others are assigned or emptied right here. A start value
 * written here is a second copy, so changing it in its class means changing this function too.
 * SampleUIFixture calls the function from both SetUp and TearDown.
 */
#include "support/ResetGameStatics.h"

#include "online/AnalyticFunctions.h"
#include "online/BrimorOmbrelytics.h"
#include "save/SocialMediaManager.h"

#include "actors/ActorInstance.h"
#include "actors/CharController.h"
#include "audio/ZaltAudioEmitter.h"
#include "audio/ZaltAudioEmitterRoom.h"
#include "audio/ZaltAudioManager.h"
#include "camera/BrimorMainCamera.h"
#include "camera/CameraInstance.h"
#include "camera/CameraUpscaler.h"
#include "camera/CameraUtils.h"
#include "effects/LightMapManager.h"
#include "effects/LightShowManager.h"
#include "effects/LoopingEnvironmentManager.h"
#include "effects/MajorChoiceImageEffect.h"
#include "effects/MaterialController.h"
#include "story/GameStateModel.h"
#include "effects/MirrorReflection.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Platform.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/files/FileUtils.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/SingletonManager.h"
#include "foundation/util/UtilFunctions.h"
#include "frontend/SplashScreenWindow.h"
#include "screens/SubtitleWindow.h"
#include "frontend/settings/BindKey.h"
#include "save/AchievementManager.h"
#include "frontend/settings/OMGraphicsSettings.h"
#include "game/assets/CAssetManager.h"
#include "game/levels/MenuLevel.h"
#include "online/HalvardGameConfig.h"
#include "online/OLSManager.h"
#include "save/GameDataBackupManager.h"
#include "save/GameDataEbbmarkBackupManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "screens/CustomizationWindow.h"
#include "actors/HotspotObject.h"
#include "screens/FreeRoamWindow.h"
#include "screens/Telescope.h"
#include "screens/TelescopePuzzle.h"
#include "screens/ObjectiveReminder.h"
#include "screens/DiaryTabUI.h"
#include "screens/JournalWindow.h"
#include "screens/PeopleTabUI.h"
#include "screens/LocationTabUI.h"
#include "screens/PosterWindow.h"
#include "screens/BurnerSMSWindow.h"
#include "screens/SMSTabUI.h"
#include "ui/input/CJoystick.h"
#include "frontend/MainMenuWindow.h"
#include "screens/UserInformWindow.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/FreeroamObject.h"
#include "story/VideoGraphObject.h"
#include "ui/input/InputManager.h"
#include "audio/ZaltMovieManager.h"
#include "audio/ZaltMoviePlayerManager.h"
#include "story/GraphManager.h"
#include "story/ModeHeaderObject.h"
#include "story/SceneEntryGraphObject.h"
#include "storydata/BurnerSMSStartEvent.h"
#include "storydata/LocationInstance.h"
#include "storydata/PlotloomDataEditor.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneProject.h"
#include "timeline/AnimationBakeConstantData.h"
#include "timeline/MotionDataRootMotionUpdater.h"
#include "timeline/TimelineManager.h"
#include "engine/physics/PointerEvents.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Primitives.h"
#include "tools/editing/DebugObjectLibrary.h"
#include "tools/editing/GizmoLibrary.h"
#include "tools/editing/GizmoUtils.h"
#include "tools/editing/CameraNavigation.h"
#include "tools/FWInfoWindow.h"
#include "tools/editing/RotateManipulator.h"
#include "tools/editing/TranslateManipulator.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/AndroidVibration.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/input/MouseInfo.h"
#include "ui/input/TapNavigation.h"
#include "ui/input/VirtualKeyboard.h"
#include "ui/text/OmbrelUILabelColors.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/text/OmbrelDynamicWDGTText.h"
#include "ui/text/OmbrelWdgtText.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"
#include "ui/widgets/CreditsObject.h"
#include "ui/widgets/OmbrelUiInput.h"
#include "frontend/DownloadPopup.h"
#include "frontend/ZenJukeboxWindow.h"
#include "frontend/GameSaveUI.h"
#include "frontend/PauseWindow.h"
#include "frontend/SaveSelectionUI.h"

namespace BrimorTest {

// Runs straight down without conditions and reports nothing. Between two tests of SampleUIFixture
// it runs twice in a row, so each step has to cope with state that is already reset. A static
// added to the game needs a line here or in its class's own reset call; otherwise a test's result
// can depend on which tests ran before it.
void ResetGameStatics()
{
    QuorvEngine::Platform::ResetForTests();
    // Shutdown comes ahead of the assignments below, so anything teardown code writes into those
    // fields is overwritten afterwards. SampleUIFixture's TearDown has already called it once by
    // the time it gets here, so a second call must do no harm.
    SingletonManager::Shutdown();
    CAssetManager::WaitingAssets().clear();
    EditableDataObjectFactory::Restart();
    OmbrelUserManager::ResetForTests();
    OLSManager::ResetForTests();
    OmbrelPrefs::ResetForTests();
    OmbrelUiInput::ResetForTests();
    CreditsObject::ResetForTests();
    GameDataBackupManager::ResetForTests();
    GameDataEbbmarkBackupManager::ResetForTests();
    // One test's answer to a failed load, or a block it put on saving, must not decide how the
    // next test's saves behave.
    GameDataSaveManager::s_failedLoadLastAcceptedSlot = GameDataSaveManager::eBackupRecoveryResponse::kNone;
    GameDataSaveManager::s_SaveFunctionsBlocked = false;
    SplashScreenWindow::s_SplashPaused = false;
    // A static in spite of its m_ prefix, as the access through the class name shows; the same
    // goes for the other m_ names in this function. The prefix is therefore no sign that a field
    // dies with its object.
    SplashScreenWindow::m_transitionPercentatge = 0.0f;
    OmbrelLanguage::ResetForTests();
    // Starts as true, unlike the overlay flag two lines down, so clearing these fields alike to
    // false would change the default.
    SubtitleWindow::ShowSubtitles = true;
    SubtitleWindow::SubtitleSize = 0;
    SubtitleWindow::ShowSubtitleOverlay = false;
    OMGraphicsSettings::ResetForTests();
    TimelineManager::ResetForTests();
    ZaltAudioManager::ClearCueInfoCache();
    ZaltAudioManager::s_listener = nullptr;
    // Entries left by an earlier test's objects would otherwise turn up when the next test walks
    // these registries.
    ZaltAudioEmitter::s_emitters.clear();
    ZaltAudioEmitterRoom::s_emitterRooms.clear();
    ZaltAudioEmitterRoom::s_playingRooms.clear();
    PlotloomData::ActorInstance::s_ForceSampleThisFrame = false;
    UtilFunctions::Clear();
    // A rate, so it returns to 30 and not to zero: one second is 30 frames, about 0.033 seconds
    // each.
    BakedAnims::AnimationBakeConstantData::s_bakeFramesPerSecond = 30.0f;
    PlotloomData::SceneProject::s_activeProject = nullptr;
    // A request meant for the next enable would, if left unserved, fall to the first controller
    // another test enables.
    CharController::s_forceRelocateNextEnable = false;
    CharController::s_mainCharacterMesh = nullptr;
    BrimorUI::s_inHotspotRange = false;
    HalvardGameConfig::charPos = QuorvEngine::Vector3(0.0f, 0.0f, 0.0f);
    LightMapManager::ResetForTests();
    LoopingEnvironmentManager::s_currentActivators.clear();
    MirrorReflection::s_mirrorCount = 0;
    MirrorReflection::s_blockMirrorRenders = false;
    LoopingEnvironmentManager::s_currentControllers.clear();
    LoopingEnvironmentManager::s_activeController = nullptr;
    // The material tables live for a whole run of the game; each test is a run of its own.
    MaterialController::m_sharedFloatValues.clear();
    MaterialController::m_sharedVector3Values.clear();
    MaterialController::m_sharedColorValues.clear();
    // The float division gives about 0.0167; written with integers, 1 / 60 would be 0.
    LightShowManager::s_deltaLightTime = 1.0f / 60.0f;
    GameStateModel::s_changedPhotoVariable = false;
    LoadingWindow::s_disallowPausing = false;
    // The token and its ID are cleared as a pair so that neither outlives the other. The menu
    // music, menu ambience and journal music pairs further down follow the same rule.
    BrimorData::TimelineEvents::BurnerSMSStartEvent::s_token = nullptr;
    BrimorData::TimelineEvents::BurnerSMSStartEvent::s_tokenID = 0;
    BrimorRuntimeLevelBasedOperationsManager::s_currentEntryValues.clear();
    BrimorRuntimeLevelBasedOperationsManager::s_checkpointLogEntries.clear();
    PlotloomData::ModeHeaderObject::s_currentHintAmbient = nullptr;
    OmbrelWdgtText::ResetForTests();
    OmbrelDynamicWDGTText::ResetForTests();
    OmbrelDynamicUILabel::ResetForTests();
    OmbrelUILabelColors::s_ombrelUILabelColors = nullptr;
    QuorvEngine::Cursor::Reset();
    CWindowManager::s_uiSceneLoaded.Clear();
    // Tests tell the UI's arrival themselves, unless one starts the game as a real run does.
    BrimorUI::s_announceUIOnFirstStep = false;
    // Both flags are dropped, because either one left true would carry over into the next test.
    DataEditor::SceneObject::s_forceFullEvaluate = false;
    DataEditor::SceneObject::s_forceFullEvaluateNext = false;
    MotionDataRootMotionUpdater::s_mostRecentKey = 0.0f;
    GraphManager::m_totalTraversalTime = 0.0f;
    PlotloomData::GraphObjects::SceneEntryGraphObject::s_skipCheckpointLogic = false;
    PlotloomData::CameraInstance::m_sceneTransition = false;
    // Together these four describe a menu level that is neither loaded nor being loaded. Resetting
    // only some of them could leave a contradiction, such as waiting on a load with no level
    // behind it.
    MenuLevel::s_mainCamera = nullptr;
    MenuLevel::s_menuLevelLoaded = nullptr;
    MenuLevel::s_menuLevelUnloaded = false;
    MenuLevel::s_waitingOnLoad = false;
    BrimorMainCamera::SetMain(nullptr);
    // Cleared after SetMain, so whatever the setter may record here about the camera it replaces
    // does not stay.
    BrimorMainCamera::m_lastMainCamera = nullptr;
    CameraUpscaler::ResetForTests();
    // The neutral value used here is 1, not 100, despite the name.
    CameraUtils::SurroundViewFOVPercent = 1.0f;
    CameraUtils::cameraParentObject = nullptr;
    PlotloomData::LocationInstance::ResetForTests();
    PlotloomData::PlotloomDataEditor::UseGizmos = false;
    GizmoLibrary::Singleton = nullptr;
    DebugObjectLibrary::Singleton = nullptr;
    GizmoUtils::Reset();
    QuorvEngine::DebugLines::Reset();
    QuorvEngine::Primitives::Reset();
    TranslateManipulator::ApplyToSceneObject = true;
    RotateManipulator::s_dragScalar = 0.2f;
    QuorvEngine::PointerEvents::Reset();
    QuorvEngine::PointerEvents::cameraSource = nullptr;
    QuorvEngine::AssetBundle::s_asyncFrames = 1;
    // A test that stopped time with a scale of 0 would otherwise leave the next one standing
    // still.
    QuorvEngine::Time::SetTimeScale(1.0f);
    // This refresh works with whatever resources path is set at the moment. SampleUIFixture
    // switches to its own path only after this function returns, and therefore refreshes again
    // itself.
    QuorvEngine::Resources::Refresh();
    FileUtils::Reset();
    JoystickInputManager::ResetForTests();
    VirtualKeyboard::ResetForTests();
    MouseInfo::Reset();
    AndroidVibration::Reset();
    BrimorUI::ResetMenuSounds();
    // Left empty and not rebuilt here, so a test that needs the schema has to get it loaded again.
    ProtoBufLike::PBLSchema::s_globalSchema.reset();
    FreeRoamWindow::s_hideUI = false;
    FWInfoWindow::s_active = nullptr;
    MayaStyleCameraNavigation::s_instance = nullptr;
    // These flags are set by hand as well as through ResetStatics; that call comes last, so its
    // values win where both touch the same field.
    FreeRoamWindow::s_isFreeLook = false;
    FreeRoamWindow::ResetStatics();
    Telescope::ResetStatics();
    TelescopePuzzle::ResetStatics();
    HotspotObject::ResetStatics();
    ObjectiveReminder::ResetStatics();
    MajorChoiceImageEffect::ResetStatics();
    // The list and the flag belong together: an empty list with the flag still true would read as
    // joysticks already looked for and none found.
    CJoystick::joysticks.clear();
    CJoystick::enumeratedJoysticks = false;
    // Starts at 1, not 0. Other BrimorUI statics are reset further up, so a search for the class
    // name is needed to see them all.
    BrimorUI::s_currentControlState = 1;
    BrimorUI::s_menuMusicToken = nullptr;
    BrimorUI::s_menuMusicTokenID = 0;
    BrimorUI::s_menuAmbienceToken = nullptr;
    BrimorUI::s_menuAmbienceTokenID = 0;
    MainMenuWindow::s_profileLabelText.clear();
    MainMenuWindow::s_profileLabelKey.clear();
    // Assigning an empty brace list replaces the whole value, so parameters left from an earlier
    // opening do not linger one by one.
    JournalWindow::s_smsOpenParams = {};
    JournalWindow::s_journalMusicToken = nullptr;
    JournalWindow::s_journalMusicTokenID = 0;
    DiaryTabUI::s_journalData.Clear();
    PeopleTabUI::s_charBioData.Clear();
    PosterWindow::s_posterData.clear();
    PosterWindow::s_posterProjects.clear();
    LocationTabUI::s_locations.clear();
    SMSTabUI::ClearStore();
    BurnerSMSWindow::s_newSMS = nullptr;
    PlotloomData::FreeroamObject::s_waitToEnableFreeroamUICoroutine = {};
    UserInformWindow::ResetStatics();
    CustomizationWindow::ResetStatics();
    BrimorData::GraphObjects::VideoGraphObject::m_videoFiles.clear();
    BrimorData::GraphObjects::VideoGraphObject::s_movieList.clear();
    ZaltMovieManager::OnMovieFinished.Clear();
    ZaltMoviePlayerManager::ResetForTests();
    TapNavigation::ResetForTests();
    // Both key lists are emptied together, so no key from an earlier test stays in one after
    // leaving the other.
    BindKey::s_AllKeys.clear();
    BindKey::s_OpenKeys.clear();
    BindKey::m_maxYSize = 42;
    AchievementManager::s_currentManager = nullptr;
    AchievementManager::m_googlePlayAchievementConversion.reset();
    SocialMediaManager::ResetForTests();
    DownloadPopup::ResetForTests();
    PauseWindow::ResetStatics();
    GameSaveUI::ResetStatics();
    SaveSelectionUI::ResetStatics();
    BrimorOmbrelytics::ResetForTests();
    AnalyticFunctions::ResetForTests();
    ZenJukeboxWindow::s_jukeboxLevel.reset();
}

}  // namespace BrimorTest
