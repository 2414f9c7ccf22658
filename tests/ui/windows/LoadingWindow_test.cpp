/*
 * Checks the loading screen inside a booted game: which hint it may draw, how the hint text
 * reaches the label, which episode art is shown, and how it works with the window manager and the
 * subtitle window. The main fixture boots a game master and builds the window by hand with two art
 * entities and a label, and the tests then call its hooks directly or through a manager. Hints and
 * episodes belong to the tests and are passed as raw pointers, so their lifetimes matter. A last
 * test takes the real start-up path, where hints are loaded from a catalogue file before the
 * window exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/catalogue/GameDataManager.h"
#include "storydata/EpisodeObject.h"
#include "storydata/HintObject.h"
#include "storydata/LevelObject.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"

using namespace QuorvEngine;

namespace {

// Stands in for the subtitle window: counts how often it is asked to re-decide whether subtitles show.
class CountingSubtitleWindow : public COverlayWindow
{
    QUORV_TYPE(CountingSubtitleWindow, COverlayWindow)

public:
    // Hides no state behind the count, so a test can tell a missing call from a doubled one.
    void UpdateShowSubtitles() { ++m_updates; }
    int32_t m_updates = 0;
};

}  // namespace

QUORV_REGISTER_TYPE(CountingSubtitleWindow, "Test.CountingSubtitleWindow", COverlayWindow)
{
    // The loading window cannot know this test class, so it reaches the method by its message
    // name.
    type.Message("UpdateShowSubtitles", &CountingSubtitleWindow::UpdateShowSubtitles);
}

namespace {

class LoadingWindowTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs; that
        // is why TearDown tests m_master for null.
        ASSERT_NE(m_master, nullptr);
        Frames(1);
        Entity* node = Entity::Create("LoadingWindow", m_engine->entryScene());
        // Kept inactive until the art and label are assigned, so the window's first activation
        // already finds them.
        node->SetActive(false);
        for (const char* name : {"Art1", "Art2"})
        {
            Entity* art = Entity::Create(name, m_engine->entryScene());
            art->transform()->SetParent(node->transform(), false);
            m_art.push_back(art);
        }
        Entity* labelNode = Entity::Create("Hint", m_engine->entryScene());
        labelNode->transform()->SetParent(node->transform(), false);
        m_label = labelNode->AddComponent<OmbrelUiLabel>();
        m_window = node->AddComponent<LoadingWindow>();
        m_window->m_episodeObjects = {m_art[0], m_art[1]};
        m_window->m_hintLabel = m_label;
        node->SetActive(true);
    }

    void TearDown() override
    {
        // Tests point the current episode at local objects. Clearing the pointers before the base
        // teardown keeps the shutdown from reading one that has gone out of scope.
        if (GameDataManager* data = m_master != nullptr ? m_master->m_gameDataManager.get() : nullptr)
        {
            data->currentEpisode = nullptr;
            data->currentScene = nullptr;
        }
        // One test switches localization off; restoring it here covers the case where that test
        // stops early.
        OmbrelLanguage::s_useLocalization = true;
        GameMasterFixture::TearDown();
    }

    // The window gets a raw pointer, while the unique_ptr in m_hints keeps the hint alive at a
    // fixed address even when the vector grows. The localized key is derived from the text: "Mind
    // the gulls." gives "KEY_Mind the gulls.".
    BrimorData::HintObject* Hint(const std::string& text, const std::string& key)
    {
        auto& hint = m_hints.emplace_back(std::make_unique<BrimorData::HintObject>());
        hint->HintText = text;
        hint->localizedKey = "KEY_" + text;
        m_window->AddHint(key, hint.get());
        return hint.get();
    }

    // The texts of every hint drawn in many draws for the level.
    std::set<std::string> Drawn(const BrimorData::LevelObject* level) const
    {
        std::set<std::string> drawn;
        // A draw is random, so the set is found by repetition. With three equally likely hints,
        // the chance that one is missed in 300 draws is about 3 * (2/3)^300, below 10^-50.
        for (int i = 0; i < 300; ++i)
            if (const BrimorData::HintObject* hint = m_window->GetRandomHint(level))
                drawn.insert(hint->HintText);
        return drawn;
    }

    GameMaster* m_master = nullptr;
    LoadingWindow* m_window = nullptr;
    OmbrelUiLabel* m_label = nullptr;
    std::vector<Entity*> m_art;
    std::vector<std::unique_ptr<BrimorData::HintObject>> m_hints;
};

TEST_F(LoadingWindowTest, AHintIsDrawnAmongTheLevelsKeyAndTheKeysSortingBeforeIt)
{
    // A fixed seed makes the draws the same on each run.
    Random::InitState(7);
    EXPECT_EQ(m_window->GetRandomHint(nullptr), nullptr) << "no hints";
    Hint("global", "0");
    Hint("first", "E1_S01_A");
    Hint("second", "E1_S02_A");
    // An empty key and a null hint are both ignored, so the map stays at the three keys filed
    // above.
    m_window->AddHint("", m_hints.front().get());
    m_window->AddHint("E1_S01_A", nullptr);
    EXPECT_EQ(m_window->m_sortedHintObjects.size(), 3u);

    BrimorData::LevelObject first, second, unknown;
    first.nodeName = "E1_S01_A";
    // The mixed case is deliberate: the name still has to match the key "E1_S02_A".
    second.nodeName = "e1_S02_a";
    unknown.nodeName = "E9_S01_A";
    EXPECT_EQ(Drawn(&second), (std::set<std::string>{"global", "first", "second"}));
    EXPECT_EQ(Drawn(&first), (std::set<std::string>{"global", "first"}));
    // E9_S01_A has no hints of its own, but the three keys sort before it, so it may draw from
    // each. "0" sorts before any key starting with a letter, which makes it the global one.
    EXPECT_EQ(Drawn(&unknown), (std::set<std::string>{"global", "first", "second"}));
    // Without a level there is no upper bound to compare with, so just the key "0" is used.
    EXPECT_EQ(Drawn(nullptr), (std::set<std::string>{"global"}));

    // Holds a hint, but under a level key, so with no level given the result is null and not that
    // hint.
    LoadingWindow levelOnly;
    BrimorData::HintObject lonely;
    levelOnly.AddHint("E1_S01_A", &lonely);
    EXPECT_EQ(levelOnly.GetRandomHint(nullptr), nullptr) << "no global hints and no level";
}

TEST_F(LoadingWindowTest, OpeningShowsAHintOrHidesTheLabel)
{
    m_window->OnOpen();
    EXPECT_FALSE(m_label->entity()->activeSelf()) << "no hints, no level";
    EXPECT_TRUE(m_label->text().empty());

    Hint("Mind the gulls.", "0");
    OmbrelLanguage::s_useLocalization = false;
    // With a single hint filed under the global key the draw has one possible outcome, so the
    // label text can be compared exactly. Localization off shows the hint's own text.
    m_window->OnOpen();
    EXPECT_TRUE(m_label->entity()->activeSelf());
    EXPECT_EQ(m_label->text(), "Mind the gulls.");
    OmbrelLanguage::s_useLocalization = true;
    OmbrelLanguage::AddEntry("global", "KEY_Mind the gulls.", "Watch out for the gulls.");
    m_window->OnOpen();
    // With localization on, the label is given the key, and its text comes from the language entry
    // added above.
    EXPECT_EQ(m_label->textKey(), "KEY_Mind the gulls.");
    EXPECT_EQ(m_label->text(), "Watch out for the gulls.");
}

TEST_F(LoadingWindowTest, TheCurrentEpisodesArtShowsAndTheFirstStandsInForAMissingOne)
{
    // Checked before any OnOpen call: activation alone has already left the first art on and the
    // second off.
    EXPECT_TRUE(m_art[0]->activeSelf());
    EXPECT_FALSE(m_art[1]->activeSelf());
    EXPECT_TRUE(m_window->m_blockPause);
    struct Case
    {
        const char* name;
        bool first, second;
    };
    // The number in the name picks the art: E2 takes the second entry, while E3 has no third entry
    // and falls back to the first. Running E2 first also shows that the art of the previous
    // episode is switched off again.
    for (const Case& c : {Case{"E2", false, true}, Case{"E3", true, false}, Case{"E1", true, false}})
    {
        BrimorData::EpisodeObject numbered;
        numbered.nodeName = c.name;
        m_master->m_gameDataManager->currentEpisode = &numbered;
        m_window->OnOpen();
        EXPECT_EQ(m_art[0]->activeSelf(), c.first) << c.name;
        EXPECT_EQ(m_art[1]->activeSelf(), c.second) << c.name;
    }
    // The last episode object died with its loop pass, so the pointer is cleared before anything
    // else reads it.
    m_master->m_gameDataManager->currentEpisode = nullptr;
}

TEST_F(LoadingWindowTest, TheBackKeyCannotLeaveTheLoadingScreen)
{
    auto* windows = Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
    // The manager is created after the window here, so the window is added to it by hand.
    windows->AddWindow(m_window);
    windows->OpenWindow(LoadingWindow::c_windowName, false);
    ASSERT_TRUE(windows->IsWindowOpen(LoadingWindow::c_windowName));
    // Back has no effect on this window, yet the manager's own close below still works.
    m_window->Back();
    EXPECT_TRUE(windows->IsWindowOpen(LoadingWindow::c_windowName));
    windows->CloseWindow(LoadingWindow::c_windowName);
    EXPECT_FALSE(windows->IsWindowOpen(LoadingWindow::c_windowName));
}

TEST_F(LoadingWindowTest, TheSubtitleWindowReDecidesOnOpeningAndTheFrameAfterClosing)
{
    Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
    // The window's name comes from its entity, so naming the entity "SubtitleWindow" puts this
    // double in the real window's place. The manager has to exist first for it to register.
    auto* subtitles = Entity::Create("SubtitleWindow", m_engine->entryScene())->AddComponent<CountingSubtitleWindow>();
    m_window->OnOpen();
    EXPECT_EQ(subtitles->m_updates, 1);
    m_window->_Close();
    // The second update is put off to a later frame, so right after the close the count is
    // unchanged.
    EXPECT_EQ(subtitles->m_updates, 1) << "not before the next frame";
    Frames(2);
    EXPECT_EQ(subtitles->m_updates, 2);
}


// A real start: the catalogue holds a hint, the hub's first step announces the UI (the saves start on
// it) and only later do the UI bundles bring the loading window.
class LoadingWindowStartUpTest : public GameMasterFixture
{
};

TEST_F(LoadingWindowStartUpTest, HintsLoadedBeforeTheWindowArrivesAreFiledWithItOnce)
{
    // The hint key is in lower case on purpose; the window must file it as "E1_S01_A".
    std::string catalogue = R"({"$type":"PlotloomData.SceneProject","uniqueId":"fixture-gamedata","nodeName":"GameData","m_children":[
        {"$type":"BrimorData.HintObject","uniqueId":"fixture-hint","nodeName":"Hint","hintkey":"e1_s01_a","HintText":"Mind the tide.","localizedKey":"HINT_TIDE"}]})";
    std::vector<uint8_t> bytes(catalogue.begin(), catalogue.end());
    Encrypto::EncryptoIt(bytes);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Boot reads the catalogue.
    std::ofstream(m_folder + "/StreamingAssets/Data/DataScripts/GameData.et.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    FileUtils::Reset();
    // Set before Boot, so that the UI is announced on the first frame, while no loading window
    // exists yet.
    BrimorUI::s_announceUIOnFirstStep = true;
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    Frames(1);
    ASSERT_TRUE(master->uiLoaded()) << "the UI is announced on the first frame";

    Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
    Entity* node = Entity::Create("LoadingWindow", m_engine->entryScene());
    auto* window = node->AddComponent<LoadingWindow>();
    // Announces that the UI scene has arrived, the point by which the hints loaded earlier must be
    // handed to the window.
    CWindowManager::s_uiSceneLoaded.Invoke();
    const auto filed = window->m_sortedHintObjects.find("E1_S01_A");
    ASSERT_NE(filed, window->m_sortedHintObjects.end());
    // Exactly one entry: both the early UI announcement and this event have passed, and the hint
    // must not be filed twice.
    ASSERT_EQ(filed->second.size(), 1u);
    EXPECT_EQ(filed->second.front()->HintText, "Mind the tide.");
    EXPECT_EQ(window->m_sortedHintObjects.size(), 1u);
}

}  // namespace
