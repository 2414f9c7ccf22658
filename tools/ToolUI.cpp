/*
 * Forwards note lists to the playback window, which is looked up on first need and then kept;
 * construction, start and update only record that they were called.
 */
#include "tools/ToolUI.h"

#include "foundation/util/CallRecorder.h"
#include "tools/PlaybackWindow.h"
#include "ui/windows/CWindowManager.h"

ToolUI::ToolUI() { CallRecorder::Record("new ToolUI"); }

void ToolUI::Start() { CallRecorder::Record("ToolUI.Start"); }

void ToolUI::Update() { CallRecorder::Record("ToolUI.Update"); }

void ToolUI::InitPlayback()
{
    if (m_playbackWindow)
        return;
    if (CWindowManager* windows = CWindowManager::WindowManager())
        m_playbackWindow = windows->GetWindow<PlaybackWindow>(PlaybackWindow::c_windowName);
}

void ToolUI::UpdateNotes(const std::vector<PlotloomData::NoteEvent*>* notes)
{
    InitPlayback();
    // Still empty without a window manager or window; these notes are then dropped, not queued.
    if (PlaybackWindow* window = m_playbackWindow.get())
        window->UpdateNotes(notes);
}
