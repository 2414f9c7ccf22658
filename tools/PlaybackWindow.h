#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

namespace PlotloomData {
class NoteEvent;
}
namespace QuorvEngine {
class Entity;
}
class OmbrelUiLabel;

// The tool's playback overlay: the authoring notes active on the timelines (tool viewer only) and,
// while the quote key is held, the game version.
class PlaybackWindow : public COverlayWindow
{
    QUORV_TYPE(PlaybackWindow, COverlayWindow)

public:
    static constexpr const char* c_windowName = "PlaybackWindow";
    // The quote key's slot on the virtual keyboard.
    static constexpr int32_t c_quoteKey = 39;

    // Under the tool viewer: opens itself and shows each note's text followed by three spaces; none
    // or an empty list empties the display. Other targets change nothing.
    void UpdateNotes(const std::vector<PlotloomData::NoteEvent*>* notes);
    // The notes last handed over; none after an empty hand-over.
    const std::optional<std::vector<PlotloomData::NoteEvent*>>& notes() const { return m_notes; }

    QuorvEngine::Ref<OmbrelUiLabel> m_note;
    QuorvEngine::Ref<OmbrelUiLabel> m_versionNumber;
    QuorvEngine::Ref<QuorvEngine::Entity> m_surroundView;
    std::string m_gameVersion;

protected:
    void Awake() override;
    void Update() override;

private:
    std::optional<std::vector<PlotloomData::NoteEvent*>> m_notes;
    // The note display's text, rebuilt in place.
    std::string m_noteText;
};
