#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace PlotloomData {
class NoteEvent;
}
class PlaybackWindow;

// The authoring tool's overlay, made by the game master under every build target. It hands the
// client's authoring notes to the playback window; the rest of its steps have nothing to do here.
class ToolUI
{
public:
    ToolUI();
    void Start();
    void Init() {}
    void CacheWindows() {}
    void Update();

    // Finds the window "PlaybackWindow" once; looked for again on each call while it is missing.
    void InitPlayback();
    // None empties the note display.
    void UpdateNotes(const std::vector<PlotloomData::NoteEvent*>* notes);

    QuorvEngine::Ref<PlaybackWindow> m_playbackWindow;
};
