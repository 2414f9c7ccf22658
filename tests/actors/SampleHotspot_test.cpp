#include <gtest/gtest.h>

#include "actors/FW_Hotspot.h"
#include "actors/HighlightManager.h"
#include "actors/HighlightableObject.h"
#include "actors/HotspotObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "screens/FreeRoamWindow.h"
#include "screens/HotSpotUI.h"
#include "story/FW_Tag.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "story/TagManager.h"
#include "story/VerbObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "tests/game/master/LevelPlayFixture.h"

namespace {

constexpr const char* c_roamNodeId = "60f0e0a0-5a60-4c3f-8e21-b0a1c0de6001";

class SampleHotspotTest : public BrimorTest::LevelPlayFixture
{
protected:
    bool InFreeRoam() const
    {
        const auto* node = m_master->m_graphManager->CurrentGraphNode();
        return node != nullptr && node->uniqueId == c_roamNodeId;
    }

    FW_Hotspot* MooringPost() const
    {
        for (FW_Tag* tag : m_master->m_tagManager->GetTagsFromPrefix("MooringPost"))
            if (tag != nullptr)
                return tag->GetComponent<FW_Hotspot>();
        return nullptr;
    }
};

// On the quay the mooring post offers a look: the free-roam area binds it, walking up to it registers
// it with the HUD, selecting it hands its highlight to the manager, and looking turns the camera to it.
TEST_F(SampleHotspotTest, TheMooringPostOnTheQuayIsBoundRegisteredHighlightedAndLookedAt)
{
    CWindowManager::s_uiSceneLoaded.Invoke();
    // The harbour choice comes first; either answer leads on to the quay.
    ASSERT_TRUE(PickChoice(1));
    ASSERT_TRUE(StepUntil([this] { return InFreeRoam(); }));
    FW_Hotspot* post = MooringPost();
    ASSERT_NE(post, nullptr);
    ASSERT_NE(post->hotspotObject(), nullptr) << "the area linked its record";
    EXPECT_EQ(post->m_friendlyName, "Mooring_Post");
    // Look on top, Read (the tide table that writes the quay's diary page) to the right.
    ASSERT_EQ(post->m_activeVerbs.size(), 2u);
    EXPECT_EQ(post->m_activeVerbs[0]->nodeName, "Look");
    EXPECT_EQ(post->m_activeVerbs[0]->verbPosition(), 0);
    EXPECT_EQ(post->m_activeVerbs[1]->nodeName, "Read");
    EXPECT_EQ(post->m_activeVerbs[1]->verbPosition(), 1);
    EXPECT_TRUE(post->m_thisCollider->enabled());

    // The HUD's label pool is up; she walks up the quay into the post's trigger.
    FreeRoamWindow::SetNamePoolReady(true);
    HoldStick(0, 1);
    ASSERT_TRUE(StepUntil([post] { return FreeRoamWindow::HasTrigger(post); }, 300));
    HoldStick(0, 0);
    ASSERT_NE(post->m_nameUI.get(), nullptr);
    // The label over it reads the post's name from the level's sheet, not its node's name.
    ASSERT_NE(post->m_nameUI->m_name.get(), nullptr);
    EXPECT_EQ(post->m_nameUI->m_name->text(), "Mooring post");

    // Selected, as the HUD does for the hotspot in view: the label gives way and the post is highlighted.
    post->Select(true, false);
    Frames(1);
    EXPECT_FALSE(post->m_nameUI->visible());
    HighlightManager* highlights = HighlightManager::Instance();
    ASSERT_NE(highlights, nullptr);
    ASSERT_EQ(highlights->m_selectedObject.size(), 1u);
    EXPECT_EQ(highlights->m_selectedObject[0].get(), post->m_highlight.get());

    // Looking counts as a look and hands the script to the area with the camera turned to the post.
    GameStateModel* model = m_master->m_gameStateManager->GetCurrentModel();
    const int32_t looks = model->m_looksSinceLastBoundary;
    post->Interact(FW_Hotspot::eInteractMenu::kUp);
    EXPECT_EQ(model->m_looksSinceLastBoundary, looks + 1);
    EXPECT_TRUE(FreeRoamWindow::s_hideUI);
    post->Select(false, true);
    Frames(1);
    EXPECT_TRUE(highlights->m_selectedObject.empty());
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

}  // namespace
