/*
 * Checks how a swapper turns a bound input into a glyph sprite: the size it gives the sprite, when
 * it animates and when it swaps again. The fixture boots a game master, whose input manager holds
 * the bindings, and fills an atlas by hand. Icon() then builds an entity with a sprite and a
 * swapper and swaps once with the test's settings. Later swaps come from a direct SwapSprite()
 * call or from a scheme notice of UICamera, whose static state is reset before and after a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "game/master/GameMaster.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/input/InputManager.h"
#include "ui/input/SpriteKeyboundSwapper.h"

using namespace QuorvEngine;

namespace {

// A game master for the bindings, and a glyph atlas of the test's own.
class SpriteKeyboundSwapperTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        UICamera::ResetState();
        m_atlas = std::make_unique<UIAtlas>();
        // Up has two frames, so it can animate; the others have one. There is no right arrow,
        // which gives the tests a glyph the atlas lacks. The sizes cover wide, tall and square
        // entries.
        for (auto [name, w, h] : {std::tuple{"mobile_arrow_up_01", 128, 64}, std::tuple{"mobile_arrow_up_02", 128, 64},
                                  std::tuple{"mobile_arrow_down_01", 64, 128}, std::tuple{"mobile_arrow_left_01", 80, 80}})
        {
            UISpriteData sprite;
            sprite.name = name;
            sprite.width = w;
            sprite.height = h;
            m_atlas->sprites.push_back(sprite);
        }
    }
    void TearDown() override
    {
        // The scheme is static state: one test switches it to Controller, which would otherwise
        // carry over into the next.
        UICamera::ResetState();
        GameMasterFixture::TearDown();
    }

    // A glyph icon for the input; the swapper wakes with the defaults, then takes the test's settings.
    SpriteKeyboundSwapper* Icon(eGameInput input, bool animated = false)
    {
        Entity* icon = Entity::Create("Icon");
        // The sprite and its atlas come before the swapper, because a swapper on an entity without
        // a sprite removes itself.
        UISprite* sprite = icon->AddComponent<UISprite>();
        sprite->SetAtlas(m_atlas.get());
        auto* swapper = icon->AddComponent<SpriteKeyboundSwapper>();
        swapper->m_BindingToSwap = input;
        swapper->m_useAnimation = animated;
        swapper->SwapSprite();
        return swapper;
    }
    static UISprite& Sprite(SpriteKeyboundSwapper* swapper) { return *swapper->m_sprite; }

    GameMaster* m_master = nullptr;
    // The sprites get a plain pointer to it, so the fixture keeps it for the whole test.
    std::unique_ptr<UIAtlas> m_atlas;
};

}  // namespace

TEST_F(SpriteKeyboundSwapperTest, StillGlyphsKeepTheirAspectWithTheLongSideAtTheSize)
{
    // 128 x 64 is scaled by 64 / 128 to 64 x 32, and 80 x 80 by 64 / 80 to 64 x 64. A square entry
    // counts as based on height, not width.
    const struct
    {
        eGameInput input;
        const char* sprite;
        int32_t width;
        int32_t height;
        UIWidget::AspectRatioSource aspect;
    } cases[] = {
        {eGameInput::kActionUp, "mobile_arrow_up_01", 64, 32, UIWidget::AspectRatioSource::BasedOnWidth},
        {eGameInput::kActionDown, "mobile_arrow_down_01", 32, 64, UIWidget::AspectRatioSource::BasedOnHeight},
        {eGameInput::kActionLeft, "mobile_arrow_left_01", 64, 64, UIWidget::AspectRatioSource::BasedOnHeight},
    };
    for (const auto& c : cases)
    {
        SpriteKeyboundSwapper* swapper = Icon(c.input);
        EXPECT_EQ(Sprite(swapper).spriteName(), c.sprite);
        EXPECT_EQ(Sprite(swapper).width(), c.width) << c.sprite;
        EXPECT_EQ(Sprite(swapper).height(), c.height) << c.sprite;
        EXPECT_EQ(Sprite(swapper).keepAspectRatio(), c.aspect) << c.sprite;
        // Swapping again starts from the atlas entry, not from the size it reached.
        swapper->SwapSprite();
        EXPECT_EQ(Sprite(swapper).width(), c.width) << c.sprite;
    }
}

TEST_F(SpriteKeyboundSwapperTest, ASchemeChangeSwapsVisibleGlyphsAtOnce)
{
    SpriteKeyboundSwapper* still = Icon(eGameInput::kActionUp);
    SpriteKeyboundSwapper* animated = Icon(eGameInput::kActionUp, true);
    ASSERT_TRUE(animated->m_spriteAnim);
    EXPECT_EQ(animated->m_spriteAnim->framesPerSecond, 3);
    EXPECT_TRUE(animated->m_spriteAnim->enabled());
    EXPECT_EQ(animated->m_spriteAnim->namePrefix(), "mobile_arrow_up_");
    // An animated glyph is a square of the entry's width.
    EXPECT_EQ(Sprite(animated).width(), 128);
    EXPECT_EQ(Sprite(animated).height(), 128);

    UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
    // The prefix changes with no call to SwapSprite() here, so the notice alone made the icon
    // swap. Both prefixes match the two up frames.
    EXPECT_EQ(animated->m_spriteAnim->namePrefix(), "mobile_arrow_up_0");

    // The bindings changed: the next scheme notice shows the new glyph on every icon.
    m_master->m_inputManager->SetNewKeyBinding(
        eGameInput::kActionUp, std::make_shared<KeyBinding>(std::vector<eJoystickKey>{eJoystickKey::kAction4}, std::vector<int32_t>{},
                                                            std::vector<eMouseInput>{}));
    m_master->m_inputManager->Debug_CyclePlatform();
    EXPECT_EQ(Sprite(still).spriteName(), "mobile_arrow_down_01");
    // The still icon is sized anew from the 64 x 128 entry: its height was 32 for the up arrow and
    // is now 64.
    EXPECT_EQ(Sprite(still).height(), 64);
    // No key: nothing to animate, and the size stays what it was.
    EXPECT_EQ(Sprite(animated).spriteName(), "mobile_arrow_down_01");
    EXPECT_FALSE(animated->m_spriteAnim->enabled());
    EXPECT_EQ(Sprite(animated).width(), 128);
}

TEST_F(SpriteKeyboundSwapperTest, AGlyphMissingFromTheAtlasKeepsItsNameWithTheAnimationOff)
{
    SpriteKeyboundSwapper* swapper = Icon(eGameInput::kMenuBack, true);  // kAction3: not in this atlas
    EXPECT_EQ(Sprite(swapper).spriteName(), "mobile_arrow_right_01");
    ASSERT_TRUE(swapper->m_spriteAnim);
    EXPECT_FALSE(swapper->m_spriteAnim->enabled());

    // A disabled swapper showing its glyph again switches itself on and its entity active.
    swapper->SetEnabled(false);
    swapper->entity()->SetActive(false);
    swapper->m_BindingToSwap = eGameInput::kActionUp;
    swapper->SwapSprite();
    EXPECT_TRUE(swapper->enabled());
    EXPECT_TRUE(swapper->entity()->activeSelf());
    EXPECT_TRUE(swapper->m_spriteAnim->enabled());
}

TEST_F(SpriteKeyboundSwapperTest, ASwapperWithoutASpriteRemovesItselfAndAGoneOneHearsNothing)
{
    Entity* bare = Entity::Create("Bare");
    bare->AddComponent<SpriteKeyboundSwapper>();
    // The removal is checked after a frame has run, not straight after the component is added.
    Frames(1);
    EXPECT_EQ(bare->GetComponent<SpriteKeyboundSwapper>(), nullptr);

    SpriteKeyboundSwapper* swapper = Icon(eGameInput::kActionUp);
    Entity* icon = swapper->entity();
    Engine::DestroyImmediate(swapper);
    // A subscription left behind by the destroyed swapper would be called here on a dead object.
    UICamera::RaiseSchemeChange();
    EXPECT_NE(icon->GetComponent<UISprite>(), nullptr);
}
