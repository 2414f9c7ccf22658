/*
 * Edits the jukebox playlist: pooled rows list the songs, and the player adds, removes and
 * reorders them. JukeboxPlaylistUI owns the state: m_songs holds the listed rows, m_selectedSongs
 * the playlist in play order, m_highlighted the row under the cursor and m_selected the row in
 * hand. Rows report clicks and highlights to the editor, which calls back to change their look.
 * The button menu lists playlist rows first, then the rest, and reordering depends on that. The
 * first Init only builds the pool; later calls list songs and load the stored playlist, which
 * OnDisable writes back.
 */
#include "frontend/JukeboxPlaylistUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/util/CEntityPool.h"
#include "foundation/util/CEntityPoolObject.h"
#include "frontend/ZenJukeboxWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "storydata/EpisodeObject.h"
#include "ui/input/InputManager.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CUIEventReceiver.h"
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
    type.Field("m_scrollView", &JukeboxPlaylistUI::m_scrollView);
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

namespace {

constexpr float c_rowSelectSeconds = 0.25f;

// Null for an empty wrapper, so callers can pass rows whose labels were missing.
QuorvEngine::UITweener* TweenOf(const QuorvEngine::Ref<CTweenResetter>& wrapper) { return wrapper ? wrapper->m_tween.get() : nullptr; }

CTweenResetter* AddLabelScaleTween(QuorvEngine::Entity* on, float duration, float from, float to, bool pingPong)
{
    auto* tween = on->AddComponent<QuorvEngine::TweenScale>();
    tween->SetDuration(duration);
    tween->from = QuorvEngine::Vector3::one * from;
    tween->to = QuorvEngine::Vector3::one * to;
    if (pingPong)
        tween->style = QuorvEngine::UITweener::Style::PingPong;
    // Tween and wrapper are both created switched off, so adding them to a visible label starts no
    // animation.
    tween->SetEnabled(false);
    auto* wrapper = on->AddComponent<CTweenResetter>();
    wrapper->m_tween = tween;
    wrapper->SetEnabled(false);
    return wrapper;
}

}  // namespace

void JukeboxSongUI::Init()
{
    HighlightButton::Init();
    if (m_tweensMade)
        return;
    // A flag apart from the base's own, since Setup calls Init on each reuse of a pooled row and a
    // second pass would stack another set of tweens on the labels.
    m_tweensMade = true;
    const OmbrelUiLabel* labels[] = {m_title.get(), m_artist.get()};
    for (size_t i = 0; i < 2; ++i)
    {
        if (labels[i] == nullptr)
            continue;
        m_selectTweens[i] = AddLabelScaleTween(labels[i]->entity(), c_rowSelectSeconds, 1.0f, SelectTweenTo(), false);
        // The pulse starts at the scale where the select tween ends, so the change from growing to
        // pulsing shows no jump.
        m_pulseTweens[i] = AddLabelScaleTween(labels[i]->entity(), PulseTweenDuration(), SelectTweenTo(), PulseTweenTo(), true);
    }
    // All four start off (their wrappers switch them on when they wake).
    ResetTweens();
}

void JukeboxSongUI::BindResizeFinished()
{
    QuorvEngine::UITweener* select = TweenOf(m_selectTweens[0]);
    if (select == nullptr)
        return;
    // Cleared first because Setup binds again whenever the row is reused, and leftover callbacks
    // would pile up. The title's tween alone carries the callback, so a row without a title never
    // starts its pulse this way.
    select->onFinished.clear();
    select->onFinished.emplace_back([self = QuorvEngine::Ref<JukeboxSongUI>(this)] {
        if (JukeboxSongUI* row = self.get())
            row->ResizeFinished();
    });
}

void JukeboxSongUI::ResizeFinished()
{
    // The row may have been put down before its tween finished; pulsing then would animate a row
    // that is no longer in hand.
    if (m_playlist == nullptr || m_playlist->SelectedSong() != this)
        return;
    for (const auto& pulse : m_pulseTweens)
        CTweenResetter::Reset(TweenOf(pulse), true, true);
}

