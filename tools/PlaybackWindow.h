#pragma once

#include <optional>
#include <vector>

#include "ui/windows/CWindow.h"

namespace PlotloomData {
class NoteEvent;
}

// The tool's playback window. It keeps the authoring notes the tool UI hands it; none (no list) is
// what empties its note display.
class PlaybackWindow : public COverlayWindow
{
    QUORV_TYPE(PlaybackWindow, COverlayWindow)

public:
    static constexpr const char* c_windowName = "PlaybackWindow";

    void UpdateNotes(const std::vector<PlotloomData::NoteEvent*>* notes);
    // The notes last handed over; none after an empty hand-over.
    const std::optional<std::vector<PlotloomData::NoteEvent*>>& notes() const { return m_notes; }

private:
    std::optional<std::vector<PlotloomData::NoteEvent*>> m_notes;
};
