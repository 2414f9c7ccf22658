/*
 * Checks the inventory bar: whose items it lists, when it opens and closes, and how pictures get
 * into its four slots. Items change hands through Give, which sets the owner and then notifies the
 * window, and the window updates its list from that. Filling the slots is a separate step that the
 * tests trigger with UpdateTextures. A filled slot starts at alpha 0 and becomes visible in a
 * later frame, once no loading window is open. The list can hold more entries than there are
 * slots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIRawImage.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "screens/InventoryWindow.h"
#include "story/GameStateItemModel.h"
#include "story/StoryCharacter.h"
#include "story/StoryItem.h"
#include "storydata/EpisodeObject.h"
#include "tests/timeline/TimelineFixture.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

// A four-slot inventory under a window manager, and the two leads and a dockhand who can own items.
class InventoryWindowTest : public TimelineFixture
{
protected:
    static constexpr float c_frame = 1.0f / 30.0f;

    void SetUp() override
    {
        TimelineFixture::SetUp();
        if (HasFatalFailure())
            return;
        Entity* ui = Entity::Create("UI", m_engine->entryScene());
        m_windows = ui->AddComponent<CWindowManager>();
        Entity* root = Entity::Create(std::string(InventoryWindow::c_windowName), m_engine->entryScene());
        root->transform()->SetParent(ui->transform(), false);
        // Off until the grid and the slots exist. The switch on and off further down then sets the
        // window up and leaves it closed.
        root->SetActive(false);
        m_window = root->AddComponent<InventoryWindow>();
        Entity* grid = Child(root, "Grid");
        m_window->m_grid = grid->AddComponent<UIGrid>();
        for (int32_t i = 0; i < 4; ++i)
            m_window->m_inventoryTextures.emplace_back(Child(grid, "Slot" + std::to_string(i))->AddComponent<UIRawImage>());
        root->SetActive(true);
        root->SetActive(false);
        // The order matters: kQuenna, kTolvi and kDockhand are indexes into the vector filled
        // here.
        for (const char* name : {"Quenna", "Tolvi", "Dockhand"})
        {
            auto character = std::make_unique<StoryCharacter>();
            character->nodeName = name;
            m_characters.push_back(std::move(character));
        }
    }
    void TearDown() override
    {
        // A test may have aimed this at an episode object on its own stack, which no longer exists
        // by now, so it is cleared before the base fixture takes the game down.
        m_master->m_gameDataManager->currentEpisode = nullptr;
        TimelineFixture::TearDown();
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    GameStateItemModel* Item(const std::string& name, const std::string& texture = {})
    {
        auto definition = std::make_unique<StoryItem>();
        definition->nodeName = name;
        definition->textureName = texture;
        // The model is given the definition's address before the unique_ptr moves into the vector.
        // The move leaves the object where it is, so the address stays good for as long as the
        // fixture keeps the definition.
        m_models.push_back(std::make_unique<GameStateItemModel>(definition.get(), m_characters[2].get()));
        m_definitions.push_back(std::move(definition));
        return m_models.back().get();
    }
    void Give(GameStateItemModel* item, int32_t character)
    {
        // The owner has to change before the window is told, because ItemChanged receives just the
        // item and has to look up the new owner there.
        item->CurrentOwnedBySet(m_characters[static_cast<size_t>(character)].get());
        m_window->ItemChanged(item);
    }
    // Names in list order, so the comparisons check the order of arrival as well as the content.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        for (const auto& entry : m_window->m_currentInventory)
            names.emplace_back(entry->Name());
        return names;
    }
    bool Open() const { return m_windows->IsWindowOpen(InventoryWindow::c_windowName); }
    UIRawImage* Slot(size_t i) const { return m_window->m_inventoryTextures[i].get(); }

    CWindowManager* m_windows = nullptr;
    InventoryWindow* m_window = nullptr;
    std::vector<std::unique_ptr<StoryCharacter>> m_characters;
    std::vector<std::unique_ptr<StoryItem>> m_definitions;
    std::vector<std::unique_ptr<GameStateItemModel>> m_models;
};

constexpr int32_t kQuenna = 0;
constexpr int32_t kTolvi = 1;
constexpr int32_t kDockhand = 2;

TEST_F(InventoryWindowTest, TheFirstItemOpensTheWindowAndTheLastClosesIt)
{
    GameStateItemModel* rope = Item("Rope");
    GameStateItemModel* key = Item("Key");
    // The dockhand is not a lead, so his item neither gets listed nor opens the window.
    Give(rope, kDockhand);
    EXPECT_FALSE(Open());
    Give(rope, kQuenna);
    // A second notice for an item already held must not list it twice.
    Give(rope, kQuenna);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Rope"}));
    // Without a picture to wait for, the next slot update shows it.
    m_window->UpdateTextures();
    EXPECT_TRUE(Open());
    Give(key, kQuenna);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Rope", "Key"}));
    Give(rope, kDockhand);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Key"}));
    EXPECT_TRUE(Open());
    // With the rope gone the key moves up from slot 1 to slot 0, and the slot it left is switched
    // off.
    EXPECT_TRUE(Slot(0)->entity()->activeSelf());
    EXPECT_FALSE(Slot(1)->entity()->activeSelf());
    // Tolvi is a lead too, but her items do not count in this setup, so giving her the key empties
    // the list and closes the window.
    Give(key, kTolvi);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Listed().empty());
}

TEST_F(InventoryWindowTest, EachEpisodeCountsOnlyItsLeadsItems)
{
    struct Case
    {
        const char* episode;
        int32_t owner;
        bool held;
    };
    // E1 counts Quenna's items and E4 Tolvi's. Each episode is tried with both owners, so a window
    // that took items from either lead would fail.
    for (const Case& c : {Case{"E1", kQuenna, true}, Case{"E1", kTolvi, false}, Case{"E4", kTolvi, true}, Case{"E4", kQuenna, false}})
    {
        BrimorData::EpisodeObject current;
        current.nodeName = c.episode;
        m_master->m_gameDataManager->currentEpisode = &current;
        GameStateItemModel* item = Item(std::string("Item") + c.episode);
        Give(item, c.owner);
        EXPECT_EQ(m_window->ItemIndexInCurrentInventory(item) >= 0, c.held) << c.episode << " owner " << c.owner;
        // Empties the list before the next case.
        m_window->ResetWindow();
        // The episode object ends with this pass of the loop, so the manager must not keep its
        // address.
        m_master->m_gameDataManager->currentEpisode = nullptr;
    }
}

TEST_F(InventoryWindowTest, APictureWaitsHiddenUntilNoLoadingWindowCoversIt)
{
    // The name is what counts: the picture is held back while a window called "LoadingWindow" is
    // open.
    Entity* loading = Entity::Create("LoadingWindow", m_engine->entryScene());
    loading->SetActive(false);
    CWindow* loadingWindow = loading->AddComponent<CModalWindow>();
    loading->SetActive(true);
    loading->SetActive(false);
    m_windows->OpenWindow(loadingWindow, false);
    ASSERT_TRUE(m_windows->IsWindowOpen("LoadingWindow"));

    Give(Item("Rope"), kQuenna);  // no texture name: listed, filled at the next update
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Rope"}));
    EXPECT_FALSE(Slot(0)->entity()->activeSelf());
    m_window->UpdateTextures();
    EXPECT_TRUE(Slot(0)->entity()->activeSelf());
    // The slot is active but fully transparent, so it already holds its place while the picture
    // stays unseen.
    EXPECT_EQ(Slot(0)->alpha(), 0.0f);
    m_engine->Step(c_frame);
    EXPECT_EQ(Slot(0)->alpha(), 0.0f) << "the loading window still covers it";
    m_windows->CloseWindow(loadingWindow);
    m_engine->Step(c_frame);
    EXPECT_EQ(Slot(0)->alpha(), 1.0f);
    // Once the picture is shown, the window stops looking for the loading window.
    EXPECT_FALSE(m_window->m_checkLoading);
}

TEST_F(InventoryWindowTest, MissingPicturesLeaveTheEntryListedAndALateAnswerKeepsNothing)
{
    Give(Item("Flare", "flare_missing"), kQuenna);
    ASSERT_EQ(Listed(), (std::vector<std::string>{"Flare"}));
    // The bundle name is made from the item's texture name, so "flare_missing" gives
    // "Inventory/flare_missing.bytes". The entry keeps its bundle record even though no picture
    // came of it.
    EXPECT_EQ(m_window->m_currentInventory[0]->m_bundle->bundleName, "Inventory/flare_missing.bytes");
    EXPECT_FALSE(m_window->m_currentInventory[0]->m_texture);
    EXPECT_TRUE(m_output.HasWarning("InventoryWindow: no picture bundle Inventory/flare_missing.bytes"));

    // An answer for an entry that has left the list unloads it.
    auto gone = std::make_shared<InventoryWindow::InventoryUIData>();
    // Set to a real definition so that finding it null afterwards proves the entry was unloaded.
    gone->m_item = m_definitions[0].get();
    // The entry travels as a weak_ptr inside std::any, and it must be exactly that type to be read
    // back. The test still owns the entry, so what is tried here is an entry missing from the list
    // and not an expired pointer.
    EXPECT_TRUE(m_window->InventoryArtLoaded(nullptr, std::any(std::weak_ptr<InventoryWindow::InventoryUIData>(gone))));
    EXPECT_EQ(gone->m_item, nullptr);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Flare"}));

    // More items than slots stay listed without a slot.
    for (int32_t i = 0; i < 4; ++i)
        Give(Item("Extra" + std::to_string(i)), kQuenna);
    // The flare and four extras make five entries for four slots. UpdateTextures must stop at the
    // last slot and leave the fifth entry listed without one.
    EXPECT_EQ(Listed().size(), 5u);
    m_window->UpdateTextures();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Slot(i)->entity()->activeSelf());
}

}  // namespace
