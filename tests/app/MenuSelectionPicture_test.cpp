// The selected entry of a menu moved through with keys or a pad is the one drawn selected: each case
// plays a road to a menu (with keys added to it where the road itself does not move), takes the picture
// and finds the selection's gold (the lit label over the highlight bar, the bar itself where a panel
// tints its sprites, or a tab's underline), or the bar where no label is lit, on the entry that is
// current, and none of it on the one that was current before or is not. Rows count from the picture's
// bottom.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/math/Color.h"
#include "tests/support/BrimorRun.h"
#include "tests/support/UIPictureRoad.h"

namespace {

using QuorvEngine::Color;
using QuorvEngine::Texture2D;

// Columns [left, right) and rows [bottom, top) of the picture.
struct EntryBox
{
    int32_t left, right, bottom, top;
};

// The gold of a selection: the lit label of the palette's chosen colour, or the highlight sprite drawn
// untinted. White letters, the dark panels and the blue bar under a lit label are not.
bool IsSelectionGold(const Color& pixel) { return pixel.r > 0.7f && pixel.g > 0.55f && pixel.b < 0.45f && pixel.r > pixel.b + 0.3f; }

// The blue highlight bar itself, where the label it lies under is not lit (a save slot's "New Save"):
// lighter and bluer than the dark panels around it.
bool IsSelectionBar(const Color& pixel) { return pixel.b > 0.22f && pixel.b > pixel.r + 0.08f && pixel.r < 0.3f; }

int32_t SelectionPixelsIn(const Texture2D& picture, const EntryBox& box, bool (*selection)(const Color&))
{
    int32_t count = 0;
    for (int32_t y = box.bottom; y < box.top; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
            count += selection(picture.GetPixel(x, y)) ? 1 : 0;
    return count;
}

struct MenuSelection
{
    const char* name;
    const char* road;
    const char* arguments;
    // Input lines put into the road at their times (the picture is taken before the road's next press).
    const char* moreInput;
    EntryBox selected;
    // At least this much gold on the selected entry (0: no entry of the box's is current).
    int32_t least;
    // None on these.
    std::vector<EntryBox> unselected;
    // The road needs the loopback content server; online: it answers as the online services too.
    bool serve = false;
    bool online = false;
    // Played first over the same folder, to its end: the whole road, whose finished episode the menu needs.
    bool afterTheWholeRoad = false;
    // What of the selection the boxes look for.
    bool (*selection)(const Color&) = IsSelectionGold;
};

// Main menu rows: Play, Extras, Settings. Key-binding rows: Walk Forward, Walk Left. Extras: Choices, Credits.
// Next-episode prompt: Collector's Mode, Episodes. Journal headers' bottom edge: Diary, People, Graffiti.
constexpr EntryBox c_play = {740, 1180, 545, 630}, c_extras = {740, 1180, 445, 530}, c_settings = {740, 1180, 345, 430};
constexpr EntryBox c_walkForward = {345, 840, 800, 840}, c_walkLeft = {345, 840, 729, 769};
constexpr EntryBox c_keyBindings = {700, 1220, 433, 478};
constexpr EntryBox c_choices = {700, 1220, 702, 740}, c_credits = {700, 1220, 650, 688};
constexpr EntryBox c_collector = {720, 1200, 236, 276}, c_episodes = {720, 1200, 170, 210};
// Save slots 0 and 1, inside their frames and clear of their texts.
constexpr EntryBox c_slot0 = {800, 1100, 700, 745}, c_slot1 = {620, 860, 500, 580};
constexpr EntryBox c_diaryTab = {272, 522, 988, 1010}, c_peopleTab = {555, 803, 988, 1010}, c_graffitiTab = {835, 1085, 988, 1010},
                   c_placesTab = {1115, 1365, 988, 1010};
// The audio panel's rows (Master Volume, Music, Voices, Effects) and the controls' and language panels'
// first two rows (Invert X, Invert Y; Language, Subtitles): each between its title and its bar or value,
// where only the row's mark is drawn. The headless device has no vibrator: its picker, the controls'
// top row, is hidden, and Invert X and the rows under it close up into its place.
constexpr EntryBox c_master = {640, 820, 695, 723}, c_music = {640, 820, 582, 610}, c_voices = {640, 820, 470, 498},
                   c_effects = {640, 820, 357, 385};
constexpr EntryBox c_invertX = {800, 1050, 667, 694}, c_invertY = {800, 1050, 555, 582};
constexpr EntryBox c_language = {800, 1050, 695, 722}, c_subtitles = {800, 1050, 582, 610};
// The journal's people: the left edges of Pell's and Tolvi's pictures, where a current one's frame is.
constexpr EntryBox c_pell = {528, 537, 420, 770}, c_tolvi = {1005, 1014, 420, 770};

const MenuSelection c_menus[] = {
    {"TheMainMenuOpensOnPlay", "saves.txt", "--seconds 17.9 --network-reachability lan", "", c_play, 300, {c_extras}},
    {"DownOnTheMainMenuSelectsExtras", "saves.txt", "--seconds 18.3 --network-reachability lan", "", c_extras, 300, {c_play}},
    {"DownTwiceOnTheMainMenuSelectsSettings", "settings.txt", "--seconds 18.8 --network-reachability lan", "", c_settings, 300, {c_play, c_extras}},
    // The audio panel: Down takes the mark to Music; a click on the Voices bar takes it there.
    {"DownOnTheAudioPanelMarksMusic", "audio.txt", "--seconds 23.4 --network-reachability lan", "", c_music, 1500, {c_master, c_voices, c_effects},
     false, false, false, IsSelectionBar},
    {"AClickOnTheVoicesBarMarksItsRow", "audio.txt", "--seconds 25.5 --network-reachability lan", "", c_voices, 1500,
     {c_master, c_music, c_effects}, false, false, false, IsSelectionBar},
    // The controls panel opens on Invert X, the first row it shows, and the language panel on Language.
    {"TheControlsPanelOpensMarkingInvertX", "settings.txt", "--seconds 21.8 --network-reachability lan", "", c_invertX, 1500, {c_invertY},
     false, false, false, IsSelectionBar},
    // The same panel of the in-level settings, from the pause menu's Settings entry.
    {"TheInLevelControlsPanelOpensMarkingInvertX", "", "--seconds 12.4 -playLevel E1_S01_A",
     "6s    key press Escape\n6.1s  key release Escape\n7s    key press DownArrow\n7.1s  key release DownArrow\n"
     "7.5s  key press DownArrow\n7.6s  key release DownArrow\n8s    key press DownArrow\n8.1s  key release DownArrow\n"
     "8.5s  key press DownArrow\n8.6s  key release DownArrow\n9s    key press Return\n9.1s  key release Return\n"
     "10s   key press DownArrow\n10.1s key release DownArrow\n10.5s key press DownArrow\n10.6s key release DownArrow\n"
     "11s   key press DownArrow\n11.1s key release DownArrow\n11.5s key press Return\n11.6s key release Return\n",
     c_invertX, 1500, {c_invertY}, false, false, false, IsSelectionBar},
    {"TheLanguagePanelOpensMarkingTheLanguage", "settings.txt", "--seconds 26.8 --network-reachability lan", "", c_language, 1500, {c_subtitles},
     false, false, false, IsSelectionBar},
    // The key-binding panel tints its sprites, so its bar shows in the highlight's own gold.
    {"DownOnTheKeyBindingsSelectsTheSecondRow", "settings.txt", "--seconds 24.3 --network-reachability lan",
     "24s   key press DownArrow\n24.1s key release DownArrow\n", c_walkLeft, 3000, {c_walkForward}},
    // The controls panel on its key-binding entry, and before, on a picker above it, which leaves it unmarked.
    {"TheControlsPanelMarksItsKeyBindingsEntry", "settings.txt", "--seconds 23.4 --network-reachability lan", "", c_keyBindings, 300, {}},
    {"TheControlsPanelsKeyBindingsEntryIsUnmarkedOnAPicker", "settings.txt", "--seconds 22.6 --network-reachability lan", "", {}, 0,
     {c_keyBindings}},
    {"DownOnTheExtrasSelectsCredits", "extras.txt", "--seconds 14.3 --network-reachability lan", "", c_credits, 300, {c_choices}, true, true,
     true},
    {"TheNextEpisodePromptOpensOnCollectorsMode", "whole-road.txt", "--seconds 81.5 --network-reachability lan", "", c_collector, 300,
     {c_episodes}, true},
    // Before the road's Return picks the entry.
    {"DownOnTheNextEpisodePromptSelectsEpisodes", "whole-road.txt", "--seconds 81.9 --network-reachability lan",
     "81.6s key press DownArrow\n81.7s key release DownArrow\n", c_episodes, 300, {c_collector}, true},
    // The saves road's Down on the slots, before its Return makes slot 1 a new save.
    {"DownOnTheSaveSlotsSelectsSlot1", "saves.txt", "--seconds 22.8 --network-reachability lan", "", c_slot1, 10000, {c_slot0}, false, false,
     false, IsSelectionBar},
    // The tab-right input twice from the diary: the graffiti tab's header is the current one.
    {"TheJournalsTabInputMarksTheCurrentTab", "harbour-journal-tabs.txt", "--seconds 14.5 -playLevel E1_S01_A", "", c_graffitiTab, 500,
     {c_diaryTab, c_peopleTab}},
    {"TheJournalsTabInputMarksThePlacesTab", "harbour-journal-tabs.txt", "--seconds 15.5 -playLevel E1_S01_A", "", c_placesTab, 500,
     {c_diaryTab, c_peopleTab, c_graffitiTab}},
    // The people tab opens on its list, Pell (met) framed as the current one, Tolvi (not yet) not.
    {"ThePeopleTabOpensFramingItsFirstPerson", "harbour-journal-tabs.txt", "--seconds 13.5 -playLevel E1_S01_A", "", c_pell, 1500, {c_tolvi}},
};

// A case is named by its name in the test's output.
std::ostream& operator<<(std::ostream& out, const MenuSelection& menu) { return out << menu.name; }

class MenuSelectionPictureTest : public BrimorTest::BrimorRunTest, public ::testing::WithParamInterface<MenuSelection>
{
};

TEST_P(MenuSelectionPictureTest, TheCurrentEntryIsTheOneDrawnSelected)
{
    const MenuSelection& menu = GetParam();
    Texture2D picture;
    ASSERT_NO_FATAL_FAILURE(BrimorTest::TakeUIPicture({menu.road, menu.arguments, menu.serve, menu.online, menu.afterTheWholeRoad, menu.moreInput},
                                                      m_folder, picture));
    if (menu.least > 0)
    {
        EXPECT_GE(SelectionPixelsIn(picture, menu.selected, menu.selection), menu.least) << "the current entry is not drawn selected";
    }
    for (const EntryBox& other : menu.unselected)
        EXPECT_EQ(SelectionPixelsIn(picture, other, menu.selection), 0) << "an entry that is not current is drawn selected, rows " << other.bottom << " to " << other.top;
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuSelectionPictureTest, ::testing::ValuesIn(c_menus),
                         [](const ::testing::TestParamInfo<MenuSelection>& info) { return std::string(info.param.name); });

}  // namespace