void JukeboxSongUI::ResetTweens()
{
    // Both kinds of tween act on the scale of the same label. The select tweens are reset last, as
    // their start, scale 1, is the size of a row at rest.
    for (const auto& pulse : m_pulseTweens)
        CTweenResetter::Reset(TweenOf(pulse), true, false);
    for (const auto& select : m_selectTweens)
        CTweenResetter::Reset(TweenOf(select), true, false);
}

void JukeboxSongUI::Highlight(bool select, bool immediate, bool fromMouse)
{
    // The base settles m_selected first; the editor, the colours and the add mark below all read
    // that result, not the argument.
    HighlightButton::Highlight(select, immediate, fromMouse);
    if (m_playlist != nullptr)
        m_playlist->SongHighlighted(this, m_selected, fromMouse);
    UpdateFontColors();
    if (QuorvEngine::Entity* add = m_add.get())
        add->SetActive(m_selected && !m_inPlaylist);
}

void JukeboxSongUI::UpdateFontColors()
{
    // The base class colours just m_label, so the row's three own labels are coloured here from
    // the same pair of indices.
    const int32_t index = m_selected ? m_highlightIndex : m_nonHighlightIndex;
    for (OmbrelUiLabel* label : {m_title.get(), m_artist.get(), m_number.get()})
        if (label != nullptr)
            label->SetInsideColorIndex(index);
}

void JukeboxSongUI::Setup(int32_t index, BrimorData::SongObject* song)
{
    // A pooled row may come back with the state of its last song, so number, arrows, playlist
    // mark, highlight and tweens are each put back. A null song leaves the old title and artist
    // texts in place.
    Init();
    BindResizeFinished();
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
    // Runs after Removed, so the highlight is cleared using the colours of a row outside the
    // playlist.
    if (m_selected)
        Highlight(false, true, false);
    ResetTweens();
}

void JukeboxSongUI::Select(bool selected, bool immediate)
{
    // The arrows take the place of the number while the row is in hand.
    if (QuorvEngine::Entity* arrows = m_arrows.get())
        arrows->SetActive(selected);
    if (OmbrelUiLabel* number = m_number.get())
        number->entity()->SetActive(!selected);
    if (immediate)
    {
        // The immediate path returns the row to its resting size whatever the selected argument
        // says; the editor uses it to put a row down without animation.
        ResetTweens();
        return;
    }
    // The pulse is stopped before the select tween plays, since the two would otherwise both set
    // the label's scale.
    for (const auto& pulse : m_pulseTweens)
        CTweenResetter::Reset(TweenOf(pulse), true, false);
    for (const auto& wrapper : m_selectTweens)
        if (QuorvEngine::UITweener* tween = TweenOf(wrapper))
        {
            tween->SetEnabled(true);
            // Plays forward to the selected scale when the row is picked up and backward to 1 when
            // it is put down.
            tween->Play(selected);
        }
}

void JukeboxSongUI::Added()
{
    m_inPlaylist = true;
    if (QuorvEngine::Entity* add = m_add.get())
        add->SetActive(false);
    // Both indices get the same value, so a playlist row keeps its colour whether or not it is
    // highlighted. Changing the indices repaints nothing, hence the call below.
    m_highlightIndex = c_inPlaylistIndex;
    m_nonHighlightIndex = c_inPlaylistIndex;
    UpdateFontColors();
}

void JukeboxSongUI::Removed()
{
    m_inPlaylist = false;
    // The add mark comes back only if the cursor is still on this row. The editor sets m_playlist
    // before it calls Setup, which makes this test meaningful for a new row.
    if (QuorvEngine::Entity* add = m_add.get())
        add->SetActive(m_playlist != nullptr && m_playlist->m_highlighted == this);
    m_highlightIndex = c_notInPlaylistIndex;
    m_nonHighlightIndex = c_notInPlaylistIndex;
    UpdateFontColors();
}

