/*
 * Drives the wardrobe screen against a real catalogue, graph and window manager, with sequences
 * and variant choices built in memory. A test places items under the dresser, binds the window to
 * it, turns the camera and asks for the highlight, then selects. Binding fixes the list and its
 * order, the highlight picks the current index, and selecting acts on that index, so the calls
 * have to come in that order. Results are read from the window's fields, from the node the graph
 * is told to go to next, and from the outfit in the game state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "screens/CustomizationContainerObj.h"
#include "screens/CustomizationItem.h"
#include "screens/CustomizationWindow.h"
#include "screens/HoverObjectUI.h"
#include "screens/TutorialWindow.h"
#include "story/ChoiceObject.h"
#include "story/CustomizationGraphObject.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/DialogChoiceObject.h"
#include "story/FWCompareCommand.h"
#include "story/GameStateModel.h"
#include "storydata/OutfitObject.h"
#include "story/GraphManager.h"
#include "story/SequenceGraphObject.h"
#include "tests/game/catalogue/CatalogueFixture.h"
#include "tests/support/AllocationCounter.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CUI3DAnchor.h"
#include "ui/windows/CUIEventReceiver.h"
#include "ui/windows/CWindowManager.h"
#include "engine/ui/UISprite.h"

using namespace QuorvEngine;
using BrimorData::GraphObjects::CustomizationGraphObject;
using PlotloomData::GraphObjects::DialogChoiceGraphObject;
using PlotloomData::GraphObjects::SequenceGraphObject;

namespace {

// The sample game's three outfits (0 raincoat, worn; 1 overalls; 2 ferry jacket) on a dresser whose
// character point faces +z, so its right axis is +x; a wardrobe node with its sequences and a bonus
// variant choice; a main camera at the character point.
class CustomizationWindowTest : public BrimorTest::CatalogueFixture
{
protected:
    // The catalogue content has to exist before Start, and the save data and bundles follow before
    // the window is made, since binding asks the catalogue which outfits are owned and which one
    // is worn.
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        BuildSampleContent();
        m_data = Start();
        ASSERT_NE(m_data, nullptr);
        m_data->SaveDataLoaded();
        ServeBundles(*m_data);
        m_graph = m_master->m_graphManager.get();
        m_graph->m_continuousPlayMode = true;

        Entity* ui = Entity::Create("UI");
        m_windows = ui->AddComponent<CWindowManager>();
        Entity* root = Entity::Create(std::string(CustomizationWindow::c_windowName));
        root->transform()->SetParent(ui->transform(), false);
        m_window = root->AddComponent<CustomizationWindow>();

        m_dresser = Entity::Create("Dresser");
        m_container = m_dresser->AddComponent<CustomizationContainerObj>();
        Entity* stand = Entity::Create("Stand");
        stand->transform()->SetParent(m_dresser->transform(), false);
        // The stand keeps its default placement at the origin, which is also where LookAt puts the
        // camera.
        m_container->m_charTransformObj = Ref<Entity>(stand);

        m_camera = Camera::main();
        // A camera that is already the main one is reused; otherwise one is made and tagged so
        // that it can be found as such.
        if (m_camera == nullptr)
        {
            Entity* eye = Entity::Create("MainCamera");
            eye->SetTag("MainCamera");
            m_camera = eye->AddComponent<Camera>();
        }

        // Walks over the addresses of the three owning pointers, so each assignment fills the
        // fixture's member and not a copy.
        for (auto* sequence : {&m_changing, &m_toMirror, &m_backFromMirror})
        {
            *sequence = std::make_unique<SequenceGraphObject>();
        }
        m_changing->nodeName = "Changing";
        m_toMirror->nodeName = "ToMirror";
        m_backFromMirror->nodeName = "BackFromMirror";
        // The node gets plain pointers; the fixture's members keep the sequences alive for the
        // whole test.
        m_node.sequenceChanging = m_changing.get();
        m_node.sequenceToMirror = m_toMirror.get();
        m_node.sequenceBackFromMirror = m_backFromMirror.get();
        m_graph->m_internalCurrentGraphNode = &m_node;
    }
    void TearDown() override
    {
        // The current node is a member of this fixture, so the graph must let go of it before the
        // fixture is destroyed.
        m_graph->m_internalCurrentGraphNode = nullptr;
        // The variant selection flag is static and would otherwise carry over from one test into
        // the next.
        CustomizationWindow::ResetStatics();
        CatalogueFixture::TearDown();
    }

    // Creates a dresser item at a world position. The outfit is the catalogue's number; for a
    // bonus item, choice is the zero-based index of the variant choice on the node, so 0 means
    // DLCDialogChoice01 and 1 means DLCDialogChoice02.
    CustomizationItem* Item(const std::string& name, int32_t outfit, Vector3 at, bool bonus = false, int32_t choice = 0)
    {
        Entity* node = Entity::Create(name);
        // Kept inactive while the fields are set, so the item is complete when it is switched on.
        node->SetActive(false);
        node->transform()->SetParent(m_dresser->transform(), false);
        node->transform()->SetPosition(at);
        auto* item = node->AddComponent<CustomizationItem>();
        item->m_outfitVariable = outfit;
        item->isDLCItem = bonus;
        item->DLCDialogChoiceObjectIndex = choice;
        node->SetActive(true);
        return item;
    }
    // A variant choice whose options sit at the given places, each with a condition that holds or not.
    DialogChoiceGraphObject* VariantChoice(std::vector<std::pair<PlotloomData::ChoiceObject::eChoicePositions, bool>> options)
    {
        auto dialog = std::make_unique<PlotloomData::DialogChoiceObject>();
        for (const auto& [place, holds] : options)
        {
            auto option = std::make_unique<PlotloomData::ChoiceObject>();
            option->preferredChoice = place;
            // An option that holds simply has no condition. One that must fail asks for an outfit
            // of 99 or more, which the sample's values 0 to 2 cannot reach.
            if (!holds)
            {
                auto never = std::make_unique<FWCompareCommand>();
                never->leftVariable = "quenna_outfit";
                never->thisOp = FWCompareCommand::eCompareOp::kGE;
                never->rightVal = 99;
                option->conditional = std::move(never);
            }
            // The dialogue refers to its options by plain pointer, so the option is listed first
            // and then moved into m_options, which owns it. Moving the unique_ptr leaves the
            // object at the same address.
            dialog->m_choices.push_back(option.get());
            m_options.push_back(std::move(option));
        }
        auto node = std::make_unique<DialogChoiceGraphObject>();
        node->nodeName = "PickAVariant";
        // The node likewise only points at the dialogue; m_dialogs and m_choices keep both until
        // the test ends, which lets one test build several choices.
        node->modeObject = dialog.get();
        m_dialogs.push_back(std::move(dialog));
        m_choices.push_back(std::move(node));
        return m_choices.back().get();
    }
    // Scans the dresser and fills the window's item list, so items must be placed and given their
    // fields beforehand.
    void Bind() { m_window->SetCustomizationContainerObj(m_container, nullptr); }
    // Puts the camera at the origin and turns it towards the target, so the direction to an item
    // depends on the item's position alone.
    void LookAt(Vector3 target)
    {
        m_camera->transform()->SetPosition(Vector3(0, 0, 0));
        m_camera->transform()->SetRotation(Quaternion::LookRotation((target - Vector3(0, 0, 0)).normalized(), Vector3::up));
    }
    // The item names in the order the window lists them.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (const Ref<CustomizationItem>& item : m_window->m_Items)
            names.push_back(item->entity()->name());
        return names;
    }

    GameDataManager* m_data = nullptr;
    GraphManager* m_graph = nullptr;
    CWindowManager* m_windows = nullptr;
    CustomizationWindow* m_window = nullptr;
    Entity* m_dresser = nullptr;
    CustomizationContainerObj* m_container = nullptr;
    Camera* m_camera = nullptr;
    CustomizationGraphObject m_node;
    std::unique_ptr<SequenceGraphObject> m_changing, m_toMirror, m_backFromMirror;
    std::vector<std::unique_ptr<PlotloomData::ChoiceObject>> m_options;
    std::vector<std::unique_ptr<PlotloomData::DialogChoiceObject>> m_dialogs;
    std::vector<std::unique_ptr<DialogChoiceGraphObject>> m_choices;
};

TEST_F(CustomizationWindowTest, ItemsLineUpAlongTheDresserAndEqualPlacesKeepTheirFoundOrder)
{
    // Created out of order on purpose: by x the places are -1, -1, 0.5 and 2. LeftA and LeftB
    // share x and differ only in height and depth, so their order must come from the order in
    // which they were found.
    Item("Right", 1, Vector3(2, 0, 3));
    Item("LeftA", 0, Vector3(-1, 0, 3));
    Item("LeftB", 1, Vector3(-1, 1, 5));
    Item("Middle", 0, Vector3(0.5f, 0, 3));
    Item("NotOwned", 2, Vector3(1, 0, 3));
    Bind();
    EXPECT_EQ(Order(), (std::vector<std::string>{"LeftA", "LeftB", "Middle", "Right"})) << "the outfit not owned is not listed";
    EXPECT_EQ(m_window->m_custGraphObj, &m_node);
    EXPECT_EQ(m_window->m_prevSelectedIndex, m_data->GetCurrentOutfitID());
}

TEST_F(CustomizationWindowTest, ABonusItemIsListedOnlyWithAnAvailableVariantOption)
{
    using P = PlotloomData::ChoiceObject::eChoicePositions;
    struct Case
    {
        std::vector<std::pair<P, bool>> options;
        bool listed;
    };
    // The lower option does not count as a variant. It fails alone and beside a left option whose
    // condition fails, and a choice without options fails too; only the upper option that holds
    // gets the item listed.
    for (const Case& c : {Case{{{P::kDown, true}}, false}, Case{{{P::kLeft, false}, {P::kDown, true}}, false},
                          Case{{{P::kDown, true}, {P::kUp, true}}, true}, Case{{}, false}})
    {
        m_node.DLCDialogChoice02 = VariantChoice(c.options);
        // Ends the previous case's visit. The node is then made current again, because Bind hands
        // over only the container.
        m_window->OnDone(true);
        m_graph->m_internalCurrentGraphNode = &m_node;
        CustomizationItem* bonus = Item("Bonus", 1, Vector3(0, 0, 3), true, 1);
        Bind();
        EXPECT_EQ(m_window->m_Items.size(), c.listed ? 1u : 0u) << c.options.size() << " options";
        // Takes the item away from the dresser, so the next case finds just its own and the count
        // stays 0 or 1.
        bonus->entity()->SetActive(false);
        bonus->entity()->transform()->SetParent(nullptr, false);
    }
}

TEST_F(CustomizationWindowTest, TheLookedAtItemIsHighlightedOnlyAboveTheThreshold)
{
    Item("Raincoat", 0, Vector3(0, 0, 5));
    Item("Overalls", 1, Vector3(4, 0, 5));
    Bind();
    LookAt(Vector3(4, 0, 5));
    m_window->UpdateHighlightedItem();
    // The list runs along x, so the raincoat at 0 has index 0 and the overalls at 4 have index 1.
    EXPECT_EQ(m_window->m_currentItemIndex, 1);
    EXPECT_EQ(m_window->m_labelKey, "OUTFIT_OVERALLS");
    EXPECT_TRUE(m_window->m_Items[1]->m_isSelected);

    // Just below the threshold nothing is highlighted; just above, the item is.
    for (const auto& [cosine, highlighted] : {std::pair{0.84f, false}, std::pair{0.86f, true}})
    {
        // Clears the highlight left by the step before, so the index shows only what this angle
        // gives.
        m_window->UnHighlightItems();
        const float angle = std::acos(cosine);
        m_camera->transform()->SetPosition(Vector3(0, 0, 0));
        // The raincoat lies straight along +z, so the cosine between it and the view is exactly
        // the value in the table. Turning towards -x leads away from the overalls, which therefore
        // cannot win: at 0.84 their cosine is only about 0.32.
        m_camera->transform()->SetRotation(Quaternion::LookRotation(Vector3(-std::sin(angle), 0.0f, std::cos(angle)), Vector3::up));
        m_window->UpdateHighlightedItem();
        EXPECT_EQ(m_window->m_currentItemIndex, highlighted ? 0 : -1) << cosine;
    }
}

TEST_F(CustomizationWindowTest, TheOutfitWornGoesStraightToTheMirrorAndAnotherChangesClothes)
{
    Item("Raincoat", 0, Vector3(0, 0, 5));
    Item("Overalls", 1, Vector3(4, 0, 5));
    Bind();
    m_window->m_bHideUI = false;
    LookAt(Vector3(0, 0, 5));
    m_window->UpdateHighlightedItem();
    // The raincoat is already worn, so there is nothing to change and the graph skips the changing
    // sequence.
    m_window->OnSelect();
    EXPECT_EQ(m_graph->NextNode(), m_toMirror.get());
    EXPECT_TRUE(m_node.m_bIsAtMirror);
    EXPECT_EQ(m_data->GetCurrentOutfitID(), 0);

    m_window->OnBackToCustomizationObject();
    EXPECT_EQ(m_graph->NextNode(), m_backFromMirror.get());
    EXPECT_FALSE(m_node.m_bIsAtMirror);
    // Coming back from the mirror, the dresser is bound again before the next item is looked at.
    Bind();
    LookAt(Vector3(4, 0, 5));
    m_window->UpdateHighlightedItem();
    m_window->OnSelect();
    EXPECT_EQ(m_graph->NextNode(), m_changing.get());
    // The selection is remembered as soon as it is made, before the clothes themselves change.
    EXPECT_EQ(m_window->m_prevSelectedIndex, 1);

    // The change is applied by its own call. The expected value is taken from the catalogue's
    // current outfit, so the game state and the catalogue are checked against each other.
    m_window->DoChangeOutfit();
    EXPECT_EQ(Model()->GetVal("quenna_outfit"), m_data->currentOutfitObject->variableValue);
}

TEST_F(CustomizationWindowTest, BadBonusItemsAreReportedAndTheTutorialStillHears)
{
    Entity* tutorialNode = Entity::Create(std::string(TutorialWindow::c_windowName));
    tutorialNode->transform()->SetParent(m_windows->transform(), false);
    auto* tutorial = tutorialNode->AddComponent<TutorialWindow>();
    using P = PlotloomData::ChoiceObject::eChoicePositions;
    // Only the first choice is defined, which leaves index 2 within range but empty for the second
    // error case.
    m_node.DLCDialogChoice01 = VariantChoice({{P::kLeft, true}});
    CustomizationItem* bonus = Item("Bonus", 1, Vector3(0, 0, 5), true, 0);
    Bind();
    ASSERT_EQ(m_window->m_Items.size(), 1u);
    LookAt(Vector3(0, 0, 5));
    m_window->UpdateHighlightedItem();
    // The item carries outfit 1, but a bonus item shows its own label key and not that of the
    // overalls.
    EXPECT_EQ(m_window->m_labelKey, "OUTFIT_BONUS");

    struct Case
    {
        int32_t index;
        std::string error;
    };
    for (const Case& c : {Case{3, "CustomizationWindow.OnSelect: DLC Choice Object Index was out of range: 3"},
                          Case{2, "CustomizationWindow.OnSelect: DLC Choice at index 2 was not defined on graph object, or graph object was null"}})
    {
        // Cleared for each case, so a true afterwards can only come from this selection.
        tutorial->m_interacting = false;
        m_output.Clear();
        // The index is changed after binding: the item needed a valid choice to be listed, and
        // OnSelect reads the index anew.
        bonus->DLCDialogChoiceObjectIndex = c.index;
        m_window->OnSelect();
        EXPECT_TRUE(m_output.HasError(c.error)) << c.index;
        EXPECT_TRUE(tutorial->m_interacting) << c.index;
        EXPECT_FALSE(CustomizationWindow::s_DLCOutfitSelect);
    }

    // A good one opens the choice; the back answer returns to the dresser with nothing current.
    bonus->DLCDialogChoiceObjectIndex = 0;
    m_window->OnSelect();
    EXPECT_TRUE(CustomizationWindow::s_DLCOutfitSelect);
    EXPECT_EQ(m_graph->NextNode(), m_node.DLCDialogChoice01);
    m_window->OnDLCReturn();
    EXPECT_FALSE(m_window->m_bHideUI);
    EXPECT_EQ(m_window->m_currentItemIndex, -1);
    // The camera has not moved, so the same item is found again once the index has been reset.
    m_window->UpdateHighlightedItem();
    EXPECT_EQ(m_window->m_currentItemIndex, 0) << "highlighted afresh";
}

TEST_F(CustomizationWindowTest, AWarmWardrobeFrameAllocatesNothing)
{
    // Twelve items at x from -6 to 5, alternating between the two owned outfits so that all are
    // listed, with indices 0 to 11 from left to right.
    for (int32_t i = 0; i < 12; ++i)
        Item("Item" + std::to_string(i), i % 2, Vector3(static_cast<float>(i) - 6.0f, 0, 5));
    Bind();
    m_window->m_bHideUI = false;
    LookAt(Vector3(-6, 0, 5));
    // One frame at each end of the row gets the first highlight and a switch between items done
    // before counting starts; the 30 counted frames then keep looking at index 11.
    m_window->Update();
    LookAt(Vector3(5, 0, 5));
    m_window->Update();
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 30; ++i)
        m_window->Update();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(m_window->m_currentItemIndex, 11);
}

// The window's floating name label: an arrow of 32 x 16 at (10, 20, 5), label offset (4, 6), and a
// tap receiver on the name.
TEST_F(CustomizationWindowTest, TheNameLabelHoversTheHighlightedItemAtItsBottomRightAndATapSelectsIt)
{
    Entity* labelRoot = Entity::Create("ItemName");
    labelRoot->transform()->SetParent(m_window->transform(), false);
    auto* hover = labelRoot->AddComponent<HoverObjectUI>();
    auto child = [labelRoot](const char* name) {
        Entity* node = Entity::Create(name);
        node->transform()->SetParent(labelRoot->transform(), false);
        return node;
    };
    // The parts are wired by hand before OnOpen, which binds the tap and switches the label off.
    hover->m_anchor = Ref<CUI3DAnchor>(labelRoot->AddComponent<CUI3DAnchor>());
    hover->m_arrow = Ref<UISprite>(child("Arrow")->AddComponent<UISprite>());
    hover->m_arrow->SetDimensions(32, 16);
    hover->m_arrow->transform()->SetLocalPosition(Vector3(10, 20, 5));
    Entity* name = child("Name");
    hover->m_name = Ref<OmbrelUiLabel>(name->AddComponent<OmbrelUiLabel>());
    hover->m_mobileTapReciever = Ref<CUIEventReceiver>(name->AddComponent<CUIEventReceiver>());
    hover->m_offset = Vector2(4, 6);
    m_window->m_hoverEffect = Ref<HoverObjectUI>(hover);
    m_window->OnOpen();
    // Fatal if missing, since the tap further down runs through this callback.
    ASSERT_TRUE(hover->m_mobileTapReciever->m_selectCallback) << "the tap is bound on opening";
    EXPECT_FALSE(hover->enabled()) << "no item yet: the label is off";

    CustomizationItem* raincoat = Item("Raincoat", 0, Vector3(0, 0, 5));
    CustomizationItem* overalls = Item("Overalls", 1, Vector3(4, 0, 5));
    for (CustomizationItem* item : {raincoat, overalls})
    {
        Entity* anchor = Entity::Create(item->entity()->name() + "Tag");
        anchor->transform()->SetParent(item->transform(), false);
        // The label attaches to this child and not to the item itself, so it must be set before an
        // item is highlighted.
        item->m_AnchorObj = Ref<Entity>(anchor);
    }
    Bind();
    m_window->m_bHideUI = false;
    // The raincoat comes last so that it is still highlighted for the tap below; being the outfit
    // worn, it leads to the mirror.
    const struct
    {
        Vector3 look;
        CustomizationItem* item;
        const char* key;
        const char* text;
    } cases[] = {{Vector3(4, 0, 5), overalls, "OUTFIT_OVERALLS", "Work Overalls"}, {Vector3(0, 0, 5), raincoat, "OUTFIT_RAINCOAT", "Yellow Raincoat"}};
    for (const auto& c : cases)
    {
        LookAt(c.look);
        m_window->UpdateHighlightedItem();
        EXPECT_EQ(hover->m_hoverObj.get(), c.item->m_AnchorObj.get()) << c.text;
        EXPECT_EQ(hover->m_anchor->m_anchorObj.get(), c.item->m_AnchorObj.get()) << c.text;
        // The label follows the outfit's name key, and shows the name it stands for.
        EXPECT_EQ(hover->m_name->textKey(), c.key);
        EXPECT_EQ(hover->m_name->text(), c.text);
        EXPECT_NEAR(hover->m_arrow->transform()->localEulerAngles().z, 270.0f, 1e-3f) << "the bottom-right pivot";
        // The expected place follows from the arrow at (10, 20, 5), its size and the offset: 10 -
        // 32 - 4 = -26 across, 20 + 16 + 6 = 42 up, with the depth of 5 kept.
        EXPECT_LT(Vector3::Distance(hover->m_name->transform()->localPosition(), Vector3(-26, 42, 5)), 1e-3f);
        EXPECT_TRUE(labelRoot->activeSelf()) << c.text;
        EXPECT_TRUE(hover->enabled()) << "switched off on opening, on again with the highlight";
    }

    // Goes through the receiver instead of calling the window, so it also checks what the callback
    // was bound to.
    hover->m_mobileTapReciever->OnSelect();
    EXPECT_EQ(m_graph->NextNode(), m_toMirror.get()) << "the tap selects the raincoat worn";
    EXPECT_EQ(hover->m_hoverObj.get(), nullptr) << "the label is cleared";
    EXPECT_FALSE(labelRoot->activeSelf());

    m_window->_Close();
    EXPECT_FALSE(hover->m_mobileTapReciever->m_selectCallback) << "the tap is unbound on closing";
}

}  // namespace
