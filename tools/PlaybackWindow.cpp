#include "tools/PlaybackWindow.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(PlaybackWindow, "PlaybackWindow", COverlayWindow) {}

void PlaybackWindow::UpdateNotes(const std::vector<PlotloomData::NoteEvent*>* notes)
{
    if (notes == nullptr) {
        m_notes.reset();
        return;
    }
    // Assigned in place, so the copy reuses its room frame after frame.
    if (!m_notes)
        m_notes.emplace();
    m_notes->assign(notes->begin(), notes->end());
}
