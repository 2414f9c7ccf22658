#include "frontend/JukeboxPlaylistUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "save/OmbrelPrefs.h"
#include "storydata/SongObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"

QUORV_REGISTER_TYPE(JukeboxSongUI, "JukeboxSongUI", HighlightButton)
{
    type.Field("m_title", &JukeboxSongUI::m_title);
    type.Field("m_artist", &JukeboxSongUI::m_artist);
    type.Field("m_number", &JukeboxSongUI::m_number);
    type.Field("m_arrows", &JukeboxSongUI::m_arrows);
    type.Field("m_add", &JukeboxSongUI::m_add);
}

QUORV_REGISTER_TYPE(JukeboxPlaylistUI, "JukeboxPlaylistUI", QuorvEngine::Component)
{
    type.Field("m_song", &JukeboxPlaylistUI::m_song);
    type.Field("m_table", &JukeboxPlaylistUI::m_table);
    type.Field("m_arrowUp", &JukeboxPlaylistUI::m_arrowUp);
    type.Field("m_arrowDown", &JukeboxPlaylistUI::m_arrowDown);
    type.Field("m_buttons", &JukeboxPlaylistUI::m_buttons);
    type.Field("m_options", &JukeboxPlaylistUI::m_options);
    type.Message("AddPressed", &JukeboxPlaylistUI::AddPressed);
    type.Message("SelectPressed", &JukeboxPlaylistUI::SelectPressed);
    type.Message("DonePressed", &JukeboxPlaylistUI::DonePressed);
    type.Message("RemovePressed", &JukeboxPlaylistUI::RemovePressed);
}

// ---- rows ----

void JukeboxSongUI::Setup(int32_t index, BrimorData::SongObject* song)
{
    m_index = index;
    m_song = song;
    if (song != nullptr)
    {
        if (OmbrelUiLabel* title = m_title.get())
            title->SetText(song->songName);
        if (OmbrelUiLabel* artist = m_artist.get())
            artist->SetText(song->artist);
    }
    NumberUpdate(-1);
    if (QuorvEngine::Entity* arrows = m_arrows.get())
        arrows->SetActive(false);
    Removed();
}

void JukeboxSongUI::Select(bool selected, bool /*immediate*/)
{
    if (QuorvEngine::Entity* arrows = m_arrows.get())
        arrows->SetActive(selected);
    if (OmbrelUiLabel* number = m_number.get())
        number->entity()->SetActive(!selected);
}

void JukeboxSongUI::Added()
{
    m_inPlaylist = true;
    if (QuorvEngine::Entity* add = m_add.get())
        add->SetActive(false);
    m_highlightIndex = c_inPlaylistIndex;
    m_nonHighlightIndex = c_inPlaylistIndex;
}

void JukeboxSongUI::Removed()
{
    m_inPlaylist = false;
    if (QuorvEngine::Entity* add = m_add.get())
        add->SetActive(m_playlist != nullptr && m_playlist->m_highlighted == this);
    m_highlightIndex = c_notInPlaylistIndex;
    m_nonHighlightIndex = c_notInPlaylistIndex;
}

void JukeboxSongUI::NumberUpdate(int32_t index)
{
    m_numberText = index < 0 ? std::string() : std::to_string(index + 1);
    if (OmbrelUiLabel* number = m_number.get())
        number->SetText(m_numberText);
}

void JukeboxSongUI::OnClick()
{
    if (m_playlist != nullptr)
        m_playlist->SongClicked(this);
}

// ---- the editor ----

JukeboxSongUI* JukeboxPlaylistUI::MakeRow()
{
    QuorvEngine::Transform* parent = m_table ? m_table->transform() : transform();
    QuorvEngine::Entity* copy = nullptr;
    if (JukeboxSongUI* source = m_song.get())
        copy = QuorvEngine::Instantiate(source->entity(), parent, false);
    else
    {
        copy = QuorvEngine::Entity::Create("Song", entity()->scene());
        copy->transform()->SetParent(parent, false);
        copy->AddComponent<JukeboxSongUI>();
    }
    copy->SetActive(true);
    JukeboxSongUI* row = copy->GetComponent<JukeboxSongUI>();
    if (row != nullptr)
        row->m_playlist = this;
    return row;
}