void JukeboxSongUI::NumberUpdate(int32_t index)
{
    // Positions count from 0 and are shown from 1: index 0 reads "1", and a negative index clears
    // the text.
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

JukeboxPlaylistUI::JukeboxPlaylistUI() = default;
// Defined here, where CEntityPool is a complete type, as deleting the pool through a unique_ptr
// requires.
JukeboxPlaylistUI::~JukeboxPlaylistUI() = default;

// A copied editor (a window made from its template) builds its own pool from its own rows.
JukeboxPlaylistUI::JukeboxPlaylistUI(const JukeboxPlaylistUI& other)
    : Component(other),
      m_song(other.m_song),
      m_table(other.m_table),
      m_scrollView(other.m_scrollView),
      m_arrowUp(other.m_arrowUp),
      m_arrowDown(other.m_arrowDown),
      m_buttons(other.m_buttons),
      m_options(other.m_options)
{
}

void JukeboxPlaylistUI::Init()
{
    // The first call prepares the pool, the timer and the arrow callbacks and then returns;
    // listing songs and loading the playlist wait for a later call.
    if (!m_initialized)
    {
        m_initialized = true;
        JukeboxSongUI* source = m_song.get();
        if (source == nullptr)
        {
            // No row in the layout: a bare row stands in, so the list still works.
            QuorvEngine::Entity* bare = QuorvEngine::Entity::Create("Song", entity()->scene());
            bare->transform()->SetParent(m_table ? m_table->transform() : transform(), false);
            source = bare->AddComponent<JukeboxSongUI>();
            m_song = source;
        }
        // The layout's own row is both the pattern for copies and a member of the pool. It gets a
        // pool component if it has none and is hidden before the copies are added.
        QuorvEngine::Entity* row = source->entity();
        m_songPool = std::make_unique<CEntityPool>(row, row->transform()->parent(), c_numSongs, 0);
        CEntityPoolObject* poolObject = row->GetComponent<CEntityPoolObject>();
        if (poolObject == nullptr)
            poolObject = row->AddComponent<CEntityPoolObject>();
        m_songPool->Add(poolObject);
        row->SetActive(false);
        m_songPool->AddObjects(c_numSongs);
        m_moveTimer.Init(c_delayTime);
        // Highlights during the first build scroll against the layout's own start.
        if (const QuorvEngine::UIScrollView* view = m_scrollView.get())
            m_scrollStartingPos = view->transform()->localPosition().y;
        // The arrow receivers can outlast the editor, so their callbacks hold a Ref and test it
        // before scrolling.
        QuorvEngine::Ref<JukeboxPlaylistUI> self(this);
        if (CUIEventReceiver* up = m_arrowUp.get())
            up->m_holdCallback = [self](CUIEventReceiver*) {
                if (JukeboxPlaylistUI* editor = self.get())
                    editor->ScrollUpPressed();
            };
        if (CUIEventReceiver* down = m_arrowDown.get())
            down->m_holdCallback = [self](CUIEventReceiver*) {
                if (JukeboxPlaylistUI* editor = self.get())
                    editor->ScrollDownPressed();
            };
        return;
    }
    const GameMaster* master = GameMaster::Instance();
    const GameDataManager* catalogue = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    // Ends as the highest episode number that is not unavailable, and never below 1. With episodes
    // 1, 2 and 4 open the result is 4; without a state model it stays 1.
    int32_t episode = 1;
    if (catalogue != nullptr && !catalogue->episodes().empty())
    {
        const GameStateModel* model = master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
        for (const BrimorData::EpisodeObject* each : catalogue->episodes())
            if (each != nullptr && model != nullptr &&
                model->GetEpisodeStateByName(each->nodeName) != EpisodePlaythroughModel::eEpisodePlayState::kUnavailable)
                episode = std::max(episode, each->episodeNumber());
    }
    // Without a catalogue there is nothing to list from; the rows stay as they are.
    if (catalogue != nullptr && (m_songs.empty() || episode != m_currentEpisode))
    {
        // Rows are rebuilt just when none are listed or the reached episode has changed. Otherwise
        // the existing rows stay and the stored playlist is simply applied to them again.
        m_currentEpisode = episode;
        const std::vector<BrimorData::SongObject*>& songs = catalogue->songs();
        UpdateSongObjects(songs);
        // The listed songs do not depend on the episode; an empty list is built again for each lower one.
        while (m_songs.empty() && m_currentEpisode > 1)
        {
            --m_currentEpisode;
            UpdateSongObjects(songs);
        }
    }
    LoadPlaylist();
    // When the rows were kept, one may still be in hand from the last time the editor was open. It
    // is put down without animation so that the editor starts in browsing state.
    if (JukeboxSongUI* moving = m_selected)
    {
        moving->Select(false, true);
        moving->Highlight(false, true, false);
        m_selected = nullptr;
    }
    m_moveTimer.Init(c_delayTime);
    m_moveTimer.Reset();
    // SelectPressed switches the menu off while a row is in hand, so it has to be switched on
    // again here.
    if (ButtonMenu* menu = m_buttons.get())
        menu->SetEnabled(true);
}

void JukeboxPlaylistUI::Setup()
{
    Init();
    entity()->SetActive(true);
    // Sets the content height, through RefreshNumbers, before the view is reset below.
    RefreshSongList();
    if (QuorvEngine::UIScrollView* view = m_scrollView.get())
    {
        view->ResetPosition(false);
        // Taken right after the reset, this is the zero point from which SongHighlighted works out
        // where each row lies.
        m_scrollStartingPos = view->transform()->localPosition().y;
    }
    if (ButtonMenu* menu = m_buttons.get())
        menu->ResetMenu();
    if (CUIEventReceiver* up = m_arrowUp.get())
        up->entity()->SetActive(false);
    if (CUIEventReceiver* down = m_arrowDown.get())
        down->entity()->SetActive(ShowsDownArrow());
}

JukeboxSongUI* JukeboxPlaylistUI::TakeRow()
{
    // Lets rows be asked for before anything else has called Init, since the pool does not exist
    // until then.
    if (!m_initialized)
        Init();
    QuorvEngine::Entity* copy = m_songPool ? m_songPool->GetSceneEntity(true) : nullptr;
    JukeboxSongUI* row = copy != nullptr ? copy->GetComponent<JukeboxSongUI>() : nullptr;
    if (row != nullptr)
    {
        // Set before the caller runs Setup, because Setup and the calls under it read the editor
        // through this pointer.
        row->m_playlist = this;
        row->m_poolObject = copy->GetComponent<CEntityPoolObject>();
    }
    return row;
}

void JukeboxPlaylistUI::UpdateSongObjects(const std::vector<BrimorData::SongObject*>& songs)
{
    if (!m_initialized)
        Init();
    m_currentSheetName.clear();
    // Highlights are cleared while the rows are still listed, because Highlight reports back to
    // SongHighlighted, which works on the menu and m_highlighted.
    for (JukeboxSongUI* row : m_songs)
        if (row->m_selected)
            row->Highlight(false, true, false);
    if (m_songPool)
        m_songPool->ReleaseAllObjects();
    if (ButtonMenu* menu = m_buttons.get())
        menu->ClearButtons();
    // These lists and pointers refer to pooled rows without owning them, so they are emptied once
    // the rows are released and before any row is handed out again.
    m_songs.clear();
    m_selectedSongs.clear();
    m_selected = nullptr;
    m_highlighted = nullptr;
    for (size_t i = 0; i < songs.size(); ++i)
    {
        BrimorData::SongObject* song = songs[i];
        if (song == nullptr || song->sheetName != m_currentSheetName)
            continue;
        // A song that appears twice in the catalogue gets one row.
        if (std::any_of(m_songs.begin(), m_songs.end(), [song](const JukeboxSongUI* row) { return row->m_song == song; }))
            continue;
        JukeboxSongUI* row = TakeRow();
        // If the pool gives no usable row, the song is left out and the rest of the list is still
        // built.
        if (row == nullptr)
            continue;
        // The index is the song's place in the catalogue, not its place in m_songs; the two drift
        // apart once an entry is skipped.
        row->Setup(static_cast<int32_t>(i), song);
        row->transform()->SetLocalRotation(QuorvEngine::Quaternion::identity);
        row->transform()->SetLocalScale(QuorvEngine::Vector3::one);
        m_songs.push_back(row);
        if (ButtonMenu* menu = m_buttons.get())
            menu->AddButton(row, -1);
    }
    // From here on OnDisable may save.
    m_built = true;
    UpdateContentHeight();
    if (CUIEventReceiver* up = m_arrowUp.get())
        up->entity()->SetActive(false);
    if (CUIEventReceiver* down = m_arrowDown.get())
        down->entity()->SetActive(ShowsDownArrow());
}

void JukeboxPlaylistUI::LoadPlaylist()
{
    // The playlist is stored as node names joined by commas, in play order. An empty text selects
    // every listed row instead.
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
        // With "a,b" the first comma is at 1 and gives "a"; the next search finds none, so min
        // turns npos into the length 3 and gives "b". Start then becomes 4, past the end, and the
        // loop stops.
        const size_t comma = std::min(stored.find(',', start), stored.size());
        const std::string_view name(stored.data() + start, comma - start);
        for (JukeboxSongUI* row : m_songs)
            if (row->m_song != nullptr && row->m_song->nodeName == name &&
                std::find(m_selectedSongs.begin(), m_selectedSongs.end(), row) == m_selectedSongs.end())
            {
                // Appending in stored order restores the play order. A name without a row is
                // dropped, and a row already taken is not taken twice.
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
        // The comma goes in front of each name but the first. LoadPlaylist splits at every comma,
        // so a node name must not contain one.
        if (!stored.empty())
            stored += ',';
        stored += row->m_song != nullptr ? row->m_song->nodeName : std::string();
    }
    OmbrelPrefs::WriteString(c_saveName, stored);
    OmbrelPrefs::Save();
}

void JukeboxPlaylistUI::OnDisable()
{
    // Before the rows are built m_selectedSongs is empty, and saving then would overwrite the
    // stored playlist with nothing.
    if (m_built)
        SavePlaylist();
}

void JukeboxPlaylistUI::SelectAll()
{
    // Rows already in the playlist keep their order; the others follow in list order.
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
    // Each row is unmarked before the list is emptied, since afterwards there would be nothing
    // left to say which rows to change.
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
        // Zero padding makes the names sort as text in play order, with 002 before 010, and
        // "SelectedSong" sorts ahead of "Song". The names are set before the table is
        // repositioned.
        m_selectedSongs[i]->entity()->SetName(fmt::format("SelectedSong{:03}", i));
    }
    if (QuorvEngine::UITable* table = m_table.get())
        table->Reposition();
    UpdateContentHeight();
}

