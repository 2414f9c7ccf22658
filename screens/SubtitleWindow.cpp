#include "screens/SubtitleWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(SubtitleWindow, "SubtitleWindow", COverlayWindow)
{
    type.Field("m_speech", &SubtitleWindow::m_speech);
}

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

void SubtitleWindow::ForceOverrideSubtitle(const std::string& text)
{
    if (text == m_forcedSubtitle)
        return;
    m_forcedSubtitle = text;
    OmbrelUiLabel* speech = m_speech.get();
    if (text.empty())
    {
        if (speech != nullptr)
            speech->SetText(std::string());
        CloseWindow();
        return;
    }
    if (speech != nullptr)
    {
        // Set as a key too: a line that names a localised text shows that text, any other shows itself.
        const bool resolves = !OmbrelLanguage::Get(text).empty();
        speech->SetTextKey(text);
        if (!resolves)
            speech->SetText(text);
    }
    OpenWindow(false);
}
