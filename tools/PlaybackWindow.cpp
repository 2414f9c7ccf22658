/*
 * Shows note texts and the game version in two labels that Awake empties first. The version is
 * cached once and follows the quote key in Update. UpdateNotes copies the list it is handed, opens
 * the window if needed and rebuilds the text in a reused buffer.
 */
#include "tools/PlaybackWindow.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "storydata/NoteEvent.h"
#include "ui/input/VirtualKeyboard.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(PlaybackWindow, "PlaybackWindow", COverlayWindow)
{
    type.Field("m_note", &PlaybackWindow::m_note);
    type.Field("m_versionNumber", &PlaybackWindow::m_versionNumber);
    type.Field("m_surroundView", &PlaybackWindow::m_surroundView);
}

void PlaybackWindow::Awake()
{
    COverlayWindow::Awake();
    if (OmbrelUiLabel* note = m_note.get())
        note->SetText(std::string());
    if (OmbrelUiLabel* version = m_versionNumber.get())
        version->SetText(std::string());
    m_gameVersion = GameMaster::GAME_VERSION();
    m_noteText.reserve(256);
}

void PlaybackWindow::Update()
{
    VirtualKeyboard& keys = VirtualKeyboard::s_instance();
    OmbrelUiLabel* version = m_versionNumber.get();
    if (version == nullptr)
        return;
    if (keys.GetKeyDown(c_quoteKey))
        version->SetText(m_gameVersion);
    else if (keys.GetKeyUp(c_quoteKey))
        version->SetText(std::string());
}

void PlaybackWindow::UpdateNotes(const std::vector<PlotloomData::NoteEvent*>* notes)
{
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->IsTool())
        return;
    // An empty list drops the optional itself, so notes() tells "none" apart from a list.
    if (notes == nullptr || notes->empty())
        m_notes.reset();
    else if (!m_notes)
        m_notes.emplace(notes->begin(), notes->end());
    else
        m_notes->assign(notes->begin(), notes->end());  // in place: the room is reused frame after frame
    // This runs for an empty list too, so the window opens even with nothing to show.
    if (CWindowManager* windows = CWindowManager::WindowManager(); windows != nullptr && !windows->IsWindowOpen(this))
        windows->OpenWindow(this, false);
    // Clearing keeps the room reserved in Awake. Notes "A" and "B" give "A   B   ", trailing
    // spaces included.
    m_noteText.clear();
    if (m_notes)
        for (const PlotloomData::NoteEvent* note : *m_notes)
            if (note != nullptr)
            {
                m_noteText += note->noteText;
                m_noteText += "   ";
            }
    // The label is touched only when the text differs, so repeated calls with the same notes set
    // nothing.
    if (OmbrelUiLabel* label = m_note.get(); label != nullptr && label->text() != m_noteText)
        label->SetText(m_noteText);
}