void JukeboxPlaylistUI::UpdateContentHeight()
{
    // The view's range follows the rows, each a song's step high, as the highlight's scrolling counts
    // them; a range left as the layout gave it would keep later rows out of reach.
    if (QuorvEngine::UIScrollView* view = m_scrollView.get())
    {
        view->SetContentHeight(c_amtPerSong * static_cast<float>(m_songs.size()));
        // The height may have shrunk, so the view is brought back within its new range.
        view->RestrictWithinBounds();
    }
}

void JukeboxPlaylistUI::RefreshSongList()
{
    ButtonMenu* menu = m_buttons.get();
    if (menu != nullptr)
    {
        // The menu is rebuilt with playlist rows first, so a row's index in m_selectedSongs is
        // also its menu index; MoveSelected relies on this. Clearing the menu means callers that
        // want a button selected must set it again afterwards.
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
        // Rows outside the playlist lose their number and are named by their place in the full
        // list.
        row->NumberUpdate(-1);
        row->entity()->SetName(fmt::format("Song{:03}", j));
    }
    // Comes last because it repositions the table, which should see the names of both groups
    // already updated.
    RefreshNumbers();
}

void JukeboxPlaylistUI::SetOptions(bool add, bool select, bool done, bool remove, bool start)
{
    BottomRightButtons* options = m_options.get();
    if (options == nullptr)
        return;
    // The position in this array is the option's index in the corner buttons, so the order must
    // match theirs.
    const bool shown[] = {add, select, done, remove, start};
    for (int32_t i = 0; i < 5; ++i)
        options->SetVisible(i, shown[i], i == 4);
}

