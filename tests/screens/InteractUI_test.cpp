/*
 * Checks the verb menu of a hotspot: which verb lands on which of the four buttons, what is
 * reported when a part is missing or a position is out of range, and how its arrow and ring pick
 * up the animation of the hotspot's name label. The fixture wires four buttons and a hotspot with
 * a separate point, while the tests add verbs, set the menu's anchor and choice references and
 * then call SetHotspot. The last test follows a pick through frames, from the button press through
 * the done callback to the menu's Interact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/FW_Hotspot.h"
#include "camera/BrimorMainCamera.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "screens/HotSpotUI.h"
#include "screens/InteractUI.h"
#include "story/VerbObject.h"
#include "support/CaptureOutput.h"
#include "support/ResetGameStatics.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CUI3DAnchor.h"
#include "ui/windows/CWindowManager.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::Ref;

// Runs on a bare engine held as a member, so every test gets a new scene. The menu's m_anchor and
// m_choiceUI are left unset here, because the first test needs to see each of them missing.
class InteractUITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_menuEntity = Entity::Create("InteractUI", m_engine.entryScene());
        m_menu = m_menuEntity->AddComponent<InteractUI>();
        Entity* choices = Entity::Create("Choices", m_engine.entryScene());
        choices->transform()->SetParent(m_menuEntity->transform(), false);
        m_choices = choices->AddComponent<ChoiceSelectionUI>();
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            Entity* button = Entity::Create("Button" + std::to_string(slot), m_engine.entryScene());
            button->transform()->SetParent(choices->transform(), false);
            auto* choice = button->AddComponent<ChoiceUI>();
            // The label sits on the button's own entity, and Text() reads it to see which verb a
            // slot shows.
            choice->m_label = Ref<OmbrelUiLabel>(button->AddComponent<OmbrelUiLabel>());
            m_choices->m_choices[static_cast<size_t>(slot)] = Ref<ChoiceUI>(choice);
        }
        Entity* hotspotEntity = Entity::Create("Post", m_engine.entryScene());
        m_hotspot = hotspotEntity->AddComponent<FW_Hotspot>();
        m_point = Entity::Create("PostTop", m_engine.entryScene());
        // The point is an entity of its own, so a test can tell whether the menu is anchored to it
        // or to the hotspot itself.
        m_hotspot->m_pointAt = Ref<Entity>(m_point);
    }

    void TearDown() override
    {
        // The main camera is static, while the camera a test registers lives in this engine's
        // scene. It is cleared here, before the engine member is destroyed.
        BrimorMainCamera::SetMain(nullptr);
        BrimorTest::ResetGameStatics();
    }

    PlotloomData::VerbObject* AddVerb(const std::string& name, int32_t position)
    {
        // Held by unique_ptr so that a verb keeps its address when the vector grows, because the
        // hotspot keeps the raw pointer.
        auto& verb = m_verbs.emplace_back(std::make_unique<PlotloomData::VerbObject>());
        verb->nodeName = name;
        verb->SetVerbPosition(position);
        m_hotspot->m_activeVerbs.push_back(verb.get());
        return verb.get();
    }

    std::string Text(int32_t slot) const { return m_choices->Button(slot)->m_label->text(); }

    QuorvEngine::Engine m_engine;
    BrimorTest::CaptureOutput m_output;
    Entity* m_menuEntity = nullptr;
    InteractUI* m_menu = nullptr;
    ChoiceSelectionUI* m_choices = nullptr;
    FW_Hotspot* m_hotspot = nullptr;
    Entity* m_point = nullptr;
    std::vector<std::unique_ptr<PlotloomData::VerbObject>> m_verbs;
};

// Without its choice buttons or its anchor the menu says which is missing and stays empty.
TEST_F(InteractUITest, AMenuWithoutButtonsOrAnchorSaysSoAndStaysEmpty)
{
    AddVerb("Look", 0);
    // The anchor is the one thing missing in this half, and the choice buttons in the next, so
    // each error can be put down to a single cause. In both cases the menu must not take the
    // hotspot.
    m_menu->m_choiceUI = Ref<ChoiceSelectionUI>(m_choices);
    m_menu->SetHotspot(m_hotspot);
    EXPECT_TRUE(m_output.HasError("SetHotspot() - m_anchor is null.")) << m_output.Dump();
    EXPECT_EQ(m_menu->hotSpotObj(), nullptr);

    m_menu->m_anchor = Ref<CUI3DAnchor>(m_menuEntity->AddComponent<CUI3DAnchor>());
    m_menu->m_choiceUI = Ref<ChoiceSelectionUI>();
    m_menu->SetHotspot(m_hotspot);
    EXPECT_TRUE(m_output.HasError("SetHotspot() - m_choiceUI is null or m_choiceUI.m_choices is null or no choices.")) << m_output.Dump();
    EXPECT_EQ(m_menu->hotSpotObj(), nullptr);
}

// Each verb goes on the button of its position; one placed outside the four buttons is reported and
// left out, never written past them; the menu is anchored to the hotspot's point.
TEST_F(InteractUITest, VerbsLandOnTheirButtonsAndOneOutsideTheFourIsReportedAndSkipped)
{
    m_menu->m_anchor = Ref<CUI3DAnchor>(m_menuEntity->AddComponent<CUI3DAnchor>());
    m_menu->m_choiceUI = Ref<ChoiceSelectionUI>(m_choices);
    // Positions 0 to 3 are valid. The other two lie on either side of that range, 7 above and -1
    // below, so both bounds are tested.
    AddVerb("Look", 0);
    AddVerb("Use", 1);
    AddVerb("Kick", 7);
    AddVerb("Sit", -1);
    m_menu->SetHotspot(m_hotspot);
    EXPECT_EQ(m_menu->hotSpotObj(), m_hotspot);
    EXPECT_EQ(m_menu->m_anchor->m_anchorObj.get(), m_point);
    EXPECT_EQ(Text(0), "Look");
    EXPECT_EQ(Text(1), "Use");
    // Slots that no verb was placed on read as empty text, and the rejected verbs must not turn up
    // here.
    EXPECT_EQ(Text(2), "");
    EXPECT_EQ(Text(3), "");
    EXPECT_TRUE(m_output.HasError("verb Kick of Post has position 7, outside the four buttons")) << m_output.Dump();
    EXPECT_TRUE(m_output.HasError("verb Sit of Post has position -1, outside the four buttons")) << m_output.Dump();

    // Outside free look a hotspot without verbs keeps the menu with empty buttons.
    m_hotspot->m_activeVerbs.clear();
    m_menu->SetHotspot(m_hotspot);
    EXPECT_EQ(m_menu->hotSpotObj(), m_hotspot);
    // The empty text also shows that "Look" from the previous call was wiped and not left
    // standing.
    EXPECT_EQ(Text(0), "");
    m_menu->ClearHotSpot();
    EXPECT_EQ(m_menu->hotSpotObj(), nullptr);
    // Clearing lets go of the anchor's target as well as the hotspot, so the menu no longer
    // follows the point.
    EXPECT_EQ(m_menu->m_anchor->m_anchorObj.get(), nullptr);
}

// The arrow flips through the frames of the hotspot's arrow kind, on the label and on the menu alike,
// and the menu that stands in for the label takes up its arrow and ring at the label's frame.
TEST_F(InteractUITest, TheArrowsTakeTheirKindsFramesAndTheMenuGoesOnFromTheLabelsFrame)
{
    QuorvEngine::UIAtlas atlas;
    // The quarter circle has one frame and the squiggle three, so the frame count tells which set
    // is in use. Prefixes end in "_0" and the last digit picks the frame. The spelling "Sqiggle"
    // is part of the lookup name and must be the same in the atlas and the expected prefix.
    for (const char* name : {"Point_Arrow_Line_Quarter_Circle_01", "Point_Arrow_Line_Sqiggle_01", "Point_Arrow_Line_Sqiggle_02",
                             "Point_Arrow_Line_Sqiggle_03", "ring_01", "ring_02", "ring_03"})
    {
        QuorvEngine::UISpriteData sprite;
        sprite.name = name;
        sprite.width = 32;
        sprite.height = 32;
        atlas.sprites.push_back(sprite);
    }
    // Builds an animated sprite on one entity. The sprite has its atlas before the animation is
    // added and given the prefix it searches for.
    auto animated = [&](const std::string& name, Entity* parent, const std::string& prefix) {
        Entity* entity = Entity::Create(name, m_engine.entryScene());
        entity->transform()->SetParent(parent->transform(), false);
        entity->AddComponent<QuorvEngine::UISprite>()->SetAtlas(&atlas);
        auto* animation = entity->AddComponent<QuorvEngine::UISpriteAnimation>();
        animation->SetNamePrefix(prefix);
        return animation;
    };
    Entity* labelEntity = Entity::Create("NameLabel", m_engine.entryScene());
    auto* label = labelEntity->AddComponent<HotSpotUI>();
    label->m_anchor = Ref<CUI3DAnchor>(labelEntity->AddComponent<CUI3DAnchor>());
    QuorvEngine::UISpriteAnimation* labelArrow = animated("LabelArrow", labelEntity, "Point_Arrow_Line_Quarter_Circle_0");
    label->m_arrow = Ref<QuorvEngine::UISprite>(labelArrow->GetComponent<QuorvEngine::UISprite>());
    label->m_arrowAnim = Ref<QuorvEngine::UISpriteAnimation>(labelArrow);
    m_menu->m_anchor = Ref<CUI3DAnchor>(m_menuEntity->AddComponent<CUI3DAnchor>());
    m_menu->m_choiceUI = Ref<ChoiceSelectionUI>(m_choices);
    QuorvEngine::UISpriteAnimation* menuArrow = animated("Arrow", m_menuEntity, "Point_Arrow_Line_Quarter_Circle_0");
    m_menu->m_arrow = Ref<QuorvEngine::UISprite>(menuArrow->GetComponent<QuorvEngine::UISprite>());
    m_menu->m_arrowAnim = Ref<QuorvEngine::UISpriteAnimation>(menuArrow);
    QuorvEngine::UISpriteAnimation* ring = animated("Circle", m_menuEntity, "ring_0");
    m_menu->m_circleAnim = Ref<QuorvEngine::UISpriteAnimation>(ring);
    AddVerb("Look", 0);
    // Kind 3 stands for the squiggle. Both arrows were built with the quarter-circle prefix, so
    // finding the squiggle on them later proves that setting the hotspot changed it.
    m_hotspot->m_arrow = 3;
    m_hotspot->m_nameUI = Ref<HotSpotUI>(label);

    label->SetHotSpot(m_hotspot, true);
    EXPECT_EQ(labelArrow->namePrefix(), "Point_Arrow_Line_Sqiggle_0");
    EXPECT_EQ(labelArrow->frames(), 3);
    // Frame indexes count from 0 while the sprite names count from 1, so index 2 shows the name
    // ending in "_03".
    labelArrow->SetFrameIndex(2);
    EXPECT_EQ(label->m_arrow->spriteName(), "Point_Arrow_Line_Sqiggle_03");

    m_menu->SetHotspot(m_hotspot);
    EXPECT_EQ(menuArrow->namePrefix(), "Point_Arrow_Line_Sqiggle_0");
    EXPECT_EQ(menuArrow->frameIndex(), 2);
    EXPECT_EQ(m_menu->m_arrow->spriteName(), "Point_Arrow_Line_Sqiggle_03");
    // The ring follows the label's frame index too, although it has its own prefix and the label
    // has no ring here.
    EXPECT_EQ(ring->frameIndex(), 2);
    EXPECT_EQ(ring->GetComponent<QuorvEngine::UISprite>()->spriteName(), "ring_03");

    // Without a label to follow, they start from their first frame.
    m_hotspot->m_nameUI = Ref<HotSpotUI>();
    m_menu->SetHotspot(m_hotspot);
    // Both stood at frame 2 after the previous call, so 0 shows a real reset.
    EXPECT_EQ(menuArrow->frameIndex(), 0);
    EXPECT_EQ(ring->frameIndex(), 0);
}

// A verb picked just before the hotspot's point leaves the view still runs: the menu stays up while the
// picked button plays out, and only then hides for being off the view.
TEST_F(InteractUITest, APickMadeAsThePointLeavesTheViewStillRunsItsVerb)
{
    Entity::Create("Windows", m_engine.entryScene())->AddComponent<CWindowManager>();
    Entity* eye = Entity::Create("Eye", m_engine.entryScene());
    BrimorMainCamera::SetMain(eye->AddComponent<QuorvEngine::Camera>());
    // The eye was left at the origin, so z = 5 puts the point in view and z = -5, set later, puts
    // it on the opposite side and out of view.
    m_point->transform()->SetPosition(QuorvEngine::Vector3(0.0f, 0.0f, 5.0f));
    m_menu->m_anchor = Ref<CUI3DAnchor>(m_menuEntity->AddComponent<CUI3DAnchor>());
    m_menu->m_choiceUI = Ref<ChoiceSelectionUI>(m_choices);
    m_choices->ConnectButtons();
    // Passes a finished pick on to the menu. Without this link the button would play out and no
    // verb would run.
    m_choices->m_choiceDoneCallback = [this](eInteractMenu choice) { m_menu->Interact(choice); };
    AddVerb("Read", 0);
    m_menu->SetHotspot(m_hotspot);
    m_engine.Step(1.0f / 30.0f);
    ASSERT_TRUE(m_choices->entity()->activeSelf());

    ASSERT_TRUE(m_choices->ButtonPressed(eInteractMenu::kUp));
    // Moved after the press and before the next step, so the first frame that sees the point out
    // of view already has a pick under way.
    m_point->transform()->SetPosition(QuorvEngine::Vector3(0.0f, 0.0f, -5.0f));
    m_engine.Step(1.0f / 30.0f);
    EXPECT_TRUE(m_choices->entity()->activeSelf()) << "the pick under way keeps the menu";
    // Waits for the verb's message for at most 30 frames, one second, since the length of the
    // button's animation is not fixed here. The loop also ends quietly when time runs out, so the
    // check after it decides.
    for (int frame = 0; frame < 30 && !m_output.HasMsg("InteractUI: Post runs \"Read\" (button 0)"); ++frame)
        m_engine.Step(1.0f / 30.0f);
    EXPECT_TRUE(m_output.HasMsg("InteractUI: Post runs \"Read\" (button 0)")) << m_output.Dump();
    // One more frame lets the menu notice that the pick is over and the point is still out of
    // view.
    m_engine.Step(1.0f / 30.0f);
    EXPECT_FALSE(m_choices->entity()->activeSelf()) << "once run, the menu hides off the view";
}

}  // namespace
