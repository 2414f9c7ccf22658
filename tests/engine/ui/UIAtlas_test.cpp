/*
 * Checks atlases and the widgets that draw from them. The fixture writes a texture and a JSON
 * manifest into the test folder and points the resource system at it, so that Resources::Load
 * turns the manifest into a UIAtlas with named sprites. Sprites and raw images then take their
 * size, borders and fill from that data, and an engine step builds the vertices which the tests
 * read back. Manifest mistakes are counted as errors and do not stop the load of the other
 * entries. The last test sets the same widget fields from a template instead of code.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

namespace {

class UIAtlasTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        // The path has to be set before the refresh at the end, which is what makes the files
        // written here loadable by name.
        Application::SetResourcesPath(m_folder);
        // The size matters for the expected coordinates: 256 wide and 128 high, so button covers
        // half of each direction.
        Texture2D texture(256, 128, "RGBA32", false);
        ASSERT_TRUE(FileSystem::WriteAllBytes(m_folder + "/MenuAtlasTex.png", ImageConversion::EncodeToPNG(texture)));
        // Each entry serves a case: button has borders, icon has paddings, the spin sprites are
        // listed out of order, and broken has a negative width that makes the reader drop it.
        ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/Menu.atlas.json", R"({
            "texture": "MenuAtlasTex",
            "sprites": [
                {"name": "button", "x": 0, "y": 0, "width": 128, "height": 64, "border": [8, 8, 8, 8]},
                {"name": "icon", "x": 128, "y": 64, "width": 30, "height": 30, "padding": [1, 1, 1, 1]},
                {"name": "spin_02", "x": 200, "y": 0, "width": 8, "height": 8},
                {"name": "spin_01", "x": 208, "y": 0, "width": 8, "height": 8},
                {"name": "spin_03", "x": 216, "y": 0, "width": 8, "height": 8},
                {"name": "broken", "x": 0, "y": 0, "width": -3, "height": 8}
            ]})"));
        Resources::Refresh();
    }
    void TearDown() override
    {
        Resources::Refresh();
        PlatformTestFolder::TearDown();
    }

    UISprite* MakeSprite(const char* name)
    {
        // Each call builds a tree of its own, so a test may hold several sprites at once. The
        // panel is on the parent, and the sprite finds it from there.
        Entity* root = Entity::Create("Root");
        root->AddComponent<UIPanel>();
        Entity* e = Entity::Create("Sprite");
        e->transform()->SetParent(root->transform(), false);
        auto* sprite = e->AddComponent<UISprite>();
        sprite->SetAtlas(Resources::Load<UIAtlas>("Menu"));
        sprite->SetSpriteName(name);
        return sprite;
    }
};

}  // namespace

TEST_F(UIAtlasTest, ReadsSpritesWithTheirRectanglesAndSkipsDamagedOnes)
{
    auto* atlas = Resources::Load<UIAtlas>("Menu");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->texture(), nullptr);
    ASSERT_NE(atlas->spriteMaterial(), nullptr);
    EXPECT_EQ(atlas->spriteMaterial()->shader, "Unlit/Transparent Colored");
    EXPECT_EQ(atlas->spriteMaterial()->mainTexture(), atlas->texture());
    // Six entries less the broken one.
    EXPECT_EQ(atlas->sprites.size(), 5u);
    EXPECT_EQ(CountErrors(), 1) << "the broken sprite";
    const UISpriteData* button = atlas->GetSprite("button");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->hasBorder());
    const Rect uv = atlas->GetUVRect(*button);
    // button spans rows 0 to 64 from the top of 128, so its lower edge lies at 1 - 64 / 128 = 0.5;
    // the width is 128 / 256 = 0.5.
    EXPECT_FLOAT_EQ(uv.x, 0.0f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f) << "rows count from the top of the texture, coordinates from the bottom";
    EXPECT_FLOAT_EQ(uv.width, 0.5f);
    // The manifest lists 02, 01, 03, so this order shows that the names come back sorted.
    EXPECT_EQ(atlas->GetListOfSprites("spin_"), (std::vector<std::string>{"spin_01", "spin_02", "spin_03"}));
}

TEST_F(UIAtlasTest, BadManifestsAndMissingTexturesAreReportedNotFatal)
{
    ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/Damaged.atlas.json", "{\"sprites\": [1, 2"));
    ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/NoList.atlas.json", "{\"texture\": \"x\"}"));
    // This manifest is well formed and names a texture that does not exist, so the atlas loads
    // without one.
    ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/Lonely.atlas.json",
                                         R"({"texture": "Gone", "sprites": [{"name": "a", "x": 0, "y": 0, "width": 4, "height": 4}]})"));
    Resources::Refresh();
    EXPECT_EQ(Resources::Load("Damaged"), nullptr);
    EXPECT_EQ(Resources::Load("NoList"), nullptr);
    auto* lonely = Resources::Load<UIAtlas>("Lonely");
    ASSERT_NE(lonely, nullptr);
    EXPECT_EQ(lonely->texture(), nullptr);
    // Without a texture there is no size to divide by, and the rectangle comes back with zero
    // width.
    EXPECT_EQ(lonely->GetUVRect(lonely->sprites[0]).width, 0.0f);
    // One error for each of the three manifests. Menu is in the folder too but is not loaded here,
    // so its broken sprite adds none.
    EXPECT_EQ(CountErrors(), 3);
}

TEST_F(UIAtlasTest, APixelPerfectSpriteTakesItsSizeAndKeepsItsRatio)
{
    Engine engine;
    UISprite* sprite = MakeSprite("button");
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->width(), 128);
    EXPECT_EQ(sprite->height(), 64);
    sprite->SetKeepAspectRatio(UIWidget::AspectRatioSource::BasedOnWidth);
    // The natural ratio is 128 : 64, so a width of 64 brings the height to 32.
    sprite->SetWidth(64);
    EXPECT_EQ(sprite->height(), 32);

    // Paddings count in the natural size but are left out of the quad.
    UISprite* icon = MakeSprite("icon");
    icon->MakePixelPerfect();
    // 30 pixels plus a padding of 1 on each side.
    EXPECT_EQ(icon->width(), 32);
    engine.Step(0.1f);
    ASSERT_EQ(icon->geometry().verts.size(), 4u);
    // The 32-unit widget is centred, so it starts at -16, and the padding moves the quad's corner
    // in to -15.
    EXPECT_EQ(icon->geometry().verts[0], Vector3(-15, -15, 0));
}

TEST_F(UIAtlasTest, SlicedSpritesKeepTheirBordersAndFillAmountCuts)
{
    Engine engine;
    UISprite* sprite = MakeSprite("button");
    sprite->SetDimensions(200, 100);
    sprite->SetType(UISprite::Type::Sliced);
    engine.Step(0.1f);
    // The reference is kept across the steps below; each step rebuilds the same geometry object,
    // so the later checks read fresh vertices through it.
    const UIGeometry& g = sprite->geometry();
    // Slicing gives a grid of 3 by 3 quads with 4 vertices each. The first quad is the lower left
    // corner, from (-100, -50) to (-92, -42) with the border of 8.
    ASSERT_EQ(g.verts.size(), 36u);
    EXPECT_EQ(g.verts[0], Vector3(-100, -50, 0));
    EXPECT_EQ(g.verts[2], Vector3(-92, -42, 0)) << "an eight-unit corner";
    EXPECT_EQ(sprite->material(), sprite->atlas()->spriteMaterial());

    sprite->SetType(UISprite::Type::Simple);
    sprite->SetFillAmount(0.25f);
    engine.Step(0.1f);
    ASSERT_EQ(g.verts.size(), 4u);
    // A quarter of the 200 units is 50, so the right edge moves to -100 + 50 = -50. The texture is
    // cut alike: 0.5 * 0.25 = 0.125.
    EXPECT_EQ(g.verts[2], Vector3(-50, 50, 0));
    EXPECT_FLOAT_EQ(g.uvs[2].x, 0.125f);
    // A fill amount below zero draws nothing instead of a mirrored quad.
    sprite->SetFillAmount(-1);
    engine.Step(0.1f);
    EXPECT_TRUE(g.verts.empty());

    sprite->SetSpriteName("no such sprite");
    engine.Step(0.1f);
    EXPECT_TRUE(g.verts.empty());
}

TEST_F(UIAtlasTest, SpriteAnimationCyclesTheSpritesOfItsPrefix)
{
    Engine engine;
    UISprite* sprite = MakeSprite("button");
    auto* animation = sprite->entity()->AddComponent<UISpriteAnimation>();
    animation->framesPerSecond = 10;
    animation->SetNamePrefix("spin_");
    // The frame list is in place after this step, and the first frame replaces the button sprite.
    engine.Step(0.05f);
    EXPECT_EQ(animation->frames(), 3);
    EXPECT_EQ(sprite->spriteName(), "spin_01");
    engine.Step(0.1f);
    EXPECT_EQ(sprite->spriteName(), "spin_02");
    // At 10 frames per second this is two frames: from spin_02 to spin_03 and round to spin_01.
    engine.Step(0.2f);
    EXPECT_EQ(sprite->spriteName(), "spin_01") << "looping";
    animation->SetEnabled(false);
    engine.Step(0.1f);
    EXPECT_EQ(sprite->spriteName(), "spin_01");
    animation->SetEnabled(true);
    animation->loop = false;
    // Ten frames' worth of time, but without looping the animation stops on its last sprite and
    // reports that it no longer plays.
    engine.Step(1.0f);
    EXPECT_EQ(sprite->spriteName(), "spin_03");
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(UIAtlasTest, TextureWidgetsDrawTheirTextureOrWhatTheirOwnerFills)
{
    Engine engine;
    Entity* e = Entity::Create("Texture");
    auto* image = e->AddComponent<UIRawImage>();
    image->SetMainTexture(Resources::Load("MenuAtlasTex"));
    image->MakePixelPerfect();
    EXPECT_EQ(image->width(), 256);
    image->SetFillAmount(0.5f);
    engine.Step(0.1f);
    ASSERT_EQ(image->geometry().verts.size(), 4u);
    // Half of 256 runs from -128 to 0, and the top edge is at 128 / 2 = 64.
    EXPECT_EQ(image->geometry().verts[2], Vector3(0, 64, 0));
    EXPECT_FLOAT_EQ(image->geometry().uvs[2].x, 0.5f);

    // A caret: the owner writes the quad itself.
    image->fillGeometry = false;
    // The texture's own quad goes first, otherwise it would stay in front of the two added below.
    image->ownGeometry().Clear();
    image->ownGeometry().AddQuad(Vector2(0, 0), Vector2(2, 20), Vector2(0, 0), Vector2(1, 1), Color::white);
    image->ownGeometry().AddQuad(Vector2(4, 0), Vector2(6, 20), Vector2(0, 0), Vector2(1, 1), Color::white);
    // Marked after both quads are written, so the next step carries them into the panel's draw
    // call. The widget was given that panel, as none was added here.
    image->MarkAsChanged();
    engine.Step(0.1f);
    EXPECT_EQ(image->geometry().verts.size(), 8u);
    EXPECT_EQ(image->panel()->drawCalls()[0].geometry.verts.size(), 8u);
}

TEST_F(UIAtlasTest, TemplatesSetWidgetFieldsByName)
{
    ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/Button.template.json", R"({
        "name": "Button",
        "components": [{"type": "QuorvEngine.UIPanel", "fields": {"depth": 5, "clipping": "ConstrainButDontClip"}}],
        "children": [
            {"name": "Back", "components": [{"type": "QuorvEngine.UISprite", "fields": {
                "atlas": {"asset": "Menu"}, "spriteName": "button", "type": "Sliced", "width": 300, "height": 80,
                "pivot": "TopLeft", "depth": 2, "color": [1, 0.5, 0, 1]}}]},
            {"name": "Label", "components": [{"type": "QuorvEngine.UILabel", "fields": {
                "text": "Go", "fontSize": 30, "overflowMethod": "ResizeFreely", "effectStyle": "Outline",
                "leftAnchor": {"target": {"ref": "Back"}, "relative": 0, "absolute": 4}}}]}
        ]})"));
    Resources::Refresh();
    Engine engine;
    auto* made = Instantiate(Resources::Load<Entity>("Button"));
    ASSERT_NE(made, nullptr);
    // Loading the template pulls in the atlas it names, and with it the error for that atlas's bad
    // entry.
    EXPECT_EQ(CountErrors(), 1) << "only the atlas's broken sprite";
    auto* panel = made->GetComponent<UIPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->depth(), 5);
    EXPECT_EQ(panel->clipping, UIPanel::Clipping::ConstrainButDontClip);
    auto* sprite = made->transform()->Find("Back")->entity()->GetComponent<UISprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->atlas(), Resources::Load<UIAtlas>("Menu"));
    EXPECT_EQ(sprite->type(), UISprite::Type::Sliced);
    EXPECT_EQ(sprite->width(), 300);
    EXPECT_EQ(sprite->pivot(), UIWidget::Pivot::TopLeft);
    // The panel's depth counts in thousands above the widget's own: 5 * 1000 + 2.
    EXPECT_EQ(sprite->raycastDepth(), 5002);
    auto* label = made->transform()->Find("Label")->entity()->GetComponent<UILabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Go");
    EXPECT_EQ(label->overflowMethod(), UILabel::Overflow::ResizeFreely);
    // The reference by name resolves to Back inside the copy, so the label follows its own
    // sibling.
    EXPECT_EQ(label->leftAnchor.target.get(), sprite->transform());
    EXPECT_EQ(label->leftAnchor.absolute, 4);
    engine.Step(0.1f);
    EXPECT_EQ(sprite->geometry().verts.size(), 36u);
    EXPECT_EQ(panel->drawCalls().size(), 1u) << "the label has no font and draws nothing";
}
