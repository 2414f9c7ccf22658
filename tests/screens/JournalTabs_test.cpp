/*
 * Drives the journal's graffiti and locations tabs, the treasure map with its posters and photo
 * notice, and the two-page menu, over a started game. Helpers build the widgets by hand and set
 * their members; tests then mostly call the handlers directly and read the resulting state back.
 * Posters reach the code through the static PosterWindow::s_posterData, which holds bare pointers
 * to objects the fixture owns. Pictures arrive asynchronously, so Serve has to run before their
 * size is checked. The map tests extend the tab fixture with a window of four place buttons.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/content/BundleWriter.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageConversion.h"
#include "engine/ui/UIRawImage.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameModeManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "foundation/util/CallRecorder.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/catalogue/GameDataManager.h"
#include "screens/GraffitiTabUI.h"
#include "screens/JournalWindow.h"
#include "screens/LocationTabUI.h"
#include "screens/PosterWindow.h"
#include "screens/StatsWindow.h"
#include "screens/TreasureMapWindow.h"
#include "story/ActionObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/PosterObject.h"
#include "storydata/LevelObject.h"
#include "support/TestWindows.h"
#include "tests/game/catalogue/CatalogueFixture.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using PlotloomData::PosterObject;
using eEpisodePlayState = EpisodePlaythroughModel::eEpisodePlayState;
using BrimorTest::CatalogueFixture;
using namespace BrimorTest::CatalogueText;

namespace {

// A started game over a catalogue of four episodes, a window manager, and posters fed to the poster
// table directly (as the poster projects would), their pictures packed as bundles of their own.
class JournalTabsTest : public CatalogueFixture
{
protected:
    // The content has to be written before Start reads it, and the window manager needs the entry
    // scene that exists only afterwards. The recorder is installed last, so start-up calls stay
    // out of m_calls.
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        BuildContent(Project({Episode("E1", {Level("E1_S01")}), Episode("E2", {Level("E2_S01")}), Episode("E3", {Level("E3_S01")}),
                              Episode("E4", {Level("E4_S01")})}));
        ASSERT_NE(Start(), nullptr);
        m_windows = Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        CallRecorder::Install(&m_calls);
    }
    // The order matters. The current scene may point at a level object inside the test, so it is
    // cleared before the game shuts down, and the poster table is emptied before m_posters frees
    // the objects its pointers refer to.
    void TearDown() override
    {
        CallRecorder::Install(nullptr);
        m_master->m_gameDataManager->currentScene = nullptr;
        m_master->m_gameDataManager->currentEpisode = nullptr;
        PosterWindow::s_posterData.clear();
        m_posters.clear();
        CatalogueFixture::TearDown();
    }

    // Packs a blank picture; only its size matters to the tests. They pass the lower-case name
    // here ("tallart") and the mixed-case one ("TallArt") to Poster, so the file is found only if
    // the lookup lower-cases the name.
    void Picture(const std::string& texture, int32_t width, int32_t height)
    {
        const std::string source = m_folder + "/art-" + texture;
        std::filesystem::create_directories(source);
        Texture2D image(width, height, "RGB24", false);
        const std::vector<uint8_t> png = ImageConversion::EncodeToPNG(image);
        std::ofstream(source + "/" + texture + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        const std::string target = Application::streamingAssetsPath() + "/Bundles/Posters/" + texture + ".bytes";
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::string error;
        ASSERT_TRUE(BrimorContent::PackFolder(source, target, error)) << error;
    }

    // Turns each line into a child action named "text", with its parent set by hand, and marks the
    // poster as shown at each place in foundAt. With no lines the poster has nothing to read. The
    // static table gets a bare pointer while m_posters keeps ownership, so a key should be used
    // once per test: emplace leaves an existing entry as it is.
    PosterObject* Poster(const std::string& key, const std::string& texture, const std::vector<std::string>& lines,
                         const std::vector<std::string>& foundAt)
    {
        auto poster = std::make_unique<PosterObject>();
        poster->nodeName = key;
        poster->textureName = texture;
        for (const std::string& line : lines) {
            auto step = std::make_unique<PlotloomData::ActionObject>();
            step->nodeName = "text";
            step->actionText = line;
            step->parent = poster.get();
            poster->AddChild(std::move(step));
        }
        for (const std::string& place : foundAt)
            poster->SetShouldShowAtLocation(place, true);
        PosterObject* raw = poster.get();
        PosterWindow::s_posterData.emplace(key, raw);
        m_posters.push_back(std::move(poster));
        return raw;
    }

    // Looks at the path of each open bundle, so bundles the running game holds for other purposes
    // do not disturb the count.
    static size_t PosterBundles()
    {
        size_t count = 0;
        for (const AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles())
            count += bundle->sourcePath().find("/Posters/") != std::string::npos ? 1 : 0;
        return count;
    }

    // The limit of 100 frames turns a load that never finishes into a failed expectation instead
    // of an endless loop.
    void Serve()
    {
        for (int32_t i = 0; i < 100 && SimpleBundleLoader::Instance()->HasState(SimpleBundleLoader::OperationState::kRunning); ++i)
            Frames(1);
        Frames(1);
    }

    // A tab of type T on the journal with a menu of selection buttons under these names.
    template <class T>
    T* Tab(JournalWindow* journal, const std::vector<std::string>& names)
    {
        Entity* node = Entity::Create("Tab", m_engine->entryScene());
        node->transform()->SetParent(journal->transform(), false);
        T* tab = node->AddComponent<T>();
        Entity* menuNode = Entity::Create("Menu");
        menuNode->transform()->SetParent(node->transform(), false);
        auto* menu = menuNode->AddComponent<MultiNavMenu>();
        for (const std::string& name : names) {
            auto* button = Entity::Create("B" + name)->AddComponent<JournalSelectionUI>();
            button->transform()->SetParent(menuNode->transform(), false);
            button->m_name = name;
            menu->m_buttons.emplace_back(button);
        }
        Entity* specific = Entity::Create("Pages");
        specific->transform()->SetParent(node->transform(), false);
        // The references are set after AddComponent, and Init is left to the caller, who may still
        // have pages or a picture to attach first.
        tab->m_selection = menu;
        tab->m_specific = specific;
        tab->m_window = journal;
        return tab;
    }

    std::vector<std::string> m_calls;
    CWindowManager* m_windows = nullptr;
    std::vector<std::unique_ptr<PosterObject>> m_posters;
};

TEST_F(JournalTabsTest, GraffitiPagesFollowTheEpisodesReachedAndOpenOnTheCurrentOne)
{
    auto* journal = BrimorTest::MakeWindow<JournalWindow>(m_engine->entryScene());
    auto* tab = Tab<GraffitiTabUI>(journal, {"Ep1", "Ep2", "Ep3"});
    // Four layouts, one more than the cases below can reach, so the cap on layouts plays no part
    // in them.
    for (int32_t i = 0; i < 4; ++i) {
        Entity* page = Entity::Create("Page" + std::to_string(i));
        page->transform()->SetParent(tab->m_specific->transform(), false);
        tab->m_pages.emplace_back(page->AddComponent<GraffitiPageUI>());
    }
    tab->Init();
    for (const char* episode : {"E1", "E2", "E3", "E4"})
        Model()->AddEpisode(episode, eEpisodePlayState::kNotPlayed);
    struct Case
    {
        std::vector<eEpisodePlayState> states;  // E1..E4
        int32_t pages;
    };
    // The count follows the furthest episode reached, not the number of episodes reached: in the
    // last case E1 is unplayed, but E2 in progress still gives 2 pages. With nothing reached there
    // is still 1.
    const Case cases[] = {
        {{eEpisodePlayState::kNotPlayed, eEpisodePlayState::kNotPlayed, eEpisodePlayState::kNotPlayed, eEpisodePlayState::kNotPlayed}, 1},
        {{eEpisodePlayState::kFinished, eEpisodePlayState::kFinished, eEpisodePlayState::kInProgress, eEpisodePlayState::kNotPlayed}, 3},
        // The last episode of the catalogue adds no page.
        {{eEpisodePlayState::kFinished, eEpisodePlayState::kNotPlayed, eEpisodePlayState::kNotPlayed, eEpisodePlayState::kFinished}, 1},
        {{eEpisodePlayState::kNotPlayed, eEpisodePlayState::kInProgress, eEpisodePlayState::kUnavailable, eEpisodePlayState::kNotPlayed}, 2},
    };
    for (const Case& c : cases) {
        // Sets all four states each time, so no case inherits anything from the one before.
        for (int32_t i = 0; i < 4; ++i)
            Model()->SetEpisodeStateByName("E" + std::to_string(i + 1), c.states[static_cast<size_t>(i)]);
        tab->UpdateNumPages();
        EXPECT_EQ(tab->m_numPages, c.pages);
    }
    // Capped at the layouts there are.
    tab->m_pages.resize(2);
    // With E3 in progress the episodes alone would give 3 pages; the two remaining layouts hold it
    // at 2.
    Model()->SetEpisodeStateByName("E3", eEpisodePlayState::kInProgress);
    tab->UpdateNumPages();
    EXPECT_EQ(tab->m_numPages, 2);
    // The resize dropped only references, not the page entities, so the full list is rebuilt from
    // the children of the pages node.
    tab->m_pages.clear();
    for (int32_t i = 0; i < 4; ++i)
        tab->m_pages.emplace_back(tab->m_specific->transform()->GetChild(i)->entity()->GetComponent<GraffitiPageUI>());

    Model()->SetEpisodeStateByName("E1", eEpisodePlayState::kFinished);
    Model()->SetEpisodeStateByName("E2", eEpisodePlayState::kFinished);
    // E3 is the third episode and pages count from 0, so the tab should open on page 2 of 3.
    m_master->m_gameDataManager->currentEpisode = m_master->m_gameDataManager->FindEpisodeByName("E3");
    tab->OpenToTab();
    EXPECT_EQ(tab->m_numPages, 3);
    EXPECT_EQ(tab->m_currentPage, 2);
    EXPECT_TRUE(tab->m_pages[2]->entity()->activeSelf());
    EXPECT_FALSE(tab->SelectionShownInScene());
    // Moving right from page 2 leads to 0 and not to the fourth layout: the wrap uses m_numPages,
    // not the size of m_pages.
    tab->RightInSpecific();  // the graffiti pages wrap
    EXPECT_EQ(tab->m_currentPage, 0);
    EXPECT_FALSE(tab->m_pages[2]->entity()->activeSelf());
    EXPECT_TRUE(tab->m_pages[0]->entity()->activeSelf());
}

TEST_F(JournalTabsTest, AGraffitiSpotShowsTheVariantItsVariableNames)
{
    Entity* node = Entity::Create("Spot", m_engine->entryScene());
    auto* spot = node->AddComponent<GraffitiUI>();
    for (int32_t i = 0; i < 3; ++i)
        spot->m_graffiti.emplace_back(Entity::Create("V" + std::to_string(i), m_engine->entryScene()));
    spot->m_paper = Entity::Create("Paper", m_engine->entryScene())->AddComponent<UIRawImage>();
    spot->m_variable = "Tag_Pier";
    struct Case
    {
        int32_t value;
        std::vector<bool> shown;
        bool paper;
    };
    // The value is an index into the variants. 0 shows the first without the paper, 2 shows the
    // third with it, and 7 lies past the three variants, so none is shown but the paper still is.
    const Case cases[] = {{0, {true, false, false}, false}, {2, {false, false, true}, true}, {7, {false, false, false}, true}};
    for (const Case& c : cases) {
        // Set in lower case while the spot holds "Tag_Pier", so this also checks that the letter
        // case of a variable name does not matter.
        SetVariable("tag_pier", c.value);
        spot->Setup();
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(spot->m_graffiti[i]->activeSelf(), c.shown[i]) << c.value << " variant " << i;
        EXPECT_EQ(spot->m_paper->entity()->activeSelf(), c.paper) << c.value;
    }
    // The last case left every variant hidden, so seeing the first one again proves that this
    // Setup chose it.
    spot->m_variable.clear();
    spot->Setup();
    EXPECT_TRUE(spot->m_graffiti[0]->activeSelf()) << "no variable reads as 0";
}

TEST_F(JournalTabsTest, ThePlacesTabShowsAPlacesPostersWithoutWrappingAndDropsThemOnBack)
{
    Picture("tallart", 800, 1600);
    Picture("wideart", 2400, 600);
    Poster("tall", "TallArt", {"Tide table", "for the week"}, {"Old Pier"});
    Poster("wide", "WideArt", {}, {"Old Pier"});
    // Belongs to a place that has no button here, so it must not add to the two posters of Old
    // Pier.
    Poster("hidden", "OtherArt", {"elsewhere"}, {"Lighthouse Road"});
    auto* journal = BrimorTest::MakeWindow<JournalWindow>(m_engine->entryScene());
    auto* tab = Tab<LocationTabUI>(journal, {"Old Pier", "Net Loft"});
    tab->m_texture = Entity::Create("Picture", m_engine->entryScene())->AddComponent<UIRawImage>();
    tab->m_readParent = Entity::Create("Read", m_engine->entryScene());
    tab->Init();
    EXPECT_EQ(LocationTabUI::s_locations, (std::vector<std::string>{"Old Pier", "Net Loft"}));
    // The journal's own locations tab, open: the posters' texts reach it through the journal.
    journal->m_tabs[3] = tab;
    // The tab's slot and the current tab are set before the window opens, because opening the
    // journal is what fills the tab's selections.
    journal->m_currentTab = JournalWindow::eJournalTab::kLocations;
    m_windows->OpenWindow(std::string(JournalWindow::c_windowName), false);
    EXPECT_EQ(tab->m_currentSelections, (std::vector<std::string>{"Old Pier"})) << "only places with posters";
    EXPECT_TRUE(tab->m_selections[0]->AcceptingInput() || tab->m_selections[0]->enabled());

    // A place without posters cannot be opened.
    tab->m_selection->m_currentButton = 1;
    tab->SelectInSelection();
    EXPECT_TRUE(tab->m_currentPosters.empty());
    tab->m_selection->m_currentButton = 0;
    tab->SelectInSelection();
    // An assertion that stops the test, since the steps below page through exactly two posters.
    ASSERT_EQ(tab->m_numPages, 2);
    Serve();
    // The picture keeps its proportions. 800 by 1600 is half as wide as it is high, so a height of
    // 570 gives a width of 285.
    EXPECT_EQ(tab->m_texture->width(), 285);
    EXPECT_EQ(tab->m_texture->height(), 570);
    // The two text children are joined by a line break, with none after the last.
    EXPECT_EQ(tab->m_posterText, "Tide table\nfor the week");
    tab->SelectInSpecific();
    EXPECT_TRUE(tab->ReadShown());
    tab->BackInSpecific();
    EXPECT_FALSE(tab->ReadShown());
    EXPECT_FALSE(tab->m_currentPosters.empty()) << "the first back only closes the reading panel";

    tab->LeftInSpecific();
    EXPECT_EQ(tab->m_currentPage, 0) << "no wrap before the first";
    tab->RightInSpecific();
    EXPECT_EQ(tab->m_currentPage, 1);
    // 2400 by 600 is four times as wide as it is high, so here the width is the limit and 1000
    // gives a height of 250. No Serve runs after the page change, so this picture must have been
    // loaded together with the first one when the place was opened.
    EXPECT_EQ(tab->m_texture->width(), 1000);
    EXPECT_EQ(tab->m_texture->height(), 250);
    EXPECT_TRUE(tab->m_posterText.empty());
    tab->SelectInSpecific();
    EXPECT_FALSE(tab->ReadShown()) << "nothing to read";
    // Cleared so that the check below sees only what the refused step records.
    m_calls.clear();
    tab->RightInSpecific();
    EXPECT_EQ(tab->m_currentPage, 1) << "no wrap past the last";
    EXPECT_TRUE(m_calls.empty()) << "and no page cue";
    // Both pictures stay loaded while the place is open, whichever page is showing; going back
    // releases them together.
    EXPECT_EQ(PosterBundles(), 2u);

    tab->BackInSpecific();
    EXPECT_TRUE(tab->m_currentPosters.empty());
    EXPECT_EQ(PosterBundles(), 0u);

    // Left before the pictures arrive: they are unloaded as they come.
    tab->m_selection->m_currentButton = 0;
    tab->SelectInSelection();
    // Going back before Serve drops the posters while their loads are still pending.
    tab->BackInSpecific();
    Serve();
    EXPECT_EQ(PosterBundles(), 0u);
}

// The map with four places, each with a path of its own, a reminder and a highlight.
class TreasureMapTest : public JournalTabsTest
{
protected:
    void MakeMap()
    {
        Entity* window = Entity::Create(std::string(TreasureMapWindow::c_windowName), m_engine->entryScene());
        // The window is kept inactive while its parts are attached, so it does not become active
        // half built.
        window->SetActive(false);
        m_map = window->AddComponent<TreasureMapWindow>();
        Entity* menuNode = Entity::Create("Places");
        menuNode->transform()->SetParent(m_map->transform(), false);
        auto* menu = menuNode->AddComponent<MultiNavMenu>();
        // Each button goes into the menu and into m_locations at the same index, and m_location
        // holds that index too. The tests rely on this when they use m_currentLocation to look up
        // a place.
        for (int32_t i = 0; i < 4; ++i) {
            auto* button = Entity::Create("Place" + std::to_string(i))->AddComponent<TreasureMapButton>();
            button->transform()->SetParent(menuNode->transform(), false);
            button->m_location = i;
            button->m_unlockedTweens = button->entity()->AddComponent<CTweensResetter>();
            Entity* reminder = Entity::Create("Reminder");
            reminder->transform()->SetParent(button->transform(), false);
            button->m_reminderObject = reminder;
            button->m_reminderLabel = reminder->AddComponent<OmbrelUiLabel>();
            button->m_highlight = Entity::Create("Highlight", m_engine->entryScene())->AddComponent<UIRawImage>();
            menu->m_buttons.emplace_back(button);
            m_map->m_locations.emplace_back(button);
        }
        m_map->m_buttons = menu;
        // Switching the window on and off once lets it do its activation work with the buttons in
        // place, and leaves it hidden until Open.
        m_map->entity()->SetActive(true);
        m_map->entity()->SetActive(false);
    }
    void Open() { m_windows->OpenWindow(std::string(TreasureMapWindow::c_windowName), false); }
    void Close() { m_windows->CloseWindow(std::string(TreasureMapWindow::c_windowName)); }
    std::vector<bool> Paths() const
    {
        std::vector<bool> paths;
        for (const auto& place : m_map->m_locations)
            paths.push_back(place->m_pathShown);
        return paths;
    }
    std::vector<bool> Options() const { return std::vector<bool>(std::begin(m_map->m_optionShown), std::end(m_map->m_optionShown)); }

    TreasureMapWindow* m_map = nullptr;
    // Lent to the game by address as the current scene; the base TearDown clears that pointer. A
    // test that lends m_loadLevel has to take it back itself.
    BrimorData::LevelObject m_level;
    LoadLevel m_loadLevel;
};

TEST_F(TreasureMapTest, TheFirstOpeningRevealsEveryPathAndLaterOnesLeadToTheCurrentPlace)
{
    MakeMap();
    Model()->SetCurrentObjective("SETTINGS_UI_KEY_REMINDER");
    // Journal_SeenMap is not set yet, which makes this the revealing opening: all paths, no
    // reminders and no option but back. It sets the flag, so the openings below take the ordinary
    // route.
    Open();
    EXPECT_EQ(Paths(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(Options(), (std::vector<bool>{false, false, false, false, false, true, false, false})) << "only back";
    for (const auto& place : m_map->m_locations)
        EXPECT_FALSE(place->ReminderShown());
    EXPECT_TRUE(Model()->GetFlag("Journal_SeenMap"));
    Close();

    struct Case
    {
        BrimorData::LevelObject::eLocation location;
        float lastShownBefore;
        std::vector<bool> paths;
        int32_t unlocks;
        float lastShownAfter;
    };
    // Backyard has index 2, so the paths of places 0 to 2 are shown. The unlock plays once when
    // the last place shown was 0 or 1, and 2 is stored; when 2 was already stored, nothing plays.
    // Overlook falls back to index 0, where there is nothing new to unlock.
    const Case cases[] = {
        {BrimorData::LevelObject::eLocation::Backyard, 0.0f, {true, true, true, false}, 1, 2.0f},
        {BrimorData::LevelObject::eLocation::Backyard, 1.0f, {true, true, true, false}, 1, 2.0f},
        {BrimorData::LevelObject::eLocation::Backyard, 2.0f, {true, true, true, false}, 0, 2.0f},
        // Outside the four places, or no level at all: the first place.
        {BrimorData::LevelObject::eLocation::Overlook, 0.0f, {true, false, false, false}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // Each case sets its own last shown place, because the Backyard cases leave 2 behind.
        Model()->ModifyAddFloatDictValue("Journal_LastMapLoc", c.lastShownBefore);
        m_level.location = c.location;
        m_master->m_gameDataManager->currentScene = &m_level;
        // The counters carry over from one opening to the next, so they are zeroed to count this
        // opening alone.
        for (const auto& place : m_map->m_locations)
            place->m_unlocksPlayed = 0;
        Open();
        EXPECT_EQ(Paths(), c.paths) << static_cast<int32_t>(c.location);
        const int32_t current = static_cast<int32_t>(m_map->m_currentLocation);
        EXPECT_EQ(m_map->m_locations[static_cast<size_t>(current)]->m_unlocksPlayed, c.unlocks) << c.lastShownBefore;
        EXPECT_FLOAT_EQ(Model()->GetFloatDictValue("Journal_LastMapLoc", 0.0f), c.lastShownAfter);
        EXPECT_EQ(m_map->m_locations[static_cast<size_t>(current)]->m_reminderLabel->textKey(), "SETTINGS_UI_KEY_REMINDER");
        EXPECT_FALSE(m_map->m_optionShown[4]) << "no place has posters";
        Close();
    }
    // The case without a level is checked apart, because the table can only hold locations.
    m_master->m_gameDataManager->currentScene = nullptr;
    Open();
    EXPECT_EQ(m_map->m_currentLocation, TreasureMapWindow::eEbbmarkLocation::kSecretLair);
    Close();
}

TEST_F(TreasureMapTest, PostersModeOffersOnlyPlacesWithPostersAndBackStepsDownTheChain)
{
    Picture("tallart", 800, 1600);
    Poster("tall", "TallArt", {"Hidden under the stairs"}, {"Attic"});
    MakeMap();
    // Set beforehand so that this is an ordinary opening; the revealing one offers only back, and
    // the posters option would be missing.
    Model()->SetFlag("Journal_SeenMap", true);
    m_level.location = BrimorData::LevelObject::eLocation::Attic;
    m_master->m_gameDataManager->currentScene = &m_level;
    Open();
    // MakeMap sets no m_posters, so the map provides that object itself. The reading panel is
    // attached here, before SelectInSpecific needs it.
    m_map->m_posters->m_readParent = Entity::Create("Read", m_engine->entryScene());
    // Attic is the only place with a poster, and that single place is enough to offer the posters
    // option.
    EXPECT_EQ(m_map->m_currentSelections, 1);
    EXPECT_TRUE(m_map->m_optionShown[4]);
    m_map->PostersPressed();
    EXPECT_TRUE(m_map->m_postersMode);
    std::vector<bool> accepting;
    for (const auto& place : m_map->m_locations)
        accepting.push_back(place->AcceptingInput());
    // Only index 1, the Attic, takes input in posters mode; the highlights follow the same split.
    EXPECT_EQ(accepting, (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(m_map->m_locations[0]->m_highlight->entity()->activeSelf());
    EXPECT_TRUE(m_map->m_locations[1]->m_highlight->entity()->activeSelf());

    // LocationSelected takes no argument and acts on the highlighted place, so the highlight has
    // to come first.
    m_map->LocationHighlighted(m_map->m_locations[1].get());
    m_map->LocationSelected();
    EXPECT_TRUE(m_map->PostersViewOpen());
    Serve();
    EXPECT_EQ(m_map->m_posters->m_posterText, "Hidden under the stairs");
    EXPECT_TRUE(m_map->m_optionShown[2] == false && m_map->m_optionShown[3]) << "read, not select, inside the view";
    m_map->m_posters->SelectInSpecific();
    // Each of the four Back calls removes one layer: the reading panel, the poster view, posters
    // mode, and at last the window. After the first and the third, the layer beneath is also
    // checked to be still open.
    m_map->Back();
    EXPECT_FALSE(m_map->m_posters->ReadShown());
    EXPECT_TRUE(m_map->PostersViewOpen());
    m_map->Back();
    EXPECT_FALSE(m_map->PostersViewOpen());
    EXPECT_TRUE(m_map->m_posters->m_currentPosters.empty());
    m_map->Back();
    EXPECT_FALSE(m_map->m_postersMode);
    EXPECT_TRUE(m_windows->IsWindowOpen(std::string(TreasureMapWindow::c_windowName)));
    m_map->Back();
    EXPECT_FALSE(m_windows->IsWindowOpen(std::string(TreasureMapWindow::c_windowName)));
}

TEST_F(TreasureMapTest, APhotoFoundDuringPlayRaisesTheNoticeEvenWithTheMapClosed)
{
    MakeMap();
    Entity* photos = Entity::Create("Photos");
    photos->transform()->SetParent(m_map->transform(), false);
    auto* page = photos->AddComponent<GraffitiPageUI>();
    auto* spot = Entity::Create("Spot", m_engine->entryScene())->AddComponent<GraffitiUI>();
    spot->m_variable = "E4_Photo_Gate";
    page->m_graffiti.emplace_back(spot);
    // A fresh map, so its creation reads the photo page.
    m_map->m_photos = page;
    // MakeMap has already activated the window, so the variable is entered by hand, in lower case.
    // The spot itself holds it in mixed case.
    m_map->m_photoVars.push_back("e4_photo_gate");
    // Both variables exist with value 0 before the cases start, so the cases change known
    // variables.
    SetVariable("e4_photo_gate", 0);
    SetVariable("other_var", 0);
    // Compares whole strings, so only this exact call is counted.
    auto notices = [this] { return std::count(m_calls.begin(), m_calls.end(), "BrimorUI.ShowmGraffitiAlertNotification"); };
    struct Case
    {
        const char* variable;
        int32_t value;
        bool levelLoaded;
        long notices;
    };
    // The order matters. The first case raises the variable with no level loaded and must stay
    // silent; the second puts it back to 0, so that the last is again a change from 0 to 1, this
    // time with a level. The upper-case name there must still match.
    const Case cases[] = {{"e4_photo_gate", 1, false, 0}, {"e4_photo_gate", 0, true, 0}, {"other_var", 1, true, 0}, {"E4_PHOTO_GATE", 1, true, 1}};
    for (const Case& c : cases) {
        m_calls.clear();
        m_master->m_levelManager->m_currentlyLoadedLevel = c.levelLoaded ? &m_loadLevel : nullptr;
        // Open is never called in this test, so the notice has to come from the change of the
        // variable and not from showing the map.
        Model()->SetValue(c.variable, c.value);
        EXPECT_EQ(notices(), c.notices) << c.variable << " " << c.value;
    }
    m_master->m_levelManager->m_currentlyLoadedLevel = nullptr;
}

TEST_F(JournalTabsTest, TheTwoPageMenuFlipsOncePerPushAndReopensOnTheJournalPage)
{
    Entity* window = Entity::Create(std::string(StatsWindow::c_windowName), m_engine->entryScene());
    window->SetActive(false);
    auto* stats = window->AddComponent<StatsWindow>();
    stats->m_smsPlaceholder = Entity::Create("SMS", m_engine->entryScene());
    stats->m_journalPlaceholder = Entity::Create("Journal", m_engine->entryScene());
    stats->entity()->SetActive(true);
    stats->entity()->SetActive(false);
    m_windows->OpenWindow(std::string(StatsWindow::c_windowName), false);
    EXPECT_EQ(stats->m_activeMenu, StatsWindow::eMenus::kJournal);
    // With two pages, each step in either direction leads to the other page, so two retreats
    // return to the journal.
    stats->RetreatMenu();
    EXPECT_EQ(stats->m_activeMenu, StatsWindow::eMenus::kSMS);
    stats->RetreatMenu();
    EXPECT_EQ(stats->m_activeMenu, StatsWindow::eMenus::kJournal) << "from page 0 back to page 1";
    stats->AdvanceMenu();
    EXPECT_TRUE(stats->m_smsPlaceholder->activeSelf());
    EXPECT_FALSE(stats->m_journalPlaceholder->activeSelf());
    // Set by hand so that closing the window has something to clear.
    m_master->m_gameModeManager->isDebug = true;
    m_windows->CloseWindow(std::string(StatsWindow::c_windowName));
    EXPECT_FALSE(m_master->m_gameModeManager->isDebug);
    m_windows->OpenWindow(std::string(StatsWindow::c_windowName), false);
    EXPECT_EQ(stats->m_activeMenu, StatsWindow::eMenus::kJournal) << "closed on the messages, it reopens on the journal";

    BrimorTest::FakeThumbstick stick{eJoystickKey::kLeftStickX, eJoystickKey::kLeftStickY};
    // The manager is given the address of a local object, so the stick must be unregistered before
    // the test ends.
    JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&stick);
    stick.m_horizontal = 1.0f;
    // Four frames with the stick held: a flip on each frame would end on the journal again, so
    // ending on the messages tells the two behaviours apart.
    Frames(4);
    EXPECT_EQ(stats->m_activeMenu, StatsWindow::eMenus::kSMS) << "a held stick flips once";
    // A frame with the stick centred ends the first push; without it the next one would count as
    // the same push and flip nothing.
    stick.m_horizontal = 0.0f;
    Frames(1);
    stick.m_horizontal = 1.0f;
    Frames(1);
    EXPECT_EQ(stats->m_activeMenu, StatsWindow::eMenus::kJournal);
    JoystickInputManager::Singleton()->UnregisterDigitalThumbstick(&stick);
}

}  // namespace
