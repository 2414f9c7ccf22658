/*
 * Checks helper functions that adjust entities and their UI widgets: moving an entity to the
 * front, enabling buttons, setting or hiding sprites and textures, and changing the panel that
 * draws a group. Each test builds a small scene, calls the helpers in sequence on the same objects
 * and reads the widget state after each step, so later checks depend on earlier calls. The helpers
 * are also called with null, which has to return quietly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"
#include "foundation/util/CUtilFunctions.h"

using namespace QuorvEngine;

namespace {

// The engine lives as long as the fixture, so each test creates its entities in an engine of its
// own.
class CUtilFunctionsWidgetsTest : public ::testing::Test
{
protected:
    Engine m_engine;
};

}  // namespace

TEST_F(CUtilFunctionsWidgetsTest, TutorialObjectsMoveInFrontWithAPanelOfTheirOwn)
{
    Entity* entity = Entity::Create("Card");
    entity->transform()->SetLocalPosition(Vector3(3, 4, 7));
    CUtilFunctions::MakeTutorialObj(entity, true);
    EXPECT_EQ(entity->transform()->localPosition(), Vector3(3, 4, -555));
    EXPECT_NE(entity->GetComponent<UIPanel>(), nullptr);
    // A second call moves the entity again but must reuse the panel from the first, hence the
    // count of one below.
    CUtilFunctions::MakeTutorialObj(entity, true, -10);
    EXPECT_EQ(entity->transform()->localPosition().z, -10);
    std::vector<UIPanel*> panels;
    entity->GetComponents(panels);
    EXPECT_EQ(panels.size(), 1u);
    // Switching off sets z to 0 and does not bring back the starting 7; x and y are untouched
    // throughout.
    CUtilFunctions::MakeTutorialObj(entity, false);
    EXPECT_EQ(entity->transform()->localPosition(), Vector3(3, 4, 0));
    CUtilFunctions::MakeTutorialObj(nullptr, true);
}

TEST_F(CUtilFunctionsWidgetsTest, ButtonsSpritesAndTexturesAreSetOrHidden)
{
    Entity* buttonEntity = Entity::Create("Button");
    auto* button = buttonEntity->AddComponent<UIButton>();
    CUtilFunctions::EnableButton(buttonEntity->transform(), false);
    EXPECT_FALSE(button->isEnabled());
    CUtilFunctions::EnableButton(buttonEntity->transform(), true);
    EXPECT_TRUE(button->isEnabled());
    // An entity without a button is accepted and left alone, as is a null transform.
    CUtilFunctions::EnableButton(Entity::Create("Plain")->transform(), false);
    CUtilFunctions::EnableButton(nullptr, false);

    UIAtlas atlas;
    UISpriteData glyph;
    glyph.name = "glyph";
    glyph.width = 48;
    glyph.height = 24;
    atlas.sprites.push_back(glyph);
    Entity* spriteEntity = Entity::Create("Sprite");
    auto* sprite = spriteEntity->AddComponent<UISprite>();
    sprite->SetAtlas(&atlas);
    // The last argument decides whether the widget takes the sprite's size. With false the width
    // stays at 100 instead of becoming 48.
    CUtilFunctions::SetSprite(sprite, "glyph", false);
    EXPECT_EQ(sprite->spriteName(), "glyph");
    EXPECT_EQ(sprite->width(), 100);
    CUtilFunctions::SetSprite(sprite, "", true);
    EXPECT_FALSE(spriteEntity->activeSelf());
    // Hiding deactivates the entity but keeps the previous sprite name. The next call with a
    // sprite has to activate it again as well as resize it to 48 by 24.
    EXPECT_EQ(sprite->spriteName(), "glyph");
    CUtilFunctions::SetSprite(sprite, "glyph", true);
    EXPECT_TRUE(spriteEntity->activeSelf());
    EXPECT_EQ(sprite->width(), 48);
    EXPECT_EQ(sprite->height(), 24);
    CUtilFunctions::SetSprite(nullptr, "glyph", true);

    Entity* pictureEntity = Entity::Create("Picture");
    auto* picture = pictureEntity->AddComponent<UIRawImage>();
    Texture2D texture(32, 16, "RGBA32", false);
    CUtilFunctions::SetUITexture(picture, &texture, true);
    EXPECT_EQ(picture->mainTexture(), &texture);
    EXPECT_EQ(picture->width(), 32);
    EXPECT_EQ(picture->height(), 16);
    // A null texture hides the picture's entity, whereas a null widget is simply ignored.
    CUtilFunctions::SetUITexture(picture, nullptr, true);
    EXPECT_FALSE(pictureEntity->activeSelf());
    CUtilFunctions::SetUITexture(nullptr, &texture, true);
}

TEST_F(CUtilFunctionsWidgetsTest, WidgetsFindOrJoinTheirPanelAfterAMove)
{
    Entity* first = Entity::Create("First");
    auto* firstPanel = first->AddComponent<UIPanel>();
    Entity* second = Entity::Create("Second");
    auto* secondPanel = second->AddComponent<UIPanel>();
    Entity* group = Entity::Create("Group");
    group->transform()->SetParent(first->transform(), false);
    Entity* child = Entity::Create("Child");
    child->transform()->SetParent(group->transform(), false);
    auto* widget = child->AddComponent<UISprite>();
    ASSERT_EQ(widget->panel(), firstPanel);

    // Moving the group does not by itself settle which panel draws the widget, so the helper is
    // called afterwards. It is given the group while the widget sits on its child, so it has to
    // search below the entity it gets.
    group->transform()->SetParent(second->transform(), false);
    CUtilFunctions::UpdateWidgetsPanel(group);
    EXPECT_EQ(widget->panel(), secondPanel);

    // Assigns the given panel directly: the group is still under Second, yet the widget ends up
    // with First's panel.
    CUtilFunctions::SetWidgetsPanel(group, firstPanel);
    EXPECT_EQ(widget->panel(), firstPanel);
    CUtilFunctions::UpdateWidgetsPanel(nullptr);
    CUtilFunctions::SetWidgetsPanel(nullptr, firstPanel);
}
