#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

Entity* Child(const char* name, Entity* parent)
{
    Entity* e = Entity::Create(name);
    e->transform()->SetParent(parent->transform(), false);
    return e;
}

UIRawImage* Image(Entity* e, int32_t w, int32_t h)
{
    auto* image = e->AddComponent<UIRawImage>();
    image->SetDimensions(w, h);
    return image;
}

// Switches an entity off as it is enabled, as a window's set-up hides its unused parts while the
// window is being switched on.
class HideOnEnable : public Component
{
    QUORV_TYPE(HideOnEnable, Component)

public:
    Ref<Entity> target;

protected:
    void OnEnable() override
    {
        if (Entity* e = target.get())
            e->SetActive(false);
    }
};

}  // namespace

QUORV_REGISTER_TYPE(HideOnEnable, "Tests.HideOnEnable", Component) {}

// A window (a tree with its own panel) moves by its panels; its widgets keep their depths inside them, so
// what is added to it later sorts by its own depth among what was there. A tree without a panel of its
// own moves its widgets, inactive ones too, and any panels in it.
TEST(UIWidget, ShiftingATreesDepthMovesItsPanelsOrElseItsWidgets)
{
    Engine engine;
    Entity* root = Entity::Create("Menu");
    auto* panel = root->AddComponent<UIPanel>();
    panel->SetDepth(4);
    Entity* child = Child("Backdrop", root);
    auto* image = child->AddComponent<UIRawImage>();
    image->SetDepth(1);
    child->SetActive(false);
    Entity* nested = Child("Nested", root);
    auto* inner = nested->AddComponent<UIPanel>();
    Entity* outside = Entity::Create("Other");
    auto* other = outside->AddComponent<UIRawImage>();

    UIWidget::AdjustDepth(root, 200);
    EXPECT_EQ(panel->depth(), 204);
    EXPECT_EQ(inner->depth(), 200);
    EXPECT_EQ(image->depth(), 1) << "the window's widgets keep their depths in its panel";
    auto* late = Child("Late", root)->AddComponent<UIRawImage>();
    late->SetDepth(2);
    EXPECT_EQ(late->panel(), panel);
    EXPECT_GT(late->depth(), image->depth()) << "a widget added after the move still sorts above the backdrop";
    EXPECT_EQ(other->depth(), 0);

    UIWidget::AdjustDepth(child, 10);
    EXPECT_EQ(image->depth(), 11) << "without a panel of its own the tree's widgets move, inactive ones too";
    UIWidget::AdjustDepth(nullptr, 3);

    // A depth kept at either end of the range stays there wherever its tree moves; a shift stops at the ends.
    image->SetDepth(std::numeric_limits<int32_t>::max());
    inner->SetDepth(std::numeric_limits<int32_t>::min() + 50);
    UIWidget::AdjustDepth(child, 200);
    UIWidget::AdjustDepth(root, 200);
    UIWidget::AdjustDepth(root, -400);
    EXPECT_EQ(image->depth(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(inner->depth(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(panel->depth(), 4);
}

TEST(UIWidget, FindsItsPanelAmongItsParentsAndAnotherAfterTheParentChangedNotice)
{
    Engine engine;
    Entity* first = Entity::Create("First");
    auto* firstPanel = first->AddComponent<UIPanel>();
    firstPanel->SetDepth(2);
    Entity* second = Entity::Create("Second");
    auto* secondPanel = second->AddComponent<UIPanel>();
    Entity* item = Child("Item", first);
    Entity* leaf = Child("Leaf", item);
    auto* widget = Image(leaf, 10, 10);
    widget->SetDepth(7);
    EXPECT_EQ(widget->panel(), firstPanel);
    EXPECT_EQ(widget->raycastDepth(), 2007);

    item->transform()->SetParent(second->transform(), false);
    EXPECT_EQ(widget->panel(), firstPanel) << "nothing is noticed before the notice";
    UIWidget::MarkParentAsChanged(item);
    EXPECT_EQ(widget->panel(), secondPanel);
    EXPECT_EQ(firstPanel->widgets().size(), 0u);
    ASSERT_EQ(secondPanel->widgets().size(), 1u);

    // Assigning a panel to a node puts its widgets there whatever the hierarchy says.
    UIWidget::SetPanelOfTree(item, firstPanel);
    EXPECT_EQ(widget->panel(), firstPanel);

    // Leaving: a disabled widget is in no panel.
    widget->SetEnabled(false);
    EXPECT_EQ(widget->panel(), nullptr);
    EXPECT_TRUE(firstPanel->widgets().empty());
}

TEST(UIWidget, APanelIsMadeOnTheTopEntityWhenThereIsNone)
{
    Engine engine;
    Entity* top = Entity::Create("Top");
    Entity* leaf = Child("Leaf", Child("Middle", top));
    auto* widget = Image(leaf, 10, 10);
    ASSERT_NE(widget->panel(), nullptr);
    EXPECT_EQ(widget->panel()->entity(), top);
}

TEST(UIWidget, PivotCornersSidesAndDrawRegion)
{
    Engine engine;
    Entity* root = Entity::Create("Root");
    root->AddComponent<UIPanel>();
    Entity* e = Child("W", root);
    e->transform()->SetLocalPosition(Vector3(100, 50, 0));
    auto* w = Image(e, 40, 20);
    w->SetPivot(UIWidget::Pivot::TopLeft);
    // Changing the pivot keeps the rectangle in place.
    EXPECT_EQ(e->transform()->localPosition(), Vector3(80, 60, 0));
    const auto corners = w->localCorners();
    EXPECT_EQ(corners[0], Vector3(0, -20, 0));
    EXPECT_EQ(corners[2], Vector3(40, 0, 0));
    EXPECT_EQ(w->worldCorners()[0], Vector3(80, 40, 0));
    const auto sides = w->GetSides(nullptr);
    EXPECT_EQ(sides[0], Vector3(80, 50, 0));
    EXPECT_EQ(sides[1], Vector3(100, 60, 0));
    w->SetDrawRegion(Vector4(0, 0, 0.5f, 1));
    EXPECT_EQ(w->drawingDimensions(), Vector4(0, -20, 20, 0));
    EXPECT_EQ(UIWidget::PivotOffset(UIWidget::Pivot::BottomRight), Vector2(1, 0));
    EXPECT_EQ(UIWidget::PivotOffset(UIWidget::Pivot::Center), Vector2(0.5f, 0.5f));

    // Sizes never drop below the minimum; the dimensions notice and the collider follow.
    int heard = 0;
    const int key = 0;
    w->onDimensionsChanged.Subscribe(&key, [&heard] { ++heard; });
    auto* box = e->AddComponent<BoxCollider>();
    w->autoResizeBoxCollider = true;
    w->SetDimensions(-5, 30);
    EXPECT_EQ(w->width(), 2);
    EXPECT_EQ(w->height(), 30);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(box->size().x, 1.0f) << "the draw region's half of 2";
    EXPECT_EQ(box->size().y, 30.0f);
}

TEST(UIWidget, AnchorsPlaceTheSidesOnTheTarget)
{
    Engine engine;
    Entity* root = Entity::Create("Root");
    root->AddComponent<UIPanel>();
    Entity* frame = Child("Frame", root);
    auto* target = Image(frame, 200, 100);  // centred on the origin: -100..100, -50..50
    Entity* e = Child("Bar", root);
    auto* bar = Image(e, 10, 10);
    bar->leftAnchor = {frame->transform(), 0.0f, 10};
    bar->rightAnchor = {frame->transform(), 1.0f, -10};
    bar->bottomAnchor = {frame->transform(), 0.0f, 0};
    bar->topAnchor = {frame->transform(), 0.5f, 0};
    engine.Step(0.1f);
    EXPECT_EQ(bar->width(), 180);
    EXPECT_EQ(bar->height(), 50);
    EXPECT_EQ(e->transform()->localPosition(), Vector3(0, -25, 0));
    target->SetWidth(100);
    engine.Step(0.1f);
    EXPECT_EQ(bar->width(), 80) << "anchors follow the target every update";
}

TEST(UIWidget, KeepingTheAspectRatioSetsOneSideFromTheOther)
{
    Engine engine;
    Entity* e = Entity::Create("W");
    auto* w = Image(e, 128, 64);
    w->SetKeepAspectRatio(UIWidget::AspectRatioSource::BasedOnWidth);
    w->SetWidth(64);
    EXPECT_EQ(w->height(), 32);
    w->SetKeepAspectRatio(UIWidget::AspectRatioSource::BasedOnHeight);
    w->SetHeight(100);
    EXPECT_EQ(w->width(), 200);
}

TEST(UIPanel, RefillsOnlyChangedWidgetsAndGroupsDrawCallsByMaterial)
{
    Engine engine;
    Entity* root = Entity::Create("Root");
    auto* panel = root->AddComponent<UIPanel>();
    Material* a = Material::CreateForShader("Unlit/Transparent Colored");
    Material* b = Material::CreateForShader("Hidden/DepthOnly");
    std::vector<UIRawImage*> images;
    for (int i = 0; i < 4; ++i)
    {
        Entity* e = Child("Image", root);
        e->transform()->SetLocalPosition(Vector3(10.0f * i, 0, 0));
        UIRawImage* image = Image(e, 10, 10);
        image->SetDepth(i);
        image->SetMaterial(i == 2 ? b : a);
        images.push_back(image);
    }
    engine.Step(0.1f);
    EXPECT_EQ(panel->fillCount(), 4);
    ASSERT_EQ(panel->drawCalls().size(), 3u) << "a, b, a in depth order";
    EXPECT_EQ(panel->drawCalls()[0].widgets.size(), 2u);
    EXPECT_EQ(panel->drawCalls()[0].geometry.verts.size(), 8u);
    EXPECT_EQ(panel->drawCalls()[0].geometry.verts[4], Vector3(5, -5, 0)) << "the second quad, in the panel's space";

    engine.Step(0.1f);
    EXPECT_EQ(panel->fillCount(), 4) << "nothing changed, nothing refilled";
    images[1]->SetColor(Color(1, 0, 0, 1));
    engine.Step(0.1f);
    EXPECT_EQ(panel->fillCount(), 5);
    EXPECT_EQ(panel->drawCalls()[0].geometry.cols[4], Color(1, 0, 0, 1));

    // The panel's alpha reaches every widget's final alpha.
    panel->SetAlpha(0.5f);
    engine.Step(0.1f);
    EXPECT_EQ(panel->fillCount(), 9);
    EXPECT_FLOAT_EQ(images[3]->finalAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(panel->drawCalls()[2].geometry.cols[0].a, 0.5f);

    // A new depth order rebuilds the calls: the b widget goes first.
    images[2]->SetDepth(-1);
    engine.Step(0.1f);
    ASSERT_EQ(panel->drawCalls().size(), 2u);
    EXPECT_EQ(panel->drawCalls()[0].material, b);
}

// A label pinned over a world object moves with its holder's transform, its geometry unchanged: the
// panel still draws it where it now is (and its unmoved neighbour where it was), without a refill.
TEST(UIPanel, AWidgetMovedWithItsHolderIsDrawnWhereItNowIs)
{
    Engine engine;
    Entity* root = Entity::Create("Root");
    auto* panel = root->AddComponent<UIPanel>();
    Entity* holder = Child("Holder", root);  // no widget of its own, as a 3D anchor
    Image(Child("Label", holder), 10, 10);
    Image(Child("Still", root), 10, 10)->SetDepth(1);
    engine.Step(0.1f);
    ASSERT_EQ(panel->drawCalls().size(), 1u);
    ASSERT_EQ(panel->drawCalls()[0].geometry.verts.size(), 8u);
    EXPECT_EQ(panel->drawCalls()[0].geometry.verts[0], Vector3(-5, -5, 0));
    const int32_t fills = panel->fillCount();

    holder->transform()->SetLocalPosition(Vector3(100, 40, 0));
    engine.Step(0.1f);
    EXPECT_EQ(panel->drawCalls()[0].geometry.verts[0], Vector3(95, 35, 0)) << "the moved label";
    EXPECT_EQ(panel->drawCalls()[0].geometry.verts[4], Vector3(-5, -5, 0)) << "its neighbour stays";
    EXPECT_EQ(panel->fillCount(), fills) << "placed anew, not refilled";
}

TEST(UIPanel, AFrameWithoutChangesAllocatesNothing)
{
    Engine engine;
    Entity* root = Entity::Create("Root");
    root->AddComponent<UIPanel>();
    std::vector<UIRawImage*> images;
    for (int i = 0; i < 20; ++i)
        images.push_back(Image(Child("Image", root), 10, 10));
    engine.Step(0.1f);
    engine.Step(0.1f);
    {
        BrimorTest::AllocationCounter counter;
        engine.Step(0.1f);
        images[3]->SetColor(Color(0, 1, 0, 1));
        engine.Step(0.1f);
        EXPECT_EQ(counter.count(), 0);
    }
}

TEST(UIPanel, ClippingRectangleAndRegistry)
{
    Engine engine;
    Entity* root = Entity::Create("Root");
    auto* panel = root->AddComponent<UIPanel>();
    panel->clipping = UIPanel::Clipping::ConstrainButDontClip;
    panel->SetRect(0, 0, 1366, 768);
    EXPECT_EQ(panel->baseClipRegion, Vector4(683, 384, 1366, 768));
    Entity* far = Child("Far", root);
    far->transform()->SetLocalPosition(Vector3(5000, 0, 0));
    auto* image = Image(far, 10, 10);
    EXPECT_TRUE(panel->IsVisible(*image)) << "nothing is clipped";
    panel->clipping = UIPanel::Clipping::SoftClip;
    EXPECT_FALSE(panel->IsVisible(*image));

    const TypeInfo* type = TypeRegistry::Instance().Find("QuorvEngine.UIRawImage");
    ASSERT_NE(type, nullptr);
    for (const char* member : {"width", "height", "pivot", "depth", "color", "leftAnchor", "mainTexture", "fillAmount"})
        EXPECT_NE(type->FindMember(member), nullptr) << member;
}

TEST(UIRoot, ListenersHearOfAScreenResizeOnceTheFrameAfter)
{
    Engine engine;
    Screen::Reset();
    int heard = 0;
    const int key = 0;
    UIRoot::onScreenResize.Subscribe(&key, [&heard] { ++heard; });
    Entity::Create("UI Root")->AddComponent<UIRoot>();
    engine.Step(0.1f);
    EXPECT_EQ(heard, 0);
    Screen::width = 1280;
    Screen::height = 720;
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(heard, 1);
    UIRoot::onScreenResize.Unsubscribe(&key);
    Screen::Reset();
}

// A widget is drawn with the alpha of the widgets above it: a card faded out hides its texts too, and
// fading it refills them in the same frame, without a heap allocation.
TEST(UIPanel, AWidgetsAlphaReachesTheWidgetsBelowIt)
{
    Engine engine;
    Entity* root = Entity::Create("Root");
    auto* panel = root->AddComponent<UIPanel>();
    Entity* cardNode = Child("Card", root);
    UIRawImage* card = Image(cardNode, 100, 50);
    Entity* holder = Child("Holder", cardNode);  // no widget of its own
    UIRawImage* text = Image(Child("Text", holder), 80, 20);
    UIRawImage* beside = Image(Child("Beside", root), 10, 10);
    panel->SetAlpha(0.8f);
    card->SetAlpha(0.5f);
    text->SetAlpha(0.5f);
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(text->finalAlpha(), 0.5f * 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(beside->finalAlpha(), 0.8f);
    engine.Step(0.1f);
    {
        BrimorTest::AllocationCounter counter;
        card->SetAlpha(0.0f);
        const int32_t before = panel->fillCount();
        engine.Step(0.1f);
        EXPECT_EQ(panel->fillCount(), before + 2) << "the card and its text, not the widget beside them";
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_FLOAT_EQ(text->finalAlpha(), 0.0f);
    for (const UIPanel::DrawCall& call : panel->drawCalls())
        for (size_t i = 0; i < call.widgets.size(); ++i)
            if (call.widgets[i] == text)
            {
                EXPECT_FLOAT_EQ(call.geometry.cols[static_cast<size_t>(call.firstVertex[i])].a, 0.0f);
            }
}

// A part hidden while its window is being switched on, before its widgets were enabled, is not drawn:
// the panel enabled in the same activation leaves such widgets to their own enabling.
TEST(UIPanel, AWidgetHiddenBeforeItWasEnabledIsNotInThePanel)
{
    Engine engine;
    Entity* window = Entity::Create("Window");
    window->SetActive(false);
    auto* panel = window->AddComponent<UIPanel>();
    auto* hider = window->AddComponent<HideOnEnable>();
    Entity* part = Child("Part", window);
    Image(Child("Label", part), 10, 10);
    UIRawImage* shown = Image(Child("Shown", window), 10, 10);
    hider->target = part;
    window->SetActive(true);
    engine.Step(0.1f);
    ASSERT_EQ(panel->widgets().size(), 1u);
    EXPECT_EQ(panel->widgets()[0], shown);
    part->SetActive(true);
    EXPECT_EQ(panel->widgets().size(), 2u) << "shown again, it joins";
    part->SetActive(false);
    EXPECT_EQ(panel->widgets().size(), 1u);
}

// A panel whose draw calls are rebuilt every frame (a widget's depth changing back and forth, as a
// menu's buttons restack) takes its calls' vertex buffers up again: once warm, nothing is allocated.
TEST(UIPanel, DrawCallsRebuiltEveryFrameAllocateNothingOnceWarm)
{
    Engine engine;
    Entity* root = Entity::Create("Root");
    auto* panel = root->AddComponent<UIPanel>();
    Material* a = Material::CreateForShader("Unlit/Transparent Colored");
    Material* b = Material::CreateForShader("Hidden/DepthOnly");
    std::vector<UIRawImage*> images;
    for (int i = 0; i < 3; ++i)
    {
        UIRawImage* image = Image(Child("Image", root), 10, 10);
        image->SetDepth(i);
        image->SetMaterial(i == 1 ? b : a);
        images.push_back(image);
    }
    const auto restack = [&](int frame) { images[1]->SetDepth(frame % 2 == 0 ? 1 : 5); };
    // Each call's buffers grow until it has held the largest batch it is handed.
    for (int frame = 0; frame < 10; ++frame)
    {
        restack(frame);
        engine.Step(0.1f);
    }
    int64_t allocations = 0;
    for (int frame = 10; frame < 30; ++frame)
    {
        restack(frame);
        BrimorTest::AllocationCounter counter;
        engine.Step(0.1f);
        allocations += counter.count();
    }
    EXPECT_EQ(allocations, 0);
    // Still drawn as the last depths say: a, a then b on top.
    ASSERT_EQ(panel->drawCalls().size(), 2u);
    EXPECT_EQ(panel->drawCalls()[0].material, a);
    EXPECT_EQ(panel->drawCalls()[0].geometry.verts.size(), 8u);
    EXPECT_EQ(panel->drawCalls()[1].material, b);
}

// The walks over a window's tree that the window manager makes each time a window opens, closes or is
// restacked (depths moved, the tree given to a panel, parents changed, bounds measured) list the tree
// into lists they keep: once warm they allocate nothing, and each still reaches every widget.
TEST(UIWidget, WalksOverAWarmTreeAllocateNothing)
{
    Engine engine;
    Entity* root = Entity::Create("Window");
    auto* panel = root->AddComponent<UIPanel>();
    Entity* card = Child("Card", root);
    std::vector<UIRawImage*> images = {Image(card, 100, 50), Image(Child("Text", card), 80, 20), Image(Child("Icon", root), 10, 10)};
    for (int i = 0; i < 3; ++i)
        images[static_cast<size_t>(i)]->SetDepth(i);
    engine.Step(0.1f);
    const auto walk = [&](int32_t delta) {
        UIWidget::AdjustDepth(root, delta);
        UIWidget::AdjustDepth(card, delta);
        UIWidget::SetPanelOfTree(root, panel);
        UIWidget::MarkParentAsChanged(root);
        return UIWidget::CalculateRelativeWidgetBounds(root->transform(), card->transform());
    };
    walk(0);
    int64_t allocations = 0;
    Bounds bounds;
    {
        BrimorTest::AllocationCounter counter;
        walk(10);
        bounds = walk(-4);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    // The window's shift moves its panel; the card's (no panel of its own) moves the card's two widgets.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(images[static_cast<size_t>(i)]->depth(), i < 2 ? i + 6 : i) << "widget " << i;
    EXPECT_EQ(panel->depth(), 6);
    EXPECT_FLOAT_EQ(bounds.size().x, 100.0f);
    EXPECT_FLOAT_EQ(bounds.size().y, 50.0f);
}
