#include "ui/hub/BrimorUI.h"

#include <utility>

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/TransitionWindow.h"
#include "ui/windows/UI3DCamera.h"

BrimorUI::BrimorUI()
{
    CallRecorder::Record("new BrimorUI");
    for (std::string_view bundle : {"uiatlases", "splashui", "otherui"})
        m_bundles.LoadBundle(bundle);
}

BrimorUI::~BrimorUI() = default;

void BrimorUI::Start()
{
    CallRecorder::Record("BrimorUI.Start");
    InitSoundParams();
}

void BrimorUI::Update()
{
    CallRecorder::Record("BrimorUI.Update");
    // The UI counts as in from the hub's first step on, unless it was announced already; the save
    // system starts on it.
    if (!std::exchange(m_firstStepTaken, true) && s_announceUIOnFirstStep)
    {
        const GameMaster* master = GameMaster::Instance();
        if (master == nullptr || !master->uiLoaded())
            UISceneLoaded();
    }
    if (m_reset3DCam)
    {
        m_reset3DCam = false;
        if (UI3DCamera* camera = CUIManager::s_ui3DCamera.get())
            camera->Reset();
    }
}

void BrimorUI::UISceneLoaded() { CWindowManager::s_uiSceneLoaded.Invoke(); }

void BrimorUI::LoadLevelUI() { CallRecorder::Record("BrimorUI.LoadLevelUI"); }

void BrimorUI::LoadMainMenuUI()
{
    CallRecorder::Record("BrimorUI.LoadMainMenuUI");
    m_bundles.LoadBundle("mainmenuui");
}

void BrimorUI::OnSceneUnloaded() { CallRecorder::Record("BrimorUI.OnSceneUnloaded"); }

void BrimorUI::ResetUI() { CallRecorder::Record("BrimorUI.ResetUI"); }

void BrimorUI::UpdateFade(float fadeValue, const QuorvEngine::Color& fadeColor)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("BrimorUI.UpdateFade {} ({} {} {} {})", fadeValue, fadeColor.r, fadeColor.g, fadeColor.b, fadeColor.a));
    if (TransitionWindow* transition = CWindowManager::Find<TransitionWindow>())
        transition->UpdateFade(fadeValue, fadeColor);
}

void BrimorUI::ResetBTTutorial() { CallRecorder::Record("BrimorUI.ResetBTTutorial"); }

void BrimorUI::ResetWindowsForSceneCheckpoint() { CallRecorder::Record("BrimorUI.ResetWindowsForSceneCheckpoint"); }

void BrimorUI::ResetWindowsForMidLevelCheckpoint() { CallRecorder::Record("BrimorUI.ResetWindowsForMidLevelCheckpoint"); }

void BrimorUI::ResetWindowsForUserDataChange() { CallRecorder::Record("BrimorUI.ResetWindowsForUserDataChange"); }

void BrimorUI::OpenJournal(std::string_view pageName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("BrimorUI.OpenJournal {}", pageName));
}

void BrimorUI::OpenBurnerSMS() { CallRecorder::Record("BrimorUI.OpenBurnerSMS"); }

void BrimorUI::OpenJournalToSMS() { CallRecorder::Record("BrimorUI.OpenJournalToSMS"); }

void BrimorUI::MinorChoiceMade() { CallRecorder::Record("BrimorUI.MinorChoiceMade"); }

void BrimorUI::SetDialogChoices(PlotloomData::GraphObjects::DialogChoiceGraphObject* /*choiceNode*/) { CallRecorder::Record("BrimorUI.SetDialogChoices"); }

void BrimorUI::NewDialogAvailable(std::string_view message)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("BrimorUI.NewDialogAvailable {}", message));
}

void BrimorUI::ShowBurnerNotification() { CallRecorder::Record("BrimorUI.ShowBurnerNotification"); }

void BrimorUI::ShowmGraffitiAlertNotification() { CallRecorder::Record("BrimorUI.ShowmGraffitiAlertNotification"); }

void BrimorUI::HideBurnerNotification() { CallRecorder::Record("BrimorUI.HideBurnerNotification"); }

void BrimorUI::ShowSMSNotification(std::string_view dataScriptName, bool hideNotification)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("BrimorUI.ShowSMSNotification {} {}", dataScriptName, hideNotification));
}

void BrimorUI::ClearSubtitles() { CallRecorder::Record("BrimorUI.ClearSubtitles"); }

void BrimorUI::ShowBTTutorialStep(BrimorData::TimelineEvents::eBTTutorialStep step)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("BrimorUI.ShowBTTutorialStep " + QuorvEngine::EnumValueName(step));
}

void BrimorUI::EnableViewCookie()
{
    CWindowManager* windows = CWindowManager::WindowManager();
    if (m_viewCookieActive || windows == nullptr)
        return;
    windows->OpenWindow(OverlayCookie::c_windowName, false);
    m_viewCookieActive = true;
}

void BrimorUI::DisableViewCookie()
{
    CWindowManager* windows = CWindowManager::WindowManager();
    if (!m_viewCookieActive || windows == nullptr)
        return;
    windows->CloseWindow(OverlayCookie::c_windowName);
    m_viewCookieActive = false;
}

void BrimorUI::OpenLockPuzzle()
{
    CallRecorder::Record("BrimorUI.OpenLockPuzzle");
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->OpenWindow("LockWindow", false);
}

void BrimorUI::CloseLockPuzzle()
{
    CallRecorder::Record("BrimorUI.CloseLockPuzzle");
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->CloseWindow("LockWindow");
}


void BrimorUI::SetCurrentViewCookie(OverlayCookie::eCookieChoices cookie)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("BrimorUI.currentViewCookie " + QuorvEngine::EnumValueName(cookie));
    m_currentViewCookie = cookie;
    ViewCookieChangedEvent.Invoke(cookie);
}

void BrimorUI::SetSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    m_subtitleToken = token;
    m_subtitleTokenID = tokenID;
}
