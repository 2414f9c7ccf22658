#include "frontend/EndOfEpisodeWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(EndOfEpisodeWindow, "EndOfEpisodeWindow", COverlayWindow) {}


void EndOfEpisodeWindow::CleanupWindow() { CallRecorder::Record("EndOfEpisodeWindow.CleanupWindow"); }

void EndOfEpisodeWindow::Episode3Ending(ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    CallRecorder::Record("EndOfEpisodeWindow.Episode3Ending");
    m_creditsShown = true;
    m_endingTrack = token;
    m_endingTrackID = tokenID;
}
