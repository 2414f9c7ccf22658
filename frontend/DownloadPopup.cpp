#include "frontend/DownloadPopup.h"

#include <utility>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(DownloadPopup, "DownloadPopup", CModalWindow) {}

void DownloadPopup::ShowDownloadPopup(std::function<void()> cancelCallback, std::function<float()> progressCheck,
                                      std::function<void()> playCallback)
{
    CallRecorder::Record("DownloadPopup.ShowDownloadPopup");
    s_cancelCallback = std::move(cancelCallback);
    s_progressCheck = std::move(progressCheck);
    s_playCallback = std::move(playCallback);
    s_playEnabled = false;
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->OpenWindow(c_windowName, false);
}

void DownloadPopup::EnablePlayButton(bool enable)
{
    CallRecorder::Record(enable ? "DownloadPopup.EnablePlayButton true" : "DownloadPopup.EnablePlayButton false");
    s_playEnabled = enable;
}

void DownloadPopup::ResetForTests()
{
    s_cancelCallback = {};
    s_progressCheck = {};
    s_playCallback = {};
    s_playEnabled = false;
}
