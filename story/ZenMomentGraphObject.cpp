/*
 * Runs a looping sequence and brings together the ways to leave it. OnEnter sets up the loop count
 * and time limit, Update advances the limit, reads input and drives the fade, and Loop handles the
 * end of each pass. An elapsed limit or finished fade sets m_isReadyToExit, which ShouldExit
 * reports, while the last counted pass asks the graph directly. A player's wish to leave goes
 * through TransitionExit, so the fade runs first. In zen jukebox mode this class shows no prompt
 * and reads no input.
 */
#include "story/ZenMomentGraphObject.h"

#include <algorithm>
#include <vector>

#include "actors/ActorInstance.h"
#include "camera/CameraInstance.h"
#include "camera/CameraTransitionEvent.h"
#include "camera/FablewickCameraManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/UserInformWindow.h"
#include "story/GraphManager.h"
#include "storydata/MonologueEvent.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "tools/PlotloomClient.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"

namespace BrimorData::GraphObjects {

namespace {

// The game master's story-graph walker, or none.
GraphManager* StoryGraph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

}  // namespace

QUORV_REGISTER_TYPE(ZenMomentGraphObject, "BrimorData.GraphObjects.ZenMomentGraphObject", PlotloomData::GraphObjects::SequenceGraphObject)
{
    type.Field("numLoops", &ZenMomentGraphObject::numLoops);
    type.Field("fadeTime", &ZenMomentGraphObject::fadeTime);
    type.Field("maxTime", &ZenMomentGraphObject::maxTime);
    type.Field("m_zenMessage", &ZenMomentGraphObject::m_zenMessage);
}

namespace {

bool InZenJukebox()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameModeManager && master->m_gameModeManager->zenJukeboxMode;
}

bool GamePaused()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->Paused();
}

PlotloomData::CameraInstance* ActiveStoryCamera()
{
    PlotloomClient* client = PlotloomClient::Instance();
    return client != nullptr ? client->camMgr.GetActiveCamera() : nullptr;
}

}  // namespace

std::string ZenMomentGraphObject::zenVerb() const
{
    return OmbrelLanguage::s_useLocalization ? OmbrelLanguage::Get(m_zenMessageLoc) : m_zenMessage;
}

bool ZenMomentGraphObject::OnEnter()
{
    // Clears the result of an earlier visit, which would otherwise end this one at once.
    m_isReadyToExit = false;
    m_currentLoops = numLoops;
    // A limit of 0 or less means none; the reset also drops a limit left over from an earlier
    // visit.
    if (maxTime > 0.0f)
    {
        m_maxTimeTimer.Init(maxTime);
        m_maxTimeTimer.Restart();
    }
    else
        m_maxTimeTimer.Reset();
    // Loop switches the thoughts off when it rewinds, so they have to be switched on again for the
    // first pass of a new visit.
    SetDialog(true);
    if (!InZenJukebox())
        ShowExitUI();
    return SequenceGraphObject::OnEnter();
}

void ZenMomentGraphObject::Update()
{
    const float dt = QuorvEngine::Time::deltaTime();
    if (m_maxTimeTimer.Running())
    {
        // A pause holds the time limit; the fade further down has no such check.
        if (!GamePaused())
            m_maxTimeTimer.Update(dt);
        if (m_maxTimeTimer.IsElapsed())
        {
            m_maxTimeTimer.Reset();
            m_isReadyToExit = true;
            // An elapsed limit leaves without a fade, and input is not read in that frame.
            return;
        }
    }
    if (!InZenJukebox())
    {
        const GameMaster* master = GameMaster::Instance();
        const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
        if (input != nullptr)
        {
            // The back input starts the fade only while the game is unpaused. Other keys, the
            // triggers or a touch bring the prompt up or refresh it.
            if (!GamePaused() && input->GetInputState(eGameInput::kZenMomentBack) == eInputState::kDown)
                TransitionExit();
            else if (input->GetInputState(eGameInput::kAny) == eInputState::kDown ||
                     input->GetAxis(eGameInput::kZenAxisTriggers) != 0.0f || QuorvEngine::Input::touchCount() > 0)
                ShowExitUI();
        }
    }
    if (m_transTimer.Running())
    {
        m_transTimer.Update(dt);
        if (PlotloomData::CameraInstance* camera = ActiveStoryCamera(); camera != nullptr && camera->m_camTransOverride)
        {
            // With a fade of 2 seconds, 0.5 seconds elapsed give 0.25. A set time of 0 counts as
            // finished, which avoids dividing by zero.
            const float fraction = m_transTimer.TimeSet() > 0.0f ? m_transTimer.TimeElapsed() / m_transTimer.TimeSet() : 1.0f;
            camera->m_camTransOverride->fadeValue = std::clamp(fraction, 0.0f, 1.0f);
            camera->m_usedCameraTransOverrideThisFrame = true;
        }
        // Outside the camera check, so the node is also left when there is no camera to fade.
        if (m_transTimer.IsElapsed())
        {
            m_transTimer.Reset();
            m_isReadyToExit = true;
        }
    }
}

