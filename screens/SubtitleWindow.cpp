#include "screens/SubtitleWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(SubtitleWindow, "SubtitleWindow", COverlayWindow) {}

void SubtitleWindow::SetupSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    if (token == nullptr || token->GetVoice(tokenID) == nullptr)
        return;
    m_queuedTokens.emplace_back(token, tokenID);
    CallRecorder::Record("SubtitleWindow.SetupSubtitle");
}

void SubtitleWindow::ClearSubtitles()
{
    m_queuedTokens.clear();
    CallRecorder::Record("SubtitleWindow.ClearSubtitles");
}

void SubtitleWindow::ResetWindow()
{
    m_queuedTokens.clear();
    CallRecorder::Record("SubtitleWindow.ResetWindow");
}
