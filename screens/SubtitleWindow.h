#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

// The subtitle window "SubtitleWindow": the text of the voice lines that play. Its label and timing
// come with the in-game screens; so far it queues the voice tokens it is handed.
class SubtitleWindow : public COverlayWindow
{
    QUORV_TYPE(SubtitleWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "SubtitleWindow";

    // Queues the subtitle of a playing voice token; nothing when the token has no voice for the id.
    void SetupSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID);
    void ClearSubtitles();
    void ResetWindow() override;

    std::vector<std::pair<ZaltAudioManager::PlayToken*, uint32_t>> m_queuedTokens;
};
