/*
 * Puts a jukebox playlist in a bare engine scene and drives it by calling its handlers directly,
 * then compares the resulting order, numbers and row names. Songs() hands the catalogue over,
 * LoadPlaylist() picks from those rows by the stored string, and clicks, highlights and steps
 * change the order from there. A menu, corner buttons, scroll view and arrows are attached only in
 * the tests that look at them, before the songs are fed in. The window's prompt prefix is checked
 * by itself, with no scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "frontend/JukeboxPlaylistUI.h"
#include "frontend/ZenJukeboxWindow.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIScrollView.h"
#include "ui/windows/CUIEventReceiver.h"
#include "engine/ui/UITweener.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "save/OmbrelPrefs.h"
#include "storydata/SongObject.h"
#include "tests/support/ResetGameStatics.h"

namespace {

class JukeboxPlaylistTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        m_engine = std::make_unique<QuorvEngine::Engine>();
        m_playlist = QuorvEngine::Entity::Create("Playlist", m_engine->entryScene())->AddComponent<JukeboxPlaylistUI>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the scene goes first, then the statics. The song objects are
        // fixture members and are destroyed later still, so the rows' song pointers hold while the
        // scene is taken down.
        m_engine.reset();
        BrimorTest::ResetGameStatics();
    }
    // Adds to the songs already held and hands over the whole of m_songs, so a second call without
    // a clear lists the earlier songs again ahead of the new ones. The song named by sheetOf gets
    // a sheet name, which keeps it from getting a row.
    void Songs(std::vector<std::string> names, std::string sheetOf = "")
    {
        for (const std::string& name : names)
        {
            m_songs.push_back(std::make_unique<BrimorData::SongObject>());
            m_songs.back()->nodeName = name;
            m_songs.back()->songName = "Song " + name;
            m_songs.back()->sheetName = name == sheetOf ? "Sheet" : "";
        }
        std::vector<BrimorData::SongObject*> list;
        for (const auto& song : m_songs)
            list.push_back(song.get());
        m_playlist->UpdateSongObjects(list);
    }
    // Writes the play order as name#number@entity per row. With b before a it reads
    // "b#1@SelectedSong000 a#2@SelectedSong001": the number shown counts from one, the entity name
    // from zero in three digits.
    std::string Order() const
    {
        std::string out;
        for (const JukeboxSongUI* row : m_playlist->Playlist())
            out += (out.empty() ? "" : " ") + row->m_song->nodeName + "#" + row->NumberText() + "@" + row->entity()->name();
        return out;
    }
    // Searches all rows, not just the playlist's, so a song out of the list is found too. A song
    // without a row gives null.
    JukeboxSongUI* Row(const std::string& name) const
    {
        for (JukeboxSongUI* row : m_playlist->m_songs)
            if (row->m_song->nodeName == name)
                return row;
        return nullptr;
    }

    std::unique_ptr<QuorvEngine::Engine> m_engine;
    JukeboxPlaylistUI* m_playlist = nullptr;
    std::vector<std::unique_ptr<BrimorData::SongObject>> m_songs;
};

TEST_F(JukeboxPlaylistTest, TheStoredListIsReadSkippingUnknownAndRepeatedNamesAndAnEmptyOneSelectsAll)
{
    Songs({"a", "b", "c"});
    m_playlist->LoadPlaylist();
    EXPECT_EQ(Order(), "a#1@SelectedSong000 b#2@SelectedSong001 c#3@SelectedSong002") << "no stored list: all, catalogue order";

    // Read in turn: b takes place 1, a takes place 2, zz has no row and is passed over, and the
    // second a is already listed. Saving then writes "b,a", so the dropped names leave the stored
    // string as well.
    OmbrelPrefs::WriteString(JukeboxPlaylistUI::c_saveName, "b,a,zz,a");
    m_playlist->LoadPlaylist();
    EXPECT_EQ(Order(), "b#1@SelectedSong000 a#2@SelectedSong001");
    EXPECT_EQ(Row("c")->NumberText(), "");
    EXPECT_EQ(Row("c")->entity()->name(), "Song002") << "rows out of the list keep their catalogue place";
    m_playlist->SavePlaylist();
    EXPECT_EQ(OmbrelPrefs::ReadString(JukeboxPlaylistUI::c_saveName, "?"), "b,a");

    m_playlist->ClearPlaylist();
    m_playlist->SavePlaylist();
    // The "?" would come back if the key were not there, so this tells a stored empty list from no
    // stored list.
    EXPECT_EQ(OmbrelPrefs::ReadString(JukeboxPlaylistUI::c_saveName, "?"), "");
    m_playlist->LoadPlaylist();
    EXPECT_EQ(m_playlist->Playlist().size(), 3u) << "the next opening selects all";
}

TEST_F(JukeboxPlaylistTest, AnAddedSongIsLastAndMovingAndAHeldDirectionMovesItEveryHalfSecond)
{
    Songs({"a", "b", "c", "d"});
    OmbrelPrefs::WriteString(JukeboxPlaylistUI::c_saveName, "a,b,c");
    m_playlist->LoadPlaylist();
    m_playlist->SongClicked(Row("d"));
    EXPECT_EQ(m_playlist->Playlist().back(), Row("d"));
    EXPECT_EQ(m_playlist->SelectedSong(), Row("d")) << "the new song moves at once";
    // A positive first value moves the row towards the front, here from index 3 to 2, and the move
    // starts the half-second wait.
    m_playlist->StepMove(1.0f, 0.0f, 0.016f);
    EXPECT_EQ(m_playlist->Playlist()[2], Row("d"));
    for (int i = 0; i < 10; ++i)
        m_playlist->StepMove(1.0f, 0.0f, 0.04f);  // 0.4 s held
    EXPECT_EQ(m_playlist->Playlist()[2], Row("d")) << "no second move before 0.5 s";
    // 0.4 s plus 0.11 s is 0.51 s of holding, past the half second, so the row goes from index 2
    // to 1.
    m_playlist->StepMove(1.0f, 0.0f, 0.11f);
    EXPECT_EQ(m_playlist->Playlist()[1], Row("d"));
    // A step with both values at zero counts as letting go and ends the wait. The second value
    // works like the first, so -1 moves d back from index 1 to 2.
    m_playlist->StepMove(0.0f, 0.0f, 0.016f);
    m_playlist->StepMove(0.0f, -1.0f, 0.016f);
    EXPECT_EQ(m_playlist->Playlist()[2], Row("d")) << "letting go allows the next move at once";
    m_playlist->SongClicked(Row("d"));
    EXPECT_EQ(m_playlist->SelectedSong(), nullptr);
    EXPECT_EQ(Order(), "a#1@SelectedSong000 b#2@SelectedSong001 d#3@SelectedSong002 c#4@SelectedSong003");
    // RemovePressed works on the highlighted row, with nothing selected. The rows behind b close
    // up, d from 3 to 2 and c from 4 to 3.
    m_playlist->SongHighlighted(Row("b"), true, false);
    m_playlist->RemovePressed();
    EXPECT_EQ(Order(), "a#1@SelectedSong000 d#2@SelectedSong001 c#3@SelectedSong002");
    EXPECT_EQ(Row("b")->entity()->name(), "Song001");
}

TEST_F(JukeboxPlaylistTest, ASongWithASheetNameIsNeverListedAndTenSongsShowTheDownArrow)
{
    Songs({"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"});
    EXPECT_FALSE(m_playlist->ShowsDownArrow());
    m_songs.clear();
    Songs({"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10", "sheeted"}, "sheeted");
    EXPECT_EQ(m_playlist->m_songs.size(), 10u);
    EXPECT_EQ(Row("sheeted"), nullptr);
    EXPECT_TRUE(m_playlist->ShowsDownArrow());
}

TEST(ZenJukeboxWindowPrompt, ThePrefixFollowsTheControlType)
{
    EXPECT_EQ(ZenJukeboxWindow::PromptPrefix(false, eControlType::kXboxOne), "[XAR] ");
    EXPECT_EQ(ZenJukeboxWindow::PromptPrefix(false, eControlType::kXbox360), "[XAR] ");
    EXPECT_EQ(ZenJukeboxWindow::PromptPrefix(false, eControlType::kPS4), "[PAR] ");
    EXPECT_EQ(ZenJukeboxWindow::PromptPrefix(false, eControlType::kPC), "[SPACE] ");
    // An empty prefix and no value are separate answers: with true the PS4 prefix is empty, while
    // an unknown control type yields no value at all, so a caller has to test for one.
    EXPECT_EQ(ZenJukeboxWindow::PromptPrefix(true, eControlType::kPS4), "");
    EXPECT_EQ(ZenJukeboxWindow::PromptPrefix(false, eControlType::kUnknown), std::nullopt);
}

}  // namespace

namespace {

// With its menu and corner buttons: the menu lists the playlist first in play order, a moved row takes
// its new place in it, and the corner buttons follow the highlighted row (select for a playlist row,
// add for another, done and remove while moving; start while the playlist has songs).
TEST_F(JukeboxPlaylistTest, TheMenuFollowsThePlaylistAndTheCornerButtonsTheHighlightedRow)
{
    using QuorvEngine::Entity;
    auto* menu = Entity::Create("Menu", m_engine->entryScene())->AddComponent<ButtonMenu>();
    auto* options = Entity::Create("Options", m_engine->entryScene())->AddComponent<BottomRightButtons>();
    // The playlist addresses the corner buttons by position, so five must be there in the order
    // add, select, done, remove, start. The corners lambda below prints them in that order, a 1
    // for each shown.
    for (int i = 0; i < 5; ++i)
        options->m_buttons.emplace_back(Entity::Create("Corner" + std::to_string(i), m_engine->entryScene())->AddComponent<ButtonTweener>());
    m_playlist->m_buttons = menu;
    m_playlist->m_options = options;
    Songs({"a", "b", "c"});
    OmbrelPrefs::WriteString(JukeboxPlaylistUI::c_saveName, "b,a");
    m_playlist->LoadPlaylist();
    const auto menuOrder = [menu] {
        std::string out;
        for (const auto& button : menu->m_buttons)
            out += static_cast<JukeboxSongUI*>(button.get())->m_song->nodeName;
        return out;
    };
    const auto corners = [options] {
        std::string out;
        for (const auto& button : options->m_buttons)
            out += button->m_shouldShow ? '1' : '0';
        return out;
    };
    EXPECT_EQ(menuOrder(), "bac");
    // The scheme decides on remove: with a controller a playlist row offers it, with the mouse it
    // does not.
    QuorvEngine::UICamera::SetCurrentScheme(QuorvEngine::UICamera::ControlScheme::Controller);
    struct Case
    {
        const char* row;
        const char* corners;  // add, select, done, remove, start
    };
    for (const Case& c : {Case{"a", "01011"}, Case{"c", "00001"}})
    {
        // With no menu selection, c gets only start. The add button needs the menu to be on the
        // row as well, which the check after the loop shows: 00001 becomes 10001.
        menu->SetSelectedButton(nullptr);
        m_playlist->SongHighlighted(Row(c.row), true, false);
        EXPECT_EQ(corners(), c.corners) << c.row;
    }
    menu->SetSelectedButton(Row("c"));
    m_playlist->SongHighlighted(Row("c"), true, false);
    EXPECT_EQ(corners(), "10001") << "a row out of the list, with the menu on it";

    m_playlist->SongHighlighted(Row("a"), true, false);
    // Selecting the highlighted row starts a move, which swaps select and start for done while
    // remove stays: 01011 becomes 00110.
    m_playlist->SelectPressed();
    EXPECT_EQ(corners(), "00110") << "moving";
    m_playlist->MoveUpPressed();
    EXPECT_EQ(menuOrder(), "abc");
    EXPECT_EQ(menu->SelectedButton(), Row("a"));
    m_playlist->DonePressed();
    EXPECT_EQ(corners(), "01011");
    QuorvEngine::UICamera::SetCurrentScheme(QuorvEngine::UICamera::ControlScheme::Mouse);
    m_playlist->SongHighlighted(Row("a"), true, false);
    EXPECT_EQ(corners(), "01001") << "no remove for a playlist row with the mouse";
}

}  // namespace

namespace {

std::vector<const QuorvEngine::Entity*> RowEntities(const JukeboxPlaylistUI& playlist)
{
    std::vector<const QuorvEngine::Entity*> out;
    for (const JukeboxSongUI* row : playlist.m_songs)
        out.push_back(row->entity());
    return out;
}

// A rebuilt list hands the same rows out again (nothing made or destroyed per build), and a row
// highlighted by the menu is scrolled into the eight-row view in steps of one row height.
TEST_F(JukeboxPlaylistTest, RowsComeBackFromThePoolAndTheHighlightedRowIsScrolledIntoView)
{
    using QuorvEngine::Entity;
    auto* menu = Entity::Create("Menu", m_engine->entryScene())->AddComponent<ButtonMenu>();
    auto* view = Entity::Create("View", m_engine->entryScene())->AddComponent<QuorvEngine::UIScrollView>();
    auto* up = Entity::Create("Up", m_engine->entryScene())->AddComponent<CUIEventReceiver>();
    auto* down = Entity::Create("Down", m_engine->entryScene())->AddComponent<CUIEventReceiver>();
    view->movement = QuorvEngine::UIScrollView::Movement::Vertical;
    view->viewHeight = JukeboxPlaylistUI::c_amtPerSong * JukeboxPlaylistUI::c_numSongsAtOnce;
    // Twelve rows of content in a view eight rows tall leave four rows of travel, which is the
    // largest offset in the cases below.
    view->SetContentHeight(JukeboxPlaylistUI::c_amtPerSong * 12);
    m_playlist->m_buttons = menu;
    m_playlist->m_scrollView = view;
    m_playlist->m_arrowUp = up;
    m_playlist->m_arrowDown = down;
    m_playlist->Init();

    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back("s" + std::to_string(i));
    Songs(names);
    const std::vector<const Entity*> first = RowEntities(*m_playlist);
    EXPECT_TRUE(down->entity()->activeSelf());
    std::vector<BrimorData::SongObject*> again;
    for (const auto& song : m_songs)
        again.push_back(song.get());
    m_playlist->UpdateSongObjects(again);
    EXPECT_EQ(RowEntities(*m_playlist), first) << "the same rows, in the same order";
    // Dropping to two songs and going back to twelve must not shuffle the rows: the pool has to
    // hand them out in their earlier order for the next comparison to hold.
    m_playlist->UpdateSongObjects({again[0], again[1]});
    EXPECT_FALSE(first.back()->activeSelf()) << "a row no longer listed goes back to the pool, inactive";
    m_playlist->UpdateSongObjects(again);
    EXPECT_EQ(RowEntities(*m_playlist), first);

    m_playlist->LoadPlaylist();
    m_playlist->Setup();
    const float start = view->transform()->localPosition().y;
    struct Case
    {
        int row;
        float y;  // in rows below the start
        bool up, down;
    };
    // At offset 0 rows 0 to 7 are in view, so 7 moves nothing. Row 9 needs 9 - 7 = 2 rows and row
    // 11 needs 4, the end, where the down arrow goes. Row 3 then lies above the view and becomes
    // its top row at offset 3; row 0 brings it back to 0.
    for (const Case& c : {Case{7, 0, false, true}, Case{9, 2, true, true}, Case{11, 4, true, false}, Case{3, 3, true, true}, Case{0, 0, false, true}})
    {
        menu->SetSelectedButton(Row("s" + std::to_string(c.row)));
        EXPECT_FLOAT_EQ(view->transform()->localPosition().y, start + c.y * JukeboxPlaylistUI::c_amtPerSong) << c.row;
        if (c.y != 0 || c.row == 0)
        {
            EXPECT_EQ(up->entity()->activeSelf(), c.up) << c.row;
            EXPECT_EQ(down->entity()->activeSelf(), c.down) << c.row;
        }
    }
    m_playlist->ScrollDownPressed();
    EXPECT_GT(view->transform()->localPosition().y, start);
    EXPECT_TRUE(up->entity()->activeSelf()) << "a pan shows the arrow it can go back by";
}

// The frame step: the select input chooses the menu's row (a song out of the list joins it and moves);
// while moving, the held direction moves it; a window not accepting input does neither.
TEST_F(JukeboxPlaylistTest, TheFrameStepChoosesTheMenusRowAndMovesItOnlyWhileInputIsAccepted)
{
    auto* menu = QuorvEngine::Entity::Create("Menu", m_engine->entryScene())->AddComponent<ButtonMenu>();
    m_playlist->m_buttons = menu;
    Songs({"a", "b", "c"});
    OmbrelPrefs::WriteString(JukeboxPlaylistUI::c_saveName, "a,b");
    m_playlist->LoadPlaylist();
    menu->SetSelectedButton(Row("c"));
    m_playlist->StepFrame(0.0f, 0.0f, true, false, 0.016f);
    EXPECT_EQ(m_playlist->Playlist().size(), 2u) << "not accepting input";
    m_playlist->StepFrame(0.0f, 0.0f, true, true, 0.016f);
    EXPECT_EQ(m_playlist->SelectedSong(), Row("c"));
    EXPECT_EQ(Order(), "a#1@SelectedSong000 b#2@SelectedSong001 c#3@SelectedSong002");
    m_playlist->StepFrame(1.0f, 0.0f, false, false, 0.016f);
    EXPECT_EQ(m_playlist->Playlist()[2], Row("c")) << "not accepting input";
    // Select and a direction arrive together. Taken as a select, the input would put c down as a
    // second click does; instead c goes from index 2 to 1 and stays selected.
    m_playlist->StepFrame(1.0f, 0.0f, true, true, 0.016f);
    EXPECT_EQ(m_playlist->Playlist()[1], Row("c")) << "moving: the held direction, not the select input";
    EXPECT_EQ(m_playlist->SelectedSong(), Row("c"));
}

}  // namespace

namespace {

// A row being moved grows its title and artist, and pulses them once grown; a row that is not the one
// moving does not pulse, and an immediate deselect rewinds both tweens.
TEST_F(JukeboxPlaylistTest, TheMovingRowGrowsThenPulsesAndAnImmediateDeselectRewinds)
{
    using QuorvEngine::Entity;
    Entity* e = Entity::Create("Row", m_engine->entryScene());
    // Held inactive so that the row wakes with both labels already set; the tweens asserted below
    // exist by then.
    e->SetActive(false);
    auto* row = e->AddComponent<JukeboxSongUI>();
    for (auto* label : {&row->m_title, &row->m_artist})
    {
        Entity* l = Entity::Create("Label", m_engine->entryScene());
        l->transform()->SetParent(e->transform(), false);
        *label = l->AddComponent<OmbrelUiLabel>();
    }
    e->SetActive(true);
    row->m_playlist = m_playlist;
    ASSERT_TRUE(row->m_selectTweens[0] && row->m_pulseTweens[1]);
    QuorvEngine::UITweener* grow = row->m_selectTweens[0]->m_tween.get();
    QuorvEngine::UITweener* pulse = row->m_pulseTweens[1]->m_tween.get();
    EXPECT_FALSE(grow->enabled());
    row->Select(true, false);
    EXPECT_TRUE(grow->enabled());
    EXPECT_EQ(grow->direction(), QuorvEngine::UITweener::Direction::Forward);
    row->ResizeFinished();
    EXPECT_FALSE(pulse->enabled()) << "not the row being moved";
    // Set directly, since ResizeFinished() pulses only for the row its playlist has as selected;
    // the same call did nothing a moment ago.
    m_playlist->m_selected = row;
    row->ResizeFinished();
    EXPECT_TRUE(pulse->enabled());
    row->Select(false, true);
    EXPECT_FALSE(pulse->enabled());
    EXPECT_FALSE(grow->enabled());
    EXPECT_FLOAT_EQ(grow->tweenFactor(), 0.0f);
}

}  // namespace