void JukeboxPlaylistUI::UpdateSongObjects(const std::vector<BrimorData::SongObject*>& songs)
{
    m_currentSheetName.clear();
    for (JukeboxSongUI* row : m_songs)
        QuorvEngine::Destroy(row->entity());
    m_songs.clear();
    m_selectedSongs.clear();
    m_selected = nullptr;
    for (size_t i = 0; i < songs.size(); ++i)
    {
        BrimorData::SongObject* song = songs[i];
        if (song == nullptr || song->sheetName != m_currentSheetName)
            continue;
        if (std::any_of(m_songs.begin(), m_songs.end(), [song](const JukeboxSongUI* row) { return row->m_song == song; }))
            continue;
        JukeboxSongUI* row = MakeRow();
        if (row == nullptr)
            continue;
        row->Setup(static_cast<int32_t>(i), song);
        m_songs.push_back(row);
    }
    m_built = true;
    if (QuorvEngine::Entity* up = m_arrowUp.get())
        up->SetActive(false);
    if (QuorvEngine::Entity* down = m_arrowDown.get())
        down->SetActive(ShowsDownArrow());
}

void JukeboxPlaylistUI::LoadPlaylist()
{
    const std::string stored = OmbrelPrefs::ReadString(c_saveName, "");
    m_selectedSongs.clear();
    for (JukeboxSongUI* row : m_songs)
        row->Removed();
    if (stored.empty())
    {
        SelectAll();
        return;
    }
    size_t start = 0;
    while (start <= stored.size())
    {
        const size_t comma = std::min(stored.find(',', start), stored.size());
        const std::string_view name(stored.data() + start, comma - start);
        for (JukeboxSongUI* row : m_songs)
            if (row->m_song != nullptr && row->m_song->nodeName == name &&
                std::find(m_selectedSongs.begin(), m_selectedSongs.end(), row) == m_selectedSongs.end())
            {
                m_selectedSongs.push_back(row);
                row->Added();
                break;
            }
        start = comma + 1;
    }
    RefreshSongList();
}

void JukeboxPlaylistUI::SavePlaylist() const
{
    std::string stored;
    for (const JukeboxSongUI* row : m_selectedSongs)
    {
        if (!stored.empty())
            stored += ',';
        stored += row->m_song != nullptr ? row->m_song->nodeName : std::string();
    }
    OmbrelPrefs::WriteString(c_saveName, stored);
    OmbrelPrefs::Save();
}

void JukeboxPlaylistUI::OnDisable()
{
    if (m_built)
        SavePlaylist();
}

void JukeboxPlaylistUI::SelectAll()
{
    for (JukeboxSongUI* row : m_songs)
        if (std::find(m_selectedSongs.begin(), m_selectedSongs.end(), row) == m_selectedSongs.end())
        {
            m_selectedSongs.push_back(row);
            row->Added();
        }
    RefreshSongList();
}

void JukeboxPlaylistUI::ClearPlaylist()
{
    for (JukeboxSongUI* row : m_selectedSongs)
        row->Removed();
    m_selectedSongs.clear();
    RefreshSongList();
}

void JukeboxPlaylistUI::RefreshNumbers()
{
    for (size_t i = 0; i < m_selectedSongs.size(); ++i)
    {
        m_selectedSongs[i]->NumberUpdate(static_cast<int32_t>(i));
        m_selectedSongs[i]->entity()->SetName(fmt::format("SelectedSong{:03}", i));
    }
    if (QuorvEngine::UITable* table = m_table.get())
        table->Reposition();
}

void JukeboxPlaylistUI::RefreshSongList()
{
    ButtonMenu* menu = m_buttons.get();
    if (menu != nullptr)
    {
        menu->ClearButtons();
        for (JukeboxSongUI* row : m_selectedSongs)
            menu->AddButton(row, -1);
        for (JukeboxSongUI* row : m_songs)
            if (std::find(m_selectedSongs.begin(), m_selectedSongs.end(), row) == m_selectedSongs.end())
                menu->AddButton(row, -1);
    }
    for (size_t j = 0; j < m_songs.size(); ++j)
    {
        JukeboxSongUI* row = m_songs[j];
        if (std::find(m_selectedSongs.begin(), m_selectedSongs.end(), row) != m_selectedSongs.end())
            continue;
        row->NumberUpdate(-1);
        row->entity()->SetName(fmt::format("Song{:03}", j));
    }
    RefreshNumbers();
}

void JukeboxPlaylistUI::SetOptions(bool add, bool select, bool done, bool remove, bool start)
{
    BottomRightButtons* options = m_options.get();
    if (options == nullptr)
        return;
    const bool shown[] = {add, select, done, remove, start};
    for (int32_t i = 0; i < 5; ++i)
        options->SetVisible(i, shown[i], i == 4);
}

