#include "ui/hub/BrimorUI.h"

#include <fmt/format.h>

#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

BrimorUI::BrimorUI() { CallRecorder::Record("new BrimorUI"); }

void BrimorUI::Start() { CallRecorder::Record("BrimorUI.Start"); }

void BrimorUI::Update() { CallRecorder::Record("BrimorUI.Update"); }

void BrimorUI::UISceneLoaded() { CWindowManager::s_uiSceneLoaded.Invoke(); }

void BrimorUI::LoadLevelUI() { CallRecorder::Record("BrimorUI.LoadLevelUI"); }

void BrimorUI::LoadMainMenuUI() { CallRecorder::Record("BrimorUI.LoadMainMenuUI"); }

void BrimorUI::OnSceneUnloaded() { CallRecorder::Record("BrimorUI.OnSceneUnloaded"); }

void BrimorUI::ResetUI() { CallRecorder::Record("BrimorUI.ResetUI"); }

void BrimorUI::UpdateFade(float fadeValue, const QuorvEngine::Color& fadeColor)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("BrimorUI.UpdateFade {} ({} {} {} {})", fadeValue, fadeColor.r, fadeColor.g, fadeColor.b, fadeColor.a));
}

void BrimorUI::ResetBTTutorial() { CallRecorder::Record("BrimorUI.ResetBTTutorial"); }

void BrimorUI::ResetWindowsForSceneCheckpoint() { CallRecorder::Record("BrimorUI.ResetWindowsForSceneCheckpoint"); }

void BrimorUI::ResetWindowsForUserDataChange() { CallRecorder::Record("BrimorUI.ResetWindowsForUserDataChange"); }