void JukeboxPlaylistUI::SongHighlighted(JukeboxSongUI* row, bool highlighted, bool fromMouse)
{
    // A row losing its highlight clears m_highlighted only if it still holds it; the row that
    // gained the cursor may have reported first.
    if (highlighted)
        m_highlighted = row;
    else if (m_highlighted == row)
        m_highlighted = nullptr;
    const bool mouse = QuorvEngine::UICamera::currentScheme() == QuorvEngine::UICamera::ControlScheme::Mouse;
    const bool start = !m_selectedSongs.empty();
    // A row in hand offers done and remove. A highlighted playlist row offers select, and remove
    // as well unless the mouse is in use. Otherwise add is offered if the menu has a selected
    // button. Start appears in the last two cases when the playlist is not empty.
    if (m_selected != nullptr)
        SetOptions(false, false, true, true, false);
    else if (highlighted && row != nullptr && row->m_inPlaylist)
        SetOptions(false, true, false, !mouse, start);
    else
    {
        const ButtonMenu* menu = m_buttons.get();
        SetOptions(menu != nullptr && menu->SelectedButton() != nullptr, false, false, false, start);
    }
    // A row the mouse points at is already in view, and scrolling would pull it from under the
    // pointer.
    if (fromMouse || !highlighted || row == nullptr)
        return;
    const ButtonMenu* menu = m_buttons.get();
    QuorvEngine::UIScrollView* view = m_scrollView.get();
    if (menu == nullptr || view == nullptr)
        return;
    const auto& buttons = menu->m_buttons;
    const auto at = std::find_if(buttons.begin(), buttons.end(), [row](const QuorvEngine::Ref<ButtonTweener>& each) { return each.get() == row; });
    if (at == buttons.end())
        return;
    // The index in the menu, not in m_songs, since the menu has playlist rows first.
    const int32_t a = static_cast<int32_t>(at - buttons.begin());
    const int32_t last = static_cast<int32_t>(buttons.size()) - 1;
    const float y = view->transform()->localPosition().y;
    const float h = view->viewHeight;
    // Suppose a step of 50, a start of 0 and a view 200 high. Row 5 spans 250 to 300; at y = 0 its
    // bottom lies 100 below the view, so the content moves by 100. Going back to row 1, its top of
    // 50 is less than y = 100, so it moves by -50.
    const float top = m_scrollStartingPos + c_amtPerSong * static_cast<float>(a);
    const float bottom = m_scrollStartingPos + c_amtPerSong * static_cast<float>(a + 1);
    // The content moves up (y grows) to bring later rows into the view.
    if (y > top)
    {
        view->MoveRelative(QuorvEngine::Vector3(0.0f, top - y, 0.0f));
        view->RestrictWithinBounds();
        // Going up, the up arrow goes out at the first row while the down arrow stays on; the
        // other branch mirrors this at the last row.
        if (CUIEventReceiver* up = m_arrowUp.get())
            up->entity()->SetActive(a > 0);
        if (CUIEventReceiver* down = m_arrowDown.get())
            down->entity()->SetActive(true);
    }
    else if (bottom > y + h)
    {
        view->MoveRelative(QuorvEngine::Vector3(0.0f, bottom - (y + h), 0.0f));
        view->RestrictWithinBounds();
        if (CUIEventReceiver* up = m_arrowUp.get())
            up->entity()->SetActive(true);
        if (CUIEventReceiver* down = m_arrowDown.get())
            down->entity()->SetActive(a != last);
    }
}

