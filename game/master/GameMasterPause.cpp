// Why the game is paused, what pausing does to the rest of the game, and how the game master reacts
// to the application losing focus or going to the background.

#include "actors/CharController.h"
#include "audio/ZaltAudioManager.h"
#include "audio/ZenJukebox.h"
#include "camera/BrimorMainCamera.h"
#include "camera/CameraUtils.h"
#include "effects/LoopingEnvironmentManager.h"
#include "effects/MajorChoiceImageEffect.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "game/master/ForceFeedback.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/Ombrelytics.h"
#include "screens/BacktalkManager.h"
#include "story/FreeroamGraphObject.h"
#include "story/GraphManager.h"
#include "timeline/TimelineManager.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_ENUM(GameMaster::ePauseCause, "GameMaster+ePauseCause")
{
    using Cause = GameMaster::ePauseCause;
    type.Flags()
        .Add("kNone", Cause::kNone)
        .Add("kPauseWindow", Cause::kPauseWindow)
        .Add("kTutorial", Cause::kTutorial)
        .Add("kPoster", Cause::kPoster)
        .Add("kJournal", Cause::kJournal)
        .Add("kVideo", Cause::kVideo)
        .Add("kLoading", Cause::kLoading);
}

namespace {

bool IsFreeroamNode(DataEditor::Graph::EditableDataObjectGraphed* node)
{
    return QuorvEngine::AsRegistered<PlotloomData::GraphObjects::FreeroamGraphObject>(node) != nullptr;
}

BlurEffect* MainCameraBlur()
{
    const Camera* camera = BrimorMainCamera::main();
    return camera != nullptr ? camera->GetComponent<BlurEffect>() : nullptr;
}

}  // namespace

void GameMaster::PauseGame(bool pause, ePauseCause pauseCause, bool pauseAudio)
{
    if (pause)
        m_pauseCauses = m_pauseCauses | pauseCause;
    else if (pauseCause != ePauseCause::kNone)
        m_pauseCauses = m_pauseCauses & ~pauseCause;
    else
        m_pauseCauses = ePauseCause::kNone;

    // A request that does not pause the audio lets every sound play again, also a pause request.
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
    {
        if (pauseAudio)
            audio->PauseAllSounds(false, false);
        else
            audio->UnpauseAllSounds();
    }

    const bool paused = Paused();
    if (TimelineManager::GetTimeline() != nullptr)
        TimelineManager::UpdateTimelines(paused ? TimelineGamePlayState::Pause : TimelineGamePlayState::Play, -1.0f, false);
    if (CharController* controller = mainCharacter())
        controller->Pause(paused);

    // The environment and the rumble follow the request itself, not the resulting set.
    if (pause)
        LoopingEnvironmentManager::PauseActiveEnvironment();
    else
        LoopingEnvironmentManager::ResumeActiveEnvironment();
    if (m_rumbleManager)
        m_rumbleManager->SetPauseRumbles(pause);

    // Videos and loading pause the story but not time: movies play and loading routines wait for
    // seconds.
    const bool timeRuns = !paused || (m_pauseCauses & (ePauseCause::kVideo | ePauseCause::kLoading)) != ePauseCause::kNone;
    Time::SetTimeScale(timeRuns ? 1.0f : 0.0f);
}

void GameMaster::PauseAndBlur(bool blur, DataEditor::Graph::EditableDataObjectGraphed* graphObject, bool changeMode)
{
    if (graphObject == nullptr && m_graphManager)
        graphObject = m_graphManager->m_internalCurrentGraphNode;
    const bool freeroamNode = IsFreeroamNode(graphObject);

    if (blur)
    {
        PauseGame(true, ePauseCause::kPoster, false);
        if (changeMode && freeroamNode)
            if (FollowCamera* follow = followCamera())
                follow->m_haltTransitionPreemtively = true;
        if (changeMode && m_gameModeManager)
            m_gameModeManager->SetMode(eGameMode::kPosterView);
        // Outside free roam the follow camera is not on the character; put it there so that the
        // poster view starts from where the character stands.
        CharController* controller = mainCharacter();
        FollowCamera* follow = followCamera();
        if (!freeroamNode && controller != nullptr && follow != nullptr)
        {
            controller->ExtractPositionFromRig();
            follow->SetTargetPlayer(controller);
        }
        if (BlurEffect* blurEffect = MainCameraBlur())
        {
            blurEffect->blurIterations = 2;
            blurEffect->downsample = 2;
            blurEffect->blurSize = 6.5f;
            blurEffect->SetEnabled(true);
        }
        CameraUtils::SetMainCameraDOFActive(false);
        return;
    }

    PauseGame(false, ePauseCause::kPoster, false);
    if (changeMode && freeroamNode)
        if (FollowCamera* follow = followCamera())
            follow->m_haltTransitionPreemtively = true;
    if (BlurEffect* blurEffect = MainCameraBlur())
        blurEffect->SetEnabled(false);
}

void GameMaster::ResetUI()
{
    if (m_backtalkManager)
        m_backtalkManager->ResetBacktalk();
    if (Paused())
        PauseGame(false, ePauseCause::kNone, false);
    if (m_brimorUI)
        m_brimorUI->ResetUI();
    if (MajorChoiceImageEffect* effect = MajorChoiceImageEffect::OnMainCamera())
        effect->StopEffect();
}

void GameMaster::OnApplicationFocus(bool hasFocus)
{
    if (m_analytics)
        m_analytics->ApplicationFocus(hasFocus);
    if (m_rumbleManager)
        m_rumbleManager->SetPauseRumbles(false);

    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
    {
        if (hasFocus)
            audio->SetMasterVolume(BrimorSettingsManager::AudioSettingsManager::GetMasterVolume());
        else if (!(m_zenJukebox && m_zenJukebox->m_zenning))
            audio->SetMasterVolume(0.0f);  // the jukebox is meant to be heard in the background
    }

    m_hasFocus = hasFocus;
    DetermineMouseState();
}

void GameMaster::OnApplicationPause(bool paused)
{
    if (m_analytics)
        m_analytics->ApplicationPause(paused);
    if (m_rumbleManager)
        m_rumbleManager->SetPauseRumbles(true);

    m_hasFocus = !paused;
    DetermineMouseState();

    if (!paused || !m_gameModeManager)
        return;
    CWindowManager* windows = CWindowManager::WindowManager();
    // The choice statistics stay on screen; the player comes back to them.
    if (windows == nullptr || windows->IsWindowOpen("ChoicesWindow"))
        return;
    switch (m_gameModeManager->CurrentMode())
    {
        case eGameMode::kDialog:
        case eGameMode::kCustomization:
        case eGameMode::kFreeRoam:
        case eGameMode::kCutscene:
        case eGameMode::kVideo: windows->OpenWindow("PauseWindow", false); break;
        case eGameMode::kPosterView:
        case eGameMode::kMainMenu:
        case eGameMode::kLoading:
        case eGameMode::kNone: break;
    }
}
