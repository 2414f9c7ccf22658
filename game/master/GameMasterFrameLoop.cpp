// The game master's frame step, its late pass and the game-time routine. Within a frame the timelines
// always tick before the story graph, so a node whose timeline crossed its out-point is left in the
// same frame; finished background saves and online requests re-enter the main thread after both.

#include "audio/ZenJukebox.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/ProtectedPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "foundation/output/Output.h"
#include "foundation/json/KZ_AsyncSerializerCallbackHandler.h"
#include "game/content/DLCManagerBase.h"
#include "game/levels/LevelManager.h"
#include "game/master/ForceFeedback.h"
#include "game/master/GameMaster.h"
#include "online/NetworkManager.h"
#include "online/OLSManager.h"
#include "save/GameDataSaveManager.h"
#include "screens/BacktalkManager.h"
#include "story/GameStateManager.h"
#include "story/GraphManager.h"
#include "storydata/SceneObject.h"
#include "timeline/TimelineManager.h"
#include "tools/HUDFPS.h"
#include "tools/DebugUI.h"
#include "tools/ToolUI.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/JoystickInputManager.h"

using namespace QuorvEngine;

namespace {

// The engine's log is off while the game runs; what its stores in the persistent folder (the
// preference stores, the pending notifications, the device's id) found wrong with their files (set
// aside as damaged, or left unread and kept in memory) is the player's business, so the game's own
// log says it.
void ReportStoreNotices()
{
    for (const std::string& notice : {PlayerPrefs::TakeReadNotice(), ProtectedPrefs::TakeReadNotice(),
                                      LocalNotifications::TakeReadNotice(), SystemInfo::TakeReadNotice()})
        if (!notice.empty())
            CommonTools::Output::ErrorMsg(notice);
}

}  // namespace

void GameMaster::Update()
{
    const float dt = Time::deltaTime();

    OLSManager::Update();
    if (m_networkManager)
        m_networkManager->Update();

    // The remainder is not carried over: rescans come at most once a second.
    m_timeToControllerUpdate -= dt;
    if (m_timeToControllerUpdate <= 0.0f)
    {
        if (JoystickInputManager* pads = JoystickInputManager::Singleton())
            pads->UpdateControllers();
        m_timeToControllerUpdate = 1.0f;
    }

    HUDFPS::StartProfile("GameMaster.Update", false);

    // A full evaluation requested during the last frame lasts exactly this frame's timeline tick.
    if (DataEditor::SceneObject::s_forceFullEvaluateNext)
        DataEditor::SceneObject::s_forceFullEvaluate = true;
    DataEditor::SceneObject::s_forceFullEvaluateNext = false;

    HUDFPS::StartProfile("TimelineManager", false);
    TimelineManager::UpdateCurrentTimelinesForFrame();
    HUDFPS::EndProfile("TimelineManager");

    DataEditor::SceneObject::s_forceFullEvaluate = false;

    HUDFPS::StartProfile("GraphManager", false);
    m_graphManager->Update();
    HUDFPS::EndProfile("GraphManager");

    KZ_AsyncSerializerCallbackHandler::Update();

    if (m_saveManager)
        m_saveManager->Update();
    if (m_toolUI)
        m_toolUI->Update();
    if (m_debugUI)
        m_debugUI->Update();
    m_brimorUI->Update();
    m_backtalkManager->Update();
    if (m_rumbleManager)
        m_rumbleManager->Update(dt);
    if (m_dlcManager)
        m_dlcManager->Update();
    // Second call of the frame: the watcher's 10-second timer runs out after 5 s of frame time.
    if (m_networkManager)
        m_networkManager->Update();
    if (m_zenJukebox)
        m_zenJukebox->Update();

    if (m_levelManager && m_levelManager->SecondsFromExitLevel > 0.0f)
        m_levelManager->SecondsFromExitLevel -= dt;

    OLSManager::UpdateCallbacks();
    ReportStoreNotices();

    HUDFPS::EndProfile("GameMaster.Update");
}

void GameMaster::LateUpdate() { TimelineManager::UpdateLateCurrentTimelinesForFrame(); }

Routine GameMaster::CR_TrackGameTime()
{
    for (;;)
    {
        // Scaled time: while the time scale is 0 the wait stands still and so do the counters.
        co_await m_waitForTrackTime;
        GameStateModel* model = m_gameStateManager ? m_gameStateManager->m_currentModel.get() : nullptr;
        if (model == nullptr)
            continue;
        if (m_pauseCauses == ePauseCause::kNone)
        {
            model->SetGameTime(model->GetGameTime() + c_trackTime);
            model->m_timeSinceLastBoundary += c_trackTime;
        }
        if (m_levelManager && m_levelManager->CurrentLoadedLevel() != nullptr)
            model->SetTimeInGame(model->GetTimeInGame() + c_trackTime);
    }
}