void JukeboxPlaylistUI::OnPan(float delta)
{
    if (QuorvEngine::UIScrollView* view = m_scrollView.get())
        view->Pan(delta);
    UpdateArrows();
}

void JukeboxPlaylistUI::UpdateArrows()
{
    const QuorvEngine::UIScrollView* view = m_scrollView.get();
    if (view == nullptr)
        return;
    // After a free pan no row index is at hand, so the view itself is asked whether there is more
    // in each direction.
    if (CUIEventReceiver* up = m_arrowUp.get())
        up->entity()->SetActive(view->CanMoveTowardStart());
    if (CUIEventReceiver* down = m_arrowDown.get())
        down->entity()->SetActive(view->CanMoveTowardEnd());
}

// Called through the arrows' hold callbacks; the two directions differ only in the sign of the
// step and share OnPan, which also updates the arrows.
void JukeboxPlaylistUI::ScrollUpPressed() { OnPan(s_scrollAmt * c_scrollSpeed); }

void JukeboxPlaylistUI::ScrollDownPressed() { OnPan(-s_scrollAmt * c_scrollSpeed); }

void JukeboxPlaylistUI::UpdateAcceptingInput(bool accepting)
{
    if (ButtonMenu* menu = m_buttons.get())
        menu->UpdateAcceptingInput(accepting);
}