void ZenMomentGraphObject::Loop()
{
    // A count of 0 loops without end. With numLoops at 3, the first two crossings leave 2 and 1
    // and rewind, and the third finds 1 remaining and leaves.
    if (m_currentLoops != 0)
    {
        const int32_t remaining = m_currentLoops--;
        if (remaining == 1)
        {
            GraphManager* graph = StoryGraph();
            // When there is no graph, or it does not leave the node, the timeline is stopped at
            // its current time instead of rewinding.
            if (graph == nullptr || !graph->ExitCurrentNode())
                if (Timeline* timeline = TimelineManager::GetTimeline(sequence()))
                    timeline->UpdateSceneTime(timeline->CurrentTime(), TimelineGamePlayState::Stop);
            return;
        }
    }
    if (PlotloomData::Sequence* played = sequence())
        if (Timeline* timeline = TimelineManager::GetTimeline(played))
            timeline->m_changeTimeAfterSet = played->sequenceStartTime;
    SetDialog(false);
}

void ZenMomentGraphObject::TransitionExit()
{
    if (PlotloomData::CameraInstance* camera = ActiveStoryCamera(); camera != nullptr && camera->m_camTransOverride)
    {
        // Alpha 1 of 255: the fade's colour is black, its strength comes from the fade value.
        camera->m_camTransOverride->fadeColor = QuorvEngine::Color32(0, 0, 0, 1);
        // An earlier fade can have left 1 here, which would show the full fade before the first
        // update.
        camera->m_camTransOverride->fadeValue = 0.0f;
    }
    // Started without a camera too: Update needs this timer to run out before it lets the node go.
    m_transTimer.Init(fadeTime);
    m_transTimer.Restart();
}

void ZenMomentGraphObject::ShowExitUI()
{
    GameMaster* master = GameMaster::Instance();
    const int32_t scheme = static_cast<int32_t>(BrimorUI::CurrentScheme());
    const eControlType control =
        master != nullptr && master->m_inputManager ? master->m_inputManager->GetControlType() : eControlType::kUnknown;
    const char* prefix = nullptr;
    // A null prefix means no prompt at all, while an empty one means a prompt without a key tag.
    // Scheme 2 therefore shows nothing for a control type not listed here.
    switch (scheme)
    {
    case 2:
        if (control == eControlType::kXbox360 || control == eControlType::kXboxOne)
            prefix = "[XAR] ";
        else if (control == eControlType::kPS3 || control == eControlType::kPS4)
            prefix = "[PAR] ";
        break;
    case 0: prefix = "[SPACE] "; break;
    case 1: prefix = ""; break;
    default: break;
    }
    if (prefix == nullptr)
        return;
    const std::string text = prefix + zenVerb();
    // Only the text of a running message is replaced, so a change of input scheme updates the key
    // tag without opening a second message.
    if (UserInformWindow::InformMessageRunning())
    {
        UserInformWindow::UpdateInformMessage(text);
        return;
    }
    std::function<void()> callback;
    // Only scheme 1 gets a callback, which starts the fade itself; the other schemes rely on the
    // back input that Update polls.
    if (scheme == 1)
        callback = [this] { TransitionExit(); };
    UserInformWindow::ShowInformMessage(text, 5.0f, this, eGameInput::kZenMomentBack, std::move(callback));
}

void ZenMomentGraphObject::Unload()
{
    // The prompt was given this node and perhaps a callback that captures it, so it must let go
    // before the node unloads.
    UserInformWindow::NodeUnloading(this);
    SequenceGraphObject::Unload();
}

void ZenMomentGraphObject::SetDialog(bool enable)
{
    PlotloomData::Sequence* played = sequence();
    if (played == nullptr)
        return;
    for (auto& [owner, events] : played->timelineEventsPerSceneObject)
    {
        // Monologue events that belong to anything other than an actor keep their state.
        if (QuorvEngine::AsRegistered<PlotloomData::ActorInstance>(owner) == nullptr)
            continue;
        for (const auto& event : events)
            if (QuorvEngine::AsRegistered<PlotloomData::MonologueEvent>(event.get()) != nullptr)
                event->SetEnabled(enable);
    }
}

}  // namespace BrimorData::GraphObjects