void JukeboxPlaylistUI::SongHighlighted(JukeboxSongUI* row, bool highlighted, bool /*fromMouse*/)
{
    if (highlighted)
        m_highlighted = row;
    else if (m_highlighted == row)
        m_highlighted = nullptr;
    const bool mouse = QuorvEngine::UICamera::currentScheme() == QuorvEngine::UICamera::ControlScheme::Mouse;
    const bool start = !m_selectedSongs.empty();
    if (m_selected != nullptr)
        SetOptions(false, false, true, true, false);
    else if (highlighted && row != nullptr && row->m_inPlaylist)
        SetOptions(false, true, false, !mouse, start);
    else
    {
        const ButtonMenu* menu = m_buttons.get();
        SetOptions(menu != nullptr && menu->SelectedButton() != nullptr, false, false, false, start);
    }
}

void JukeboxPlaylistUI::SongClicked(JukeboxSongUI* row)
{
    if (row == nullptr)
        return;
    if (m_selected == nullptr)
    {
        m_highlighted = row;
        if (row->m_inPlaylist)
            SelectPressed();
        else
            AddPressed();
    }
    else if (m_selected == row)
        DonePressed();
}

void JukeboxPlaylistUI::AddPressed()
{
    JukeboxSongUI* row = m_highlighted;
    if (row == nullptr || row->m_inPlaylist)
        return;
    m_selectedSongs.push_back(row);
    RefreshSongList();
    if (ButtonMenu* menu = m_buttons.get())
        menu->SetSelectedButton(row);
    row->Added();
    SelectPressed();
}

void JukeboxPlaylistUI::SelectPressed()
{
    m_selected = m_highlighted;
    if (m_selected == nullptr)
        return;
    m_selected->Select(true, false);
    if (ButtonMenu* menu = m_buttons.get())
        menu->SetEnabled(false);
    m_moveTimer.Init(c_delayTime);
    m_moveTimer.Reset();
    SongHighlighted(m_selected, true, false);
    RefreshNumbers();
}

void JukeboxPlaylistUI::DonePressed()
{
    if (m_selected == nullptr)
        return;
    m_selected->Select(false, false);
    JukeboxSongUI* row = m_selected;
    if (ButtonMenu* menu = m_buttons.get())
    {
        menu->SetEnabled(true);
        menu->SetSelectedButton(row);
    }
    m_highlighted = row;
    m_selected = nullptr;
    SongHighlighted(row, true, false);
}

void JukeboxPlaylistUI::RemovePressed()
{
    if (m_selected != nullptr)
        DonePressed();
    JukeboxSongUI* row = m_highlighted;
    auto at = std::find(m_selectedSongs.begin(), m_selectedSongs.end(), row);
    if (row == nullptr || at == m_selectedSongs.end())
        return;
    m_selectedSongs.erase(at);
    RefreshSongList();
    if (ButtonMenu* menu = m_buttons.get())
        menu->SetSelectedButton(row);
    row->Removed();
}

void JukeboxPlaylistUI::MoveSelected(int32_t index)
{
    auto at = std::find(m_selectedSongs.begin(), m_selectedSongs.end(), m_selected);
    if (m_selected == nullptr || at == m_selectedSongs.end() || index < 0 || index >= static_cast<int32_t>(m_selectedSongs.size()))
        return;
    m_selectedSongs.erase(at);
    m_selectedSongs.insert(m_selectedSongs.begin() + index, m_selected);
    if (ButtonMenu* menu = m_buttons.get())
    {
        menu->RemoveButton(m_selected, false);
        menu->AddButton(m_selected, index);
        menu->SetSelectedButton(m_selected);
    }
    RefreshNumbers();
}

void JukeboxPlaylistUI::MoveUpPressed()
{
    auto at = std::find(m_selectedSongs.begin(), m_selectedSongs.end(), m_selected);
    if (at != m_selectedSongs.end() && at != m_selectedSongs.begin())
        MoveSelected(static_cast<int32_t>(at - m_selectedSongs.begin()) - 1);
}

void JukeboxPlaylistUI::MoveDownPressed()
{
    auto at = std::find(m_selectedSongs.begin(), m_selectedSongs.end(), m_selected);
    if (at != m_selectedSongs.end() && at + 1 != m_selectedSongs.end())
        MoveSelected(static_cast<int32_t>(at - m_selectedSongs.begin()) + 1);
}

void JukeboxPlaylistUI::StepMove(float upAxis, float downAxis, float deltaTime)
{
    m_moveTimer.Update(deltaTime);
    if (m_selected == nullptr)
        return;
    const bool up = upAxis > c_threshold;
    const bool down = !up && downAxis < -c_threshold;
    if (!up && !down)
    {
        m_moveTimer.Reset();
        return;
    }
    if (m_moveTimer.Running() && !m_moveTimer.IsElapsed())
        return;
    if (up)
        MoveUpPressed();
    else
        MoveDownPressed();
    m_moveTimer.Init(c_delayTime);
    m_moveTimer.Restart();
}