void JukeboxPlaylistUI::StepFrame(float upAxis, float downAxis, bool selectDown, bool acceptingInput, float deltaTime)
{
    if (!acceptingInput)
    {
        // While input is refused the timer is reset, so a direction held across the pause does not
        // carry on an old repeat delay.
        m_moveTimer.Update(deltaTime);
        m_moveTimer.Reset();
        return;
    }
    if (m_selected != nullptr)
    {
        // With a row in hand the axes move it, and the select input is not looked at here.
        StepMove(upAxis, downAxis, deltaTime);
        return;
    }
    m_moveTimer.Update(deltaTime);
    if (!selectDown)
        return;
    // The menu holds its buttons by their base type; the cast skips an empty selection or a button
    // that is not a song row.
    if (const ButtonMenu* menu = m_buttons.get())
        if (auto* row = dynamic_cast<JukeboxSongUI*>(menu->SelectedButton()))
            SongClicked(row);
}

void JukeboxPlaylistUI::Update()
{
    const GameMaster* master = GameMaster::Instance();
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (input == nullptr)
        return;
    // An editor without a window always accepts input.
    const bool accepting = m_window == nullptr || m_window->AcceptingInput();
    StepFrame(input->GetAxisAndKeyValue(eGameInput::kMenuNavigateUp, 1.0f, 1.0f, 0.0f),
              input->GetAxisAndKeyValue(eGameInput::kMenuNavigateDown, -1.0f, -1.0f, 0.0f),
              input->GetInputState(eGameInput::kMenuSelect) == eInputState::kDown, accepting, QuorvEngine::Time::unscaledDeltaTime());
}

