/*
 * Checks how pointer, touch, key and pad input becomes events on UI entities, and how the UI is
 * drawn into pictures. A test scripts input for coming frame numbers, steps the engine frame by
 * frame, and compares g_calls, where PointerLog writes the events it receives, with the exact
 * expected order. UICamera, Input and Screen keep static state, so the fixture resets it around
 * each test. The picture test draws a sprite and a label and reads pixels back, and the last test
 * covers the scale of UIRoot and its notice of a resize.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/assets/AssetObjects.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPicture.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "support/AllocationCounter.h"
#include "support/PlatformTestFolder.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace UICameraTests {

// Filled by PointerLog in the order in which the events are sent, so a comparison checks the order
// as well as the set of events.
std::vector<std::string> g_calls;

// Writes every pointer event it gets as "entity.Event" (with the flag for the bool ones).
class PointerLog : public Component
{
    QUORV_TYPE(PointerLog, Component)

public:
    void Log(const char* what) { g_calls.push_back(entity()->name() + "." + what); }
    void Flag(const char* what, const Value& v)
    {
        // For example, entity "A" with OnPress and a true value gives "A.OnPress(true)".
        g_calls.push_back(entity()->name() + "." + what + (v.AsBool() ? "(true)" : "(false)"));
    }
    void OnHover(const Value& v) { Flag("OnHover", v); }
    void OnPress(const Value& v) { Flag("OnPress", v); }
    void OnSelect(const Value& v) { Flag("OnSelect", v); }
    void OnClick() { Log("OnClick"); }
    void OnDoubleClick() { Log("OnDoubleClick"); }
    void OnDragStart() { Log("OnDragStart"); }
    void OnDrag() { Log("OnDrag"); }
    void OnDragOver() { Log("OnDragOver"); }
    void OnDragOut() { Log("OnDragOut"); }
    void OnDrop() { Log("OnDrop"); }
    void OnDragEnd() { Log("OnDragEnd"); }
};

// The camera's events arrive through these names, so a handler added to the class also needs its
// entry here to be called.
QUORV_REGISTER_TYPE(PointerLog, "Tests.PointerLog", Component)
{
    type.Message("OnHover", &PointerLog::OnHover)
        .Message("OnPress", &PointerLog::OnPress)
        .Message("OnSelect", &PointerLog::OnSelect)
        .Message("OnClick", &PointerLog::OnClick)
        .Message("OnDoubleClick", &PointerLog::OnDoubleClick)
        .Message("OnDragStart", &PointerLog::OnDragStart)
        .Message("OnDrag", &PointerLog::OnDrag)
        .Message("OnDragOver", &PointerLog::OnDragOver)
        .Message("OnDragOut", &PointerLog::OnDragOut)
        .Message("OnDrop", &PointerLog::OnDrop)
        .Message("OnDragEnd", &PointerLog::OnDragEnd);
}

}  // namespace UICameraTests

using namespace UICameraTests;

namespace {

// An orthographic UI camera where one world unit is one screen pixel and world (0, 0) is the screen's
// centre (960, 540).
class UICameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Screen size, scripted input and the UI camera's selection and hover are shared by the
        // whole process; the resets come before the camera is made, so it starts from the default
        // screen.
        Screen::Reset();
        Input::Reset();
        UICamera::ResetState();
        g_calls.clear();
        Entity* cameraEntity = Entity::Create("UICam");
        cameraEntity->transform()->SetPosition(Vector3(0, 0, -100));
        auto* camera = cameraEntity->AddComponent<Camera>();
        camera->orthographic = true;
        // This is half the visible height, so 1080 units cover the 1080 pixels of the default
        // screen and one unit is one pixel.
        camera->orthographicSize = 540.0f;
        m_ui = cameraEntity->AddComponent<UICamera>();
        // One frame with the camera alone, before a test adds its buttons and scripts any input.
        m_engine.Step(0.02f);
    }
    void TearDown() override
    {
        UICamera::ResetState();
        Input::Reset();
    }

    // Builds a target of 100 by 100 units around (x, y) whose collider matches the sprite, so what
    // is hit is what the widget covers. The sprite has no atlas; it is there for its size and
    // depth.
    Entity* Button(const char* name, float x, float y, int32_t depth, Entity* parent = nullptr)
    {
        Entity* e = Entity::Create(name);
        if (parent)
            e->transform()->SetParent(parent->transform(), false);
        // This is the world position, and it is set after the parent, so x and y mean the same
        // with or without one.
        e->transform()->SetPosition(Vector3(x, y, 0));
        auto* sprite = e->AddComponent<UISprite>();
        sprite->SetDimensions(100, 100);
        sprite->SetDepth(depth);
        e->AddComponent<BoxCollider>()->SetSize(Vector3(100, 100, 1));
        e->AddComponent<PointerLog>();
        return e;
    }
    // Screen pixels of a world point in the UI plane.
    static float SX(float x) { return 960.0f + x; }
    // Y grows upwards on the screen as in the world, so neither axis is flipped: world (10, 0) is
    // pixel (970, 540).
    static float SY(float y) { return 540.0f + y; }

    // One engine step of 0.02 s, which raises the frame count by one. Input scripted for
    // frameCount() + 1 is therefore handled by the next call.
    void Frame() { m_engine.Step(0.02f); }

    Engine m_engine;
    UICamera* m_ui = nullptr;
};

TEST_F(UICameraTest, TheWidgetDrawnOnTopTakesTheClickAndEmptySpaceFallsThrough)
{
    // Low covers x from -50 to 50 and High from -30 to 70, so the pointer at x = 10 is over both
    // and the depth has to decide.
    Entity* low = Button("Low", 0, 0, 10);
    Entity* high = Button("High", 20, 0, 20);
    Entity* floor = Entity::Create("Floor");
    floor->AddComponent<PointerLog>();
    // The floor has no collider and cannot be hit itself; it receives the events of a pointer that
    // hits nothing.
    UICamera::fallThrough = floor;
    // Gives the new widgets a frame to get their panels before the pointer arrives.
    Frame();
    Input::script().At(Time::frameCount() + 1).MouseMove(SX(10), SY(0)).MousePress(0).At(Time::frameCount() + 2).MouseRelease(0);
    Frame();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"High.OnHover(true)", "High.OnPress(true)", "High.OnSelect(true)",
                                                 "High.OnPress(false)", "High.OnClick"}));
    EXPECT_EQ(UICamera::lastHit(), high);

    // Panel depths order before widget depths: the low widget's panel draws above.
    // Each button is a root, so each got a panel of its own.
    ASSERT_NE(low->GetComponent<UISprite>()->panel(), high->GetComponent<UISprite>()->panel());
    // Low keeps its smaller widget depth of 10 against 20, yet wins because its panel now lies
    // above the other.
    low->GetComponent<UISprite>()->panel()->SetDepth(1);
    high->GetComponent<UISprite>()->panel()->SetDepth(0);
    Entity* hit = nullptr;
    Vector3 point;
    ASSERT_TRUE(m_ui->Raycast(Vector2(SX(10), SY(0)), hit, point));
    EXPECT_EQ(hit, low);
    EXPECT_NEAR(point.x, 10.0f, 1e-3f);

    g_calls.clear();
    // This point lies outside both buttons. High is still the hovered and selected entity from the
    // first click, so it gets the two closing events.
    Input::script().At(Time::frameCount() + 1).MouseMove(SX(400), SY(300)).MousePress(0).At(Time::frameCount() + 2).MouseRelease(0);
    Frame();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"High.OnHover(false)", "Floor.OnPress(true)", "High.OnSelect(false)",
                                                 "Floor.OnPress(false)", "Floor.OnClick"}));
    // The floor took the press but no selection, so clicking on empty space clears it.
    EXPECT_EQ(UICamera::selectedObject(), nullptr);
}

TEST_F(UICameraTest, ClicksDragsAndDoubleClicks)
{
    Button("A", 0, 0, 1);
    Button("B", 300, 0, 1);
    Frame();
    int32_t f = Time::frameCount();
    // A small move keeps the press a click; a second click soon after is a double click.
    Input::script().At(f + 1).MouseMove(SX(0), SY(0)).MousePress(0).At(f + 2).MouseMove(SX(2), SY(0)).At(f + 3).MouseRelease(0);
    Input::script().At(f + 4).MousePress(0).At(f + 5).MouseRelease(0);
    for (int i = 0; i < 5; ++i)
        Frame();
    // The second press brings no OnSelect because A is already selected. OnDoubleClick comes after
    // the second OnClick and does not replace it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnHover(true)", "A.OnPress(true)", "A.OnSelect(true)", "A.OnPress(false)",
                                                 "A.OnClick", "A.OnPress(true)", "A.OnPress(false)", "A.OnClick",
                                                 "A.OnDoubleClick"}));

    // Past the threshold the press is a drag: over B it ends with a drop and no click.
    g_calls.clear();
    f = Time::frameCount();
    // The pointer rests at x = 2 from the first part, so the move to 20 is 18 pixels and starts
    // the drag. The next one reaches the centre of B.
    Input::script().At(f + 1).MousePress(0).At(f + 2).MouseMove(SX(20), SY(0)).At(f + 3).MouseMove(SX(300), SY(0)).At(f + 4).MouseRelease(0);
    for (int i = 0; i < 4; ++i)
        Frame();
    // Hover stays with A for the whole drag and passes to B only after the drop, which is why the
    // two OnHover events come last.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnPress(true)", "A.OnDragStart", "A.OnDrag", "A.OnDrag", "A.OnDragOut",
                                                 "B.OnDragOver", "A.OnPress(false)", "B.OnDrop", "A.OnDragEnd",
                                                 "A.OnHover(false)", "B.OnHover(true)"}));
    EXPECT_FALSE(UICamera::isDragging());
}

TEST_F(UICameraTest, TheSchemeFollowsTheLastDeviceAndADisabledCameraRaisesNothing)
{
    Button("A", 0, 0, 1);
    int changes = 0;
    // The event is static and the lambda refers to a local, so the returned key is needed to
    // unsubscribe at the end of the test.
    auto key = UICamera::onSchemeChange.Subscribe([&] { ++changes; });
    Frame();
    int32_t f = Time::frameCount();
    // The mouse moves to x = 500, outside the button, so the change back to the mouse scheme adds
    // no hover event.
    Input::script().At(f + 1).TouchBegan(3, SX(0), SY(0)).At(f + 2).TouchEnded(3).At(f + 3).MouseMove(SX(500), SY(0));
    Frame();
    EXPECT_EQ(UICamera::currentScheme(), UICamera::ControlScheme::Touch);
    EXPECT_EQ(UICamera::currentTouchID(), 3);
    Frame();
    Frame();
    EXPECT_EQ(UICamera::currentScheme(), UICamera::ControlScheme::Mouse);
    // Once to touch and once back to mouse; the end of the touch does not count as a change.
    EXPECT_EQ(changes, 2);
    // A finger presses, selects and clicks like the mouse but sends no OnHover.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnPress(true)", "A.OnSelect(true)", "A.OnPress(false)", "A.OnClick"}));

    Input::script().At(Time::frameCount() + 1).KeyPress(KeyCode::JoystickButton0);
    Frame();
    EXPECT_EQ(UICamera::currentScheme(), UICamera::ControlScheme::Controller);
    EXPECT_EQ(changes, 3);

    g_calls.clear();
    m_ui->SetEnabled(false);
    f = Time::frameCount();
    // This is the press and release that clicks A in the other tests, so an empty log is due to
    // the disabled camera alone.
    Input::script().At(f + 1).MouseMove(SX(0), SY(0)).MousePress(0).At(f + 2).MouseRelease(0);
    Frame();
    Frame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(UICamera::current(), nullptr);
    UICamera::onSchemeChange.Unsubscribe(key);
}

TEST_F(UICameraTest, SelectionMovesWithCodeAndKeyNavigation)
{
    Entity* a = Button("A", 0, 0, 1);
    Entity* b = Button("B", 300, 0, 1);
    // Links A to B for downward navigation; the Tab key below follows this link.
    a->AddComponent<UIKeyNavigation>()->onDown = b;
    UICamera::SetSelectedObject(b);
    // Drops the events of the first selection, so that only the switch from B to A is compared.
    g_calls.clear();
    UICamera::SetSelectedObject(a);
    // The old selection is told before the new one. Both events are sent within the call, without
    // waiting for a frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B.OnSelect(false)", "A.OnSelect(true)"}));
    g_calls.clear();
    Input::script().At(Time::frameCount() + 1).KeyPress(KeyCode::Tab);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnSelect(false)", "B.OnSelect(true)"}));
    EXPECT_EQ(UICamera::selectedObject(), b);
    // A destroyed selection reads as none and a new selection goes on without it.
    Engine::DestroyImmediate(b);
    EXPECT_EQ(UICamera::selectedObject(), nullptr);
    g_calls.clear();
    UICamera::SetSelectedObject(a);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnSelect(true)"}));
}

TEST_F(UICameraTest, TheSelectedObjectIsPannedByTheHorizontalKeysAndThePadsPanAxes)
{
    Entity* slider = Button("Slider", 0, 0, 1);
    std::vector<Vector2> pans;
    int tag = 0;
    // The address of tag serves as the key of the subscription and has to be passed again to end
    // it.
    UICamera::onPan.Subscribe(&tag, [&](Entity* target, Vector2 delta) {
        EXPECT_EQ(target, slider);
        pans.push_back(delta);
    });
    // A row of the table: what to script for a single frame, and the pans that should come from
    // it.
    struct Case
    {
        const char* name;
        std::function<void(InputScript&)> input;
        std::vector<Vector2> expected;
    };
    const std::vector<Case> cases = {
        {"right key", [](InputScript& s) { s.KeyPress(KeyCode::RightArrow); }, {Vector2(0.125f, 0.0f)}},
        {"left key", [](InputScript& s) { s.KeyPress(KeyCode::LeftArrow); }, {Vector2(-0.125f, 0.0f)}},
        // A stick reading pans by its value per second of real time: one 0.02 s frame.
        {"stick", [](InputScript& s) { s.Axis("Joystick4", 0.5f).Axis("Joystick5", -1.0f); }, {Vector2(0.01f, -0.02f)}},
        {"other axis", [](InputScript& s) { s.Axis("Joystick1", 1.0f); }, {}},
    };
    for (const Case& c : cases)
    {
        pans.clear();
        // Selected anew for each row, so no row depends on where the keys of the one before left
        // the selection.
        UICamera::SetSelectedObject(slider);
        InputScript& step = Input::script().At(Time::frameCount() + 1);
        c.input(step);
        Frame();
        // Clears the key or axis before a second frame. That frame must add no pan, since the
        // count is compared after both, and the next row starts without held input.
        Input::Reset();
        Frame();
        // Fatal on purpose: the loop below indexes expected by the size of pans, so the two must
        // agree.
        ASSERT_EQ(pans.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < pans.size(); ++i)
        {
            EXPECT_NEAR(pans[i].x, c.expected[i].x, 1e-5f) << c.name;
            EXPECT_NEAR(pans[i].y, c.expected[i].y, 1e-5f) << c.name;
        }
    }
    // Nothing selected: no pan.
    pans.clear();
    UICamera::SetSelectedObject(nullptr);
    Input::script().At(Time::frameCount() + 1).Axis("Joystick4", 1.0f);
    Frame();
    EXPECT_TRUE(pans.empty());
    UICamera::onPan.Unsubscribe(&tag);
}

TEST_F(UICameraTest, BadPointerPositionsAndDestroyedReceiversAreHarmless)
{
    Entity* a = Button("A", 0, 0, 1);
    Frame();
    Entity* hit = nullptr;
    Vector3 point;
    // NaN never compares as inside the screen, and the cast reports no hit and leaves the output
    // entity null.
    EXPECT_FALSE(m_ui->Raycast(Vector2(NAN, 3.0f), hit, point));
    EXPECT_EQ(hit, nullptr);
    int32_t f = Time::frameCount();
    Input::script().At(f + 1).MouseMove(SX(0), SY(0)).MousePress(0).At(f + 2).MouseRelease(0);
    Frame();
    // Destroyed between press and release, so the release finds its receiver gone: no
    // OnPress(false) and no OnClick follow.
    Engine::DestroyImmediate(a);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnHover(true)", "A.OnPress(true)", "A.OnSelect(true)"}));
    // There is nothing to compare here; the frame only has to finish with a position that is not a
    // number.
    Input::script().At(Time::frameCount() + 1).MouseMove(NAN, NAN);
    Frame();
}

TEST_F(UICameraTest, QuietFramesDoNoHitTestAndAllocateNothing)
{
    Button("A", 0, 0, 1);
    Input::script().At(Time::frameCount() + 1).MouseMove(SX(0), SY(0));
    Frame();
    // The first frame handles the mouse move and the second lets things settle, so the five
    // measured ones have no new input.
    Frame();
    ASSERT_EQ(UICamera::hoveredObject()->name(), "A");
    Entity* before = UICamera::lastHit();
    {
        // Its own block starts the count after the set-up, whose entities and strings do allocate.
        BrimorTest::AllocationCounter counter;
        for (int i = 0; i < 5; ++i)
            Frame();
        EXPECT_EQ(counter.count(), 0);
    }
    // No new test was made, so the last hit is still the one from the mouse move.
    EXPECT_EQ(UICamera::lastHit(), before);
}

TEST_F(UICameraTest, ConversionsRoundTripThroughTheCamera)
{
    // The camera stands at z = -100, so a distance of 100 is the UI plane at z = 0.
    Vector3 world = m_ui->ScreenToWorld(Vector2(SX(30), SY(-40)), 100.0f);
    EXPECT_NEAR(world.x, 30.0f, 1e-3f);
    EXPECT_NEAR(world.y, -40.0f, 1e-3f);
    Vector3 screen = m_ui->WorldToScreen(world);
    EXPECT_NEAR(screen.x, SX(30), 1e-2f);
    EXPECT_NEAR(screen.y, SY(-40), 1e-2f);
    Entity* parent = Entity::Create("Parent");
    parent->transform()->SetPosition(Vector3(100, 100, 0));
    parent->transform()->SetLocalScale(Vector3(2, 2, 2));
    // The parent's offset is taken off and its scale divided out: (120 - 100) / 2 = 10 and (80 -
    // 100) / 2 = -10.
    Vector3 local = m_ui->ScreenToParentPixels(Vector2(SX(120), SY(80)), parent->transform());
    EXPECT_NEAR(local.x, 10.0f, 1e-3f);
    EXPECT_NEAR(local.y, -10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m_ui->pixelWidth(), 1920.0f);
    EXPECT_FLOAT_EQ(m_ui->pixelHeight(), 1080.0f);
}

// Uses the platform fixture rather than UICameraTest because the test writes PNG files into its
// folder.
class UIPictureTest : public PlatformTestFolder
{
};

TEST_F(UIPictureTest, ASpriteAndALabelShowWhereTheyArePrinted)
{
    Screen::Reset();
    UICamera::ResetState();
    Screen::width = 320;
    Screen::height = 200;
    Engine engine;
    Entity* cameraEntity = Entity::Create("UICam");
    cameraEntity->transform()->SetPosition(Vector3(0, 0, -100));
    auto* camera = cameraEntity->AddComponent<Camera>();
    camera->orthographic = true;
    // Half of the 200-pixel height, so one unit is one pixel again, now with the centre at (160,
    // 100).
    camera->orthographicSize = 100.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    // A clear colour with zero alpha lets the checks tell drawn pixels from untouched ones.
    camera->backgroundColor = Color(0, 0, 0, 0);
    auto* ui = cameraEntity->AddComponent<UICamera>();

    // White, so the colour multiplied in by the sprite appears unchanged in the picture. The test
    // owns the texture, the atlas and the font; the widgets get raw pointers, so all three must
    // live as long as anything is drawn.
    auto white = std::make_unique<Texture2D>(4, 4, "RGBA32", false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            white->SetPixel(x, y, Color(1, 1, 1, 1));
    auto atlas = std::make_unique<UIAtlas>();
    atlas->SetTexture(white.get());
    UISpriteData blank;
    blank.name = "blank";
    blank.width = 4;
    blank.height = 4;
    atlas->sprites.push_back(blank);

    Entity* panel = Entity::Create("Panel");
    panel->AddComponent<UIPanel>();
    Entity* spriteEntity = Entity::Create("Red");
    spriteEntity->transform()->SetParent(panel->transform(), false);
    spriteEntity->transform()->SetLocalPosition(Vector3(-80, 0, 0));
    auto* sprite = spriteEntity->AddComponent<UISprite>();
    sprite->SetAtlas(atlas.get());
    sprite->SetSpriteName("blank");
    // With its centre at x = -80 the sprite covers the pixels from 60 to 100 across and from 80 to
    // 120 upwards.
    sprite->SetDimensions(40, 40);
    sprite->SetColor(Color(1, 0, 0, 1));

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileSystem::ReadAllBytes(std::string(BRIMOR_BINARY_DIR) + "/content/Resources/Arial.ttf", bytes));
    std::unique_ptr<Font> dejavu = Font::FromBytes(std::move(bytes), "Arial.ttf");
    ASSERT_NE(dejavu, nullptr);
    Entity* labelEntity = Entity::Create("Label");
    labelEntity->transform()->SetParent(panel->transform(), false);
    labelEntity->transform()->SetLocalPosition(Vector3(60, 0, 0));
    auto* label = labelEntity->AddComponent<UILabel>();
    label->SetTrueTypeFont(dejavu.get());
    label->SetOverflowMethod(UILabel::Overflow::ResizeFreely);
    label->SetFontSize(32);
    label->SetText("Hi");
    // The step builds the widgets' geometry, which has to exist before the picture is drawn.
    engine.Step(0.02f);

    RenderTexture image(320, 200, 0);
    ASSERT_TRUE(UIPicture::Draw(*ui, image));
    // The sprite's centre sits 80 pixels left of the screen's centre (160, 100).
    EXPECT_EQ(image.GetPixel(80, 100), Color32(255, 0, 0, 255));
    EXPECT_EQ(image.GetPixel(5, 5).a, 0) << "nothing drawn stays transparent";
    std::array<Vector3, 4> corners = label->worldCorners();
    int inked = 0;
    // Corner 0 is the lower left and corner 2 the upper right. Adding 160 and 100 turns world
    // units into pixels, and any pixel with some alpha counts as ink.
    for (int y = static_cast<int>(corners[0].y) + 100; y < static_cast<int>(corners[2].y) + 100; ++y)
        for (int x = static_cast<int>(corners[0].x) + 160; x < static_cast<int>(corners[2].x) + 160; ++x)
            inked += image.GetPixel(x, y).a > 0 ? 1 : 0;
    EXPECT_GT(inked, 20) << "the glyphs of Hi leave ink inside the label's rectangle";

    // Rendering the camera into a texture gives the picture's pixels.
    auto target = std::make_unique<RenderTexture>(320, 200, 0);
    // The camera holds a plain pointer to the texture, so it is set back to null at the end,
    // before the texture is freed.
    camera->targetTexture = target.get();
    ASSERT_TRUE(ui->Render());
    bool same = true;
    // Both loops stop at the first pixel that differs, so a mismatch gives one failure and not
    // thousands.
    for (int y = 0; y < 200 && same; ++y)
        for (int x = 0; x < 320 && same; ++x)
            same = target->GetPixel(x, y) == image.GetPixel(x, y);
    EXPECT_TRUE(same);

    // The PNG file is the same bytes every time; an unwritable path is refused.
    std::string path = m_folder + "/screen.png";
    ASSERT_TRUE(UIPicture::Write(*ui, path));
    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    ASSERT_TRUE(FileSystem::ReadAllBytes(path, first));
    ASSERT_TRUE(UIPicture::Write(*ui, path));
    ASSERT_TRUE(FileSystem::ReadAllBytes(path, second));
    EXPECT_EQ(first, second);
    Texture2D decoded;
    ASSERT_TRUE(ImageConversion::LoadPNG(decoded, first, "screen.png"));
    EXPECT_EQ(decoded.width, 320);
    EXPECT_EQ(decoded.GetPixel(80, 100), Color(1, 0, 0, 1));
    // The folders in this path do not exist, and the call reports that by returning false.
    EXPECT_FALSE(UIPicture::Write(*ui, m_folder + "/no/such/folder/screen.png"));
    // A render texture made without a size has nothing to draw into and is refused.
    RenderTexture empty;
    EXPECT_FALSE(UIPicture::Draw(*ui, empty));
    camera->targetTexture = nullptr;
    UICamera::ResetState();
    Screen::Reset();
}

TEST(UIRoot, ActiveHeightSetsThePixelSizeAdjustmentAndResizeIsNoticedOnce)
{
    Screen::Reset();
    Engine engine;
    auto* root = Entity::Create("UI Root")->AddComponent<UIRoot>();
    root->manualHeight = 768;
    // Units per pixel: 768 / 1080 = 0.7111.
    EXPECT_NEAR(root->pixelSizeAdjustment(), 0.7111f, 1e-4f);
    int resizes = 0;
    auto key = UIRoot::onScreenResize.Subscribe([&] { ++resizes; });
    // The first step sees the default screen size, which must not count as a resize.
    engine.Step(0.02f);
    Screen::width = 1280;
    Screen::height = 720;
    engine.Step(0.02f);
    // The size is unchanged since the step before, so the counter stays at 1.
    engine.Step(0.02f);
    EXPECT_EQ(resizes, 1);
    // With this scale the manual height spans two world units: 768 * (2 / 768) = 2.
    EXPECT_NEAR(root->entity()->transform()->localScale().x, 2.0f / 768.0f, 1e-7f);
    // A height of zero cannot be divided by, so the adjustment falls back to 1.
    Screen::height = 0;
    EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), 1.0f);
    UIRoot::onScreenResize.Unsubscribe(key);
    Screen::Reset();
}

}  // namespace