void JukeboxPlaylistUI::SongClicked(JukeboxSongUI* row)
{
    if (row == nullptr)
        return;
    // With nothing in hand, a click picks up a playlist row, or adds another row and picks it up.
    // With a row in hand, a click on that row puts it down and clicks on others are ignored.
    if (m_selected == nullptr)
    {
        // The press handlers act on m_highlighted, so a clicked row must become the highlighted
        // one first.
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
    // New songs join at the end. The list is refreshed before the button is selected, because the
    // refresh empties and refills the menu.
    m_selectedSongs.push_back(row);
    RefreshSongList();
    if (ButtonMenu* menu = m_buttons.get())
        menu->SetSelectedButton(row);
    row->Added();
    // The added row goes straight into the player's hand, ready to be moved to its place.
    SelectPressed();
}

void JukeboxPlaylistUI::SelectPressed()
{
    m_selected = m_highlighted;
    if (m_selected == nullptr)
        return;
    m_selected->Select(true, false);
    // With the menu off, up and down move the row in hand instead of the cursor.
    if (ButtonMenu* menu = m_buttons.get())
        menu->SetEnabled(false);
    m_moveTimer.Init(c_delayTime);
    // A reset timer lets the first push move the row without waiting.
    m_moveTimer.Reset();
    // Called once m_selected is set, so the corner options change to done and remove; as this is
    // not a mouse highlight, the row is also scrolled into view.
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
    // Set again after the menu calls, so RemovePressed, which puts the row down first, still finds
    // the same row highlighted.
    m_highlighted = row;
    // Cleared before the highlight is reported; otherwise the options would stay on those of a row
    // in hand.
    m_selected = nullptr;
    SongHighlighted(row, true, false);
}

void JukeboxPlaylistUI::RemovePressed()
{
    if (m_selected != nullptr)
        DonePressed();
    // After DonePressed this is the row that was in hand, so remove works the same for a held row
    // and for one merely highlighted.
    JukeboxSongUI* row = m_highlighted;
    auto at = std::find(m_selectedSongs.begin(), m_selectedSongs.end(), row);
    if (row == nullptr || at == m_selectedSongs.end())
        return;
    m_selectedSongs.erase(at);
    RefreshSongList();
    if (ButtonMenu* menu = m_buttons.get())
        menu->SetSelectedButton(row);
    // Follows the erase and refresh, and puts back the colours and, if the row is still
    // highlighted, its add mark.
    row->Removed();
}

void JukeboxPlaylistUI::MoveSelected(int32_t index)
{
    auto at = std::find(m_selectedSongs.begin(), m_selectedSongs.end(), m_selected);
    if (m_selected == nullptr || at == m_selectedSongs.end() || index < 0 || index >= static_cast<int32_t>(m_selectedSongs.size()))
        return;
    // The index is the final place. Moving b to 2 in a, b, c, d leaves a, c, d after the erase and
    // gives a, c, b, d after the insert. The range check above used the full size, so the index is
    // at most the shortened size and the insert is valid.
    m_selectedSongs.erase(at);
    m_selectedSongs.insert(m_selectedSongs.begin() + index, m_selected);
    if (ButtonMenu* menu = m_buttons.get())
    {
        // The menu repeats the same move without a full rebuild, which works because playlist rows
        // lead the menu in the same order.
        menu->RemoveButton(m_selected, false);
        menu->AddButton(m_selected, index);
        menu->SetSelectedButton(m_selected);
    }
    RefreshNumbers();
}

void JukeboxPlaylistUI::MoveUpPressed()
{
    auto at = std::find(m_selectedSongs.begin(), m_selectedSongs.end(), m_selected);
    // The first row does not wrap round to the end. With nothing in hand the search finds no row
    // and nothing happens.
    if (at != m_selectedSongs.end() && at != m_selectedSongs.begin())
        MoveSelected(static_cast<int32_t>(at - m_selectedSongs.begin()) - 1);
}

void JukeboxPlaylistUI::MoveDownPressed()
{
    auto at = std::find(m_selectedSongs.begin(), m_selectedSongs.end(), m_selected);
    // The last playlist row stays where it is, so a move never carries it in among the songs
    // outside the playlist.
    if (at != m_selectedSongs.end() && at + 1 != m_selectedSongs.end())
        MoveSelected(static_cast<int32_t>(at - m_selectedSongs.begin()) + 1);
}

void JukeboxPlaylistUI::StepMove(float upAxis, float downAxis, float deltaTime)
{
    m_moveTimer.Update(deltaTime);
    if (m_selected == nullptr)
        return;
    // Up wins when both directions are pushed, and down reads as negative, matching the values
    // Update passes in.
    const bool up = upAxis > c_threshold;
    const bool down = !up && downAxis < -c_threshold;
    if (!up && !down)
    {
        // Letting go of the stick drops the delay, so quick separate pushes each move the row at
        // once.
        m_moveTimer.Reset();
        return;
    }
    // While a direction is held, the row moves again only after c_delayTime has run out since the
    // last step.
    if (m_moveTimer.Running() && !m_moveTimer.IsElapsed())
        return;
    if (up)
        MoveUpPressed();
    else
        MoveDownPressed();
    // Armed again after each step, even at the end of the list where the row could not move.
    m_moveTimer.Init(c_delayTime);
    m_moveTimer.Restart();
}
