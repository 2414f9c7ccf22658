/*
 * Drives a window manager through a headless engine and checks what it opens, closes, stacks and
 * draws. Recording windows append each hook call to a shared log, so a test compares the exact
 * order of calls and not just the end state. The fixture builds a new engine, manager, cursor and
 * background for each test; windows created afterwards register themselves with that manager by
 * entity name. Tests then act through the manager, or through messages and scripted input, and
 * step frames where a result depends on time. The log is a global that windows keep adding to, so
 * most order checks clear it just before the step they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/assets/CLoadedAsset.h"
#include "screens/TutorialWindow.h"
#include "support/AllocationCounter.h"
#include "support/ResetGameStatics.h"
#include "ui/widgets/ButtonMessagePassthru.h"
#include "ui/widgets/CFollowMouse.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

// What the test windows were asked, in order.
std::vector<std::string> g_log;

// Builds entries of the form "A._Close" from the window's registered name, so two windows of one
// type can be told apart in the log.
void Note(const CWindow* window, std::string_view what) { g_log.push_back(window->WindowName() + "." + std::string(what)); }

// Records its hooks; its Back may close a partner window first (a screen that folds two windows up).
template <class Base>
class RecordingWindow : public Base
{
public:
    // The base runs before the note, so "OnOpen" in the log means the base part of the opening has
    // finished.
    void OnOpen() override
    {
        Base::OnOpen();
        Note(this, "OnOpen");
    }
    // The note comes before the base close and before the hook, so whatever those set off appears
    // after this window's own "_Close" entry. A refused close is still logged and still runs the
    // hook; just the base part is left out.
    void _Close() override
    {
        Note(this, "_Close");
        if (!m_refuseClose)
            Base::_Close();
        // Once: what the close sets off (the loading window's close re-entering the game's mode).
        std::function<void()> then = std::move(m_onClose);
        // The member is emptied before the hook is called. A moved-from std::function has an
        // unspecified value, and a hook that leads back into this close must not find itself set
        // again.
        m_onClose = nullptr;
        if (then)
            then();
    }
    // The partner goes first, so with D's partner set to C the log reads "D.Back", "C._Close",
    // "D._Close". An empty partner name means a plain Back.
    void Back() override
    {
        Note(this, "Back");
        if (!m_partner.empty())
            CWindowManager::Singleton()->CloseWindow(std::string_view(m_partner));
        Base::Back();
    }
    // Replaces the base reset instead of extending it: a reset leaves a log entry and changes
    // nothing in the window.
    void ResetWindow() override { Note(this, "ResetWindow"); }
    void Ping() { Note(this, "Ping"); }

    // Holds the partner's registered window name, not a pointer; the window is looked up at the
    // moment Back runs.
    std::string m_partner;
    bool m_refuseClose = false;
    std::function<void()> m_onClose;
};

class TestBaseWindow : public RecordingWindow<CWindow>
{
    QUORV_TYPE(TestBaseWindow, CWindow)
};
class TestOverlayWindow : public RecordingWindow<COverlayWindow>
{
    QUORV_TYPE(TestOverlayWindow, COverlayWindow)
};
class TestModalWindow : public RecordingWindow<CModalWindow>
{
    QUORV_TYPE(TestModalWindow, CModalWindow)
};

// Registering "Ping" by name lets the manager reach it from a plain string, such as
// m_messageOnClick. Each concrete type registers its own, because the recording template itself is
// not a registered type.
QUORV_REGISTER_TYPE(TestBaseWindow, "Test.TestBaseWindow", CWindow) { type.Message("Ping", &TestBaseWindow::Ping); }
QUORV_REGISTER_TYPE(TestOverlayWindow, "Test.TestOverlayWindow", COverlayWindow) { type.Message("Ping", &TestOverlayWindow::Ping); }
QUORV_REGISTER_TYPE(TestModalWindow, "Test.TestModalWindow", CModalWindow) { type.Message("Ping", &TestModalWindow::Ping); }

// Owns the engine and, through it, the entities; the other members are plain pointers into that
// engine and are stale once TearDown has run.
class WindowManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Statics and the log outlive a single test, so they are reset before the new engine is
        // built and anything can read them.
        BrimorTest::ResetGameStatics();
        UICamera::ResetState();
        g_log.clear();
        m_engine = std::make_unique<Engine>();
        Entity* root = Entity::Create("WindowManager", m_engine->entryScene());
        Entity* cursor = Entity::Create("Cursor");
        cursor->transform()->SetParent(root->transform(), false);
        m_cursor = cursor->AddComponent<CFollowMouse>();
        Entity* sprite = Entity::Create("CursorSprite");
        sprite->transform()->SetParent(cursor->transform(), false);
        sprite->AddComponent<UIPanel>();
        sprite->AddComponent<UISprite>();
        Entity* background = Entity::Create("Background");
        background->transform()->SetParent(root->transform(), false);
        m_background = background->AddComponent<UISprite>();
        m_collider = background->AddComponent<BoxCollider>();
        m_passThru = background->AddComponent<ButtonMessagePassthru>();
        // The root is switched off while the manager is added, so its fields are filled in before
        // it becomes active with the second SetActive. Added to an active root, it would start
        // without its cursor, background and collider.
        root->SetActive(false);
        m_windows = root->AddComponent<CWindowManager>();
        m_windows->m_baseZDepth = 5.0f;
        m_windows->m_mouseCursor = m_cursor;
        m_windows->m_darkenedBackground = m_background;
        m_windows->m_fallthroughCollider = m_collider;
        m_windows->m_passThru = m_passThru;
        root->SetActive(true);
    }
    void TearDown() override
    {
        // The engine goes first, while the static state its objects may use still stands; the
        // statics are reset once nothing of the engine is left.
        m_engine.reset();
        Input::Reset();
        UICamera::ResetState();
        BrimorTest::ResetGameStatics();
    }

    // Returns a component owned by its entity, so the caller never deletes it. The entity is
    // active when the component is added, which is what makes a window register with the manager
    // at once.
    template <class T>
    T* Make(const std::string& name)
    {
        return Entity::Create(name, m_engine->entryScene())->AddComponent<T>();
    }
    // Advances the game by a thirtieth of a second, so time and frame counts convert directly: 5
    // frames are about 0.167 s.
    void Frame() { m_engine->Step(1.0f / 30.0f); }
    static float Z(const CWindow* window) { return window->transform()->localPosition().z; }

    std::unique_ptr<Engine> m_engine;
    CWindowManager* m_windows = nullptr;
    CFollowMouse* m_cursor = nullptr;
    UISprite* m_background = nullptr;
    BoxCollider* m_collider = nullptr;
    ButtonMessagePassthru* m_passThru = nullptr;
};

TEST_F(WindowManagerTest, AWindowRegistersInactiveWithAFullScreenPanel)
{
    // The entity name gives the window its name, and the "(Clone)" ending an instantiated template
    // carries is dropped on the way.
    auto* window = Make<TestOverlayWindow>("Overlay(Clone)");
    EXPECT_EQ(window->WindowName(), "Overlay");
    EXPECT_EQ(m_windows->GetWindow("Overlay"), window);
    EXPECT_FALSE(window->entity()->activeSelf());
    ASSERT_TRUE(window->m_panel);
    EXPECT_EQ(window->m_panel->clipping, UIPanel::Clipping::ConstrainButDontClip);
    // The region is given as centre and then size: 1366 / 2 = 683 and 768 / 2 = 384, so the panel
    // spans the whole 1366 x 768 area.
    EXPECT_EQ(window->m_panel->baseClipRegion, Vector4(683.0f, 384.0f, 1366.0f, 768.0f));

    // The first window of a name keeps it; the tutorial keeps its template's panel.
    auto* second = Make<TestOverlayWindow>("Overlay");
    EXPECT_EQ(m_windows->GetWindow("Overlay"), window);
    // The window that lost the name is not taken over by the manager, so it is not switched off as
    // a registered one would be.
    EXPECT_TRUE(second->entity()->activeSelf());
    auto* tutorial = Make<TutorialWindow>("TutorialWindow");
    EXPECT_EQ(tutorial->m_panel->clipping, UIPanel::Clipping::None);

    // An overlay window ignores the request and keeps the type its class gives it.
    window->SetWindowType(eWindowType::kModal);
    EXPECT_EQ(window->WindowType(), eWindowType::kOverlay);
}

TEST_F(WindowManagerTest, WindowsStackInSetsWithTheirDepths)
{
    auto* w = Make<TestBaseWindow>("W");
    auto* a = Make<TestOverlayWindow>("A");
    auto* b = Make<TestModalWindow>("B");
    m_windows->OpenWindow("W", false);
    m_windows->OpenWindow("A", false);
    m_windows->OpenWindow("B", false);
    EXPECT_EQ(m_windows->NumWindowsOpen(), 3);
    // Depth is 200 times the place in the set: W at place 0 gets 0, A at 1 gets 200, B at 2 gets
    // 400. The gap leaves room for panels between two windows.
    EXPECT_EQ((std::vector<int32_t>{w->DisplayDepth(), a->DisplayDepth(), b->DisplayDepth()}), (std::vector<int32_t>{0, 200, 400}));
    // The base window sits at 0; the others start from m_baseZDepth, here 5, and come 10 nearer
    // per place, so A is at -5 and B at -15.
    EXPECT_EQ((std::vector<float>{Z(w), Z(a), Z(b)}), (std::vector<float>{0.0f, 5.0f - 10.0f, 5.0f - 20.0f}));
    EXPECT_EQ(m_windows->CurrentWindow(), b);
    // Only windows down to the first modal window take input.
    EXPECT_TRUE(b->AcceptingInput());
    EXPECT_FALSE(a->AcceptingInput());
    EXPECT_FALSE(w->AcceptingInput());
    // The modal window darkens what is below it, one depth under its own.
    EXPECT_TRUE(m_background->enabled());
    EXPECT_EQ(m_background->panel()->depth(), 399);

    // A second base window closes the set's windows and starts its own set.
    auto* x = Make<TestBaseWindow>("X");
    g_log.clear();
    m_windows->OpenWindow("X", false);
    // The old set is closed bottom first, before the new base window opens. Compare the close of a
    // base window below, where the windows above it go top first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"W._Close", "A._Close", "B._Close", "X.OnOpen"}));
    EXPECT_FALSE(w->entity()->activeSelf());
    // The closed set is kept under the new one, which is why the count is 2 although W, A and B
    // are no longer drawn.
    EXPECT_EQ(m_windows->WindowSetCount(), 2u);
    EXPECT_EQ(x->DisplayDepth(), 0);
    EXPECT_EQ(Z(x), 0.0f);
    EXPECT_FALSE(m_windows->IsWindowOpen("A"));

    // Closing it brings the old set back with its depths, each window opened again.
    g_log.clear();
    m_windows->CloseWindow("X");
    EXPECT_EQ(g_log, (std::vector<std::string>{"X._Close", "W.OnOpen", "A.OnOpen", "B.OnOpen"}));
    EXPECT_EQ((std::vector<int32_t>{w->DisplayDepth(), a->DisplayDepth(), b->DisplayDepth()}), (std::vector<int32_t>{0, 200, 400}));
    EXPECT_TRUE(a->entity()->activeSelf());

    // A base window's close drops its set at once, the others closed top first.
    g_log.clear();
    m_windows->CloseWindow("W");
    // W is logged first because it is the window asked to close; the ones above it follow from its
    // close.
    EXPECT_EQ(g_log, (std::vector<std::string>{"W._Close", "B._Close", "A._Close"}));
    EXPECT_EQ(m_windows->WindowSetCount(), 0u);
    EXPECT_EQ(m_windows->CurrentWindow(), nullptr);
    EXPECT_FALSE(m_background->enabled());
}

TEST_F(WindowManagerTest, ReopeningMovesAnOpenWindowOnTop)
{
    Make<TestBaseWindow>("W");
    auto* a = Make<TestOverlayWindow>("A");
    auto* c = Make<TestOverlayWindow>("C");
    m_windows->OpenWindow("W", false);
    m_windows->OpenWindow("A", false);
    m_windows->OpenWindow("C", false);
    g_log.clear();
    // Without the bring-to-front flag, opening a window that is already open does nothing: no hook
    // runs and the order stays W, A, C.
    m_windows->OpenWindow("A", false);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(m_windows->CurrentWindow(), c);

    m_windows->OpenWindow("A", true);
    EXPECT_EQ(m_windows->CurrentWindow(), a);
    // The order is now W, C, A, so C drops to 200 and A rises to 400; the window is moved, not
    // added a second time, as the count of 3 shows.
    EXPECT_EQ(a->DisplayDepth(), c->DisplayDepth() + 200);
    EXPECT_EQ(m_windows->NumWindowsOpen(), 3);

    // A close hook that keeps its window open leaves it in the set, and CloseUntil stops there.
    a->m_refuseClose = true;
    m_windows->CloseUntil("W");
    EXPECT_EQ(m_windows->CurrentWindow(), a);
    a->m_refuseClose = false;
    m_windows->CloseUntil("W");
    EXPECT_EQ(m_windows->NumWindowsOpen(), 1);
}

TEST_F(WindowManagerTest, TheBackKeyActsOncePerGuardAndNotRightAfterAnOpening)
{
    Make<TestBaseWindow>("W");
    Make<TestOverlayWindow>("A");
    m_windows->OpenWindow("W", false);
    m_windows->OpenWindow("A", false);  // the opening guards the key for 15 frames
    // Of the three presses just the one at frame 20 acts. Frame 5 falls inside the 15 frames after
    // the opening; frame 26 is 6 frames after the press that acted, inside the guard that press
    // set, so W is never asked to go back.
    Input::script().At(5).KeyPress(KeyCode::Escape).At(6).KeyRelease(KeyCode::Escape);
    Input::script().At(20).KeyPress(KeyCode::Escape).At(21).KeyRelease(KeyCode::Escape);
    Input::script().At(26).KeyPress(KeyCode::Escape).At(27).KeyRelease(KeyCode::Escape);
    for (int32_t i = 0; i < 30; ++i)
        Frame();
    // The log also holds the opening and closing hooks, so the Back entries are filtered out of it
    // by their ending.
    const std::vector<std::string> backs = [] {
        std::vector<std::string> found;
        for (const std::string& line : g_log)
            if (line.ends_with(".Back"))
                found.push_back(line);
        return found;
    }();
    EXPECT_EQ(backs, (std::vector<std::string>{"A.Back"}));
    EXPECT_FALSE(m_windows->IsWindowOpen("A"));
}

TEST_F(WindowManagerTest, TheTopModalWindowDecidesTheSoftCursor)
{
    auto* w = Make<TestBaseWindow>("W");
    // W asks for the cursor and B leaves the flag at its default, so the answer changes with which
    // of them is on top.
    w->m_usesMouse = true;
    w->m_mouseColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    Make<TestModalWindow>("B");
    m_windows->OpenWindow("W", false);
    EXPECT_TRUE(m_windows->IsUsingCursor());
    EXPECT_TRUE(m_cursor->entity()->activeSelf());
    EXPECT_EQ(m_windows->m_mouseSprite->color(), Color(1.0f, 0.0f, 0.0f, 1.0f));

    m_windows->OpenWindow("B", false);
    // A modal window settles the question for those under it: W still wants the cursor, but B
    // above it does not.
    EXPECT_FALSE(m_windows->IsUsingCursor());
    EXPECT_FALSE(m_cursor->entity()->activeSelf());

    // Under touch the cursor stays hidden whatever the windows want.
    m_windows->CloseWindow("B");
    EXPECT_TRUE(m_cursor->entity()->activeSelf());
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Touch);
    EXPECT_FALSE(m_cursor->entity()->activeSelf());
    // Whether a window wants the cursor and whether the cursor is drawn are separate answers:
    // under touch the first stays true while the entity is off.
    EXPECT_TRUE(m_windows->IsUsingCursor());
}

TEST_F(WindowManagerTest, ABackgroundClickSendsTheMessageThenGoesBackTopDown)
{
    Make<TestBaseWindow>("W");
    auto* b = Make<TestModalWindow>("B");
    b->m_closeOnBGClicked = true;
    b->m_messageOnClick = "Ping";
    auto* c = Make<TestOverlayWindow>("C");
    auto* d = Make<TestOverlayWindow>("D");
    d->m_partner = "C";  // its Back folds C up first
    m_windows->OpenWindow("W", false);
    m_windows->OpenWindow("B", false);
    m_windows->OpenWindow("C", false);
    m_windows->OpenWindow("D", false);
    EXPECT_TRUE(m_collider->enabled());
    // B is second in the set, so its z is 5 - 10 = -5 and the collider lands at -2: behind B, yet
    // in front of W at 0. A click that misses B therefore hits the collider before it can reach W.
    EXPECT_EQ(m_collider->transform()->localPosition().z, Z(b) + 3.0f);
    g_log.clear();
    // Calls the handler directly, so the test does not depend on ray casts or a camera.
    m_windows->ColliderClicked();
    // The message runs bottom up through the whole set, then Back runs top down to the window that
    // carries the background flag. C gets no Back because D's Back has already closed it, so the
    // walk must cope with windows that vanish during it. W lies under B and stays open.
    EXPECT_EQ(g_log, (std::vector<std::string>{"W.Ping", "B.Ping", "C.Ping", "D.Ping", "D.Back", "C._Close", "D._Close", "B.Back",
                                               "B._Close"}));
    EXPECT_EQ(m_windows->CurrentWindow(), m_windows->GetWindow("W"));
    (void)c;

    // Without the background flag nothing happens.
    b->m_closeOnBGClicked = false;
    // The click above closed B, so it is opened again to meet the handler with its flag off.
    m_windows->OpenWindow("B", false);
    g_log.clear();
    m_windows->ColliderClicked();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(WindowManagerTest, AspectRatiosFallIntoTheirClasses)
{
    // The rows give width / height of 1.78, 1.4, 1.33, 2.37 and 1.9. They pin the class borders
    // without naming them: 4:3 ends somewhere between 1.33 and 1.4, and 21:9 begins somewhere
    // between 1.9 and 2.37.
    struct Case
    {
        int32_t width;
        int32_t height;
        eAspectRatioMode mode;
    };
    for (const Case& row : {Case{1280, 720, eAspectRatioMode::kSixteenByNine}, Case{1400, 1000, eAspectRatioMode::kSixteenByNine},
                            Case{1024, 768, eAspectRatioMode::kFourByThree}, Case{2560, 1080, eAspectRatioMode::kTwentyOneByNine},
                            Case{1900, 1000, eAspectRatioMode::kSixteenByNine}})
    {
        Screen::width = row.width;
        Screen::height = row.height;
        EXPECT_EQ(m_windows->GetCurrentAspectRatio(), row.mode) << row.width << " x " << row.height;
    }
    // The screen size is static and would carry over into later tests. The checks in the loop are
    // non-fatal, so this line is reached even when a row fails.
    Screen::Reset();
}

TEST_F(WindowManagerTest, ResettingUnderTheLoadingWindowKeepsLoadingAndPopupWindows)
{
    Make<TestBaseWindow>("W");
    Make<TestOverlayWindow>("DebugOverlay");
    Make<TestModalWindow>("ModalPopup");
    Make<TestModalWindow>("LoadingWindow");
    Make<TestOverlayWindow>("Notice");
    // No base window is open here; overlay and modal windows can form a set without one.
    for (const char* name : {"ModalPopup", "LoadingWindow", "Notice"})
        m_windows->OpenWindow(name, false);
    g_log.clear();
    m_windows->ResetAllWindows();
    // A closed window is reset as well, which W shows, while the debug overlay is passed over by
    // name.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "DebugOverlay.ResetWindow"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "W.ResetWindow"), 1);
    EXPECT_TRUE(m_windows->IsWindowOpen("ModalPopup"));
    EXPECT_TRUE(m_windows->IsWindowOpen("LoadingWindow"));
    EXPECT_FALSE(m_windows->IsWindowOpen("Notice"));
    // Counting, rather than comparing the whole log, keeps the check independent of the order in
    // which registered windows are visited.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Notice._Close"), 1);
}

TEST_F(WindowManagerTest, BadNamesAndFailedLoadsOpenNothing)
{
    std::vector<std::string> engineLog;
    // The sink holds a reference to a local vector, so it has to be removed before the test
    // returns; otherwise a later log line would write into a dead object.
    Debug::SetSink([&engineLog](LogType, std::string_view message) { engineLog.emplace_back(message); });
    m_windows->OpenWindow("Nowhere", false);  // no asset loader: nothing to load it with
    m_windows->CloseWindow("Nowhere");
    m_windows->ResetWindow("Nowhere");
    m_windows->BringToFront("Nowhere");
    EXPECT_EQ(m_windows->CurrentWindow(), nullptr);

    // The callback returns true even for a failed load. A null asset has no path to name, hence
    // the general message; an asset without an instance is reported by its path.
    EXPECT_TRUE(m_windows->AssetLoadedCallback(nullptr, true));
    CLoadedAsset empty;
    empty.m_assetPathStr = "/UI/Nowhere";
    EXPECT_TRUE(m_windows->AssetLoadedCallback(&empty, true));
    // Two lines in total also proves that the four calls with an unknown name logged nothing.
    EXPECT_EQ(engineLog, (std::vector<std::string>{"Window not loaded.", "/UI/Nowhere not loaded."}));

    // A destroyed window is asked for again by name, and nothing opens meanwhile.
    auto* gone = Make<TestOverlayWindow>("Gone");
    // The manager still knows the name after its window is gone, so opening it must notice the
    // dead reference and not count it as an open window.
    DestroyImmediate(gone->entity());
    m_windows->OpenWindow("Gone", false);
    EXPECT_EQ(m_windows->NumWindowsOpen(), 0);
    Debug::SetSink({});
}

TEST_F(WindowManagerTest, ALoadedTemplateRegistersAndOpens)
{
    Entity* instance = Entity::Create("Loaded(Clone)", m_engine->entryScene());
    // Switched off before the window component is added, the reverse of Make(), so that the
    // callback has a sleeping instance to register and open.
    instance->SetActive(false);
    instance->AddComponent<TestOverlayWindow>();
    Make<TestBaseWindow>("W");
    m_windows->OpenWindow("W", false);
    CLoadedAsset loaded;
    loaded.m_instantiated = instance;
    EXPECT_TRUE(m_windows->AssetLoadedCallback(&loaded, true));
    // The callback renames the entity itself, not just the window's registered name.
    EXPECT_EQ(instance->name(), "Loaded");
    EXPECT_TRUE(m_windows->IsWindowOpen("Loaded"));
    EXPECT_EQ(m_windows->CurrentWindow()->DisplayDepth(), 200);

    // Unloading by name forwards to the window, after a frame when delayed.
    m_windows->DelayUnloadWindow("Loaded");
    // The delayed form leaves the window registered until the next frame, so code still running in
    // this frame can go on using it.
    EXPECT_NE(m_windows->GetWindow("Loaded"), nullptr);
    Frame();
    EXPECT_EQ(m_windows->GetWindow("Loaded"), nullptr);
    EXPECT_FALSE(m_windows->IsWindowOpen("Loaded"));
}

TEST_F(WindowManagerTest, BlockingInputSwitchesTheUICameraOffForAWhile)
{
    Entity* cameraObject = Entity::Create("Camera", m_engine->entryScene());
    auto* camera = cameraObject->AddComponent<UICamera>();
    CUIManager::s_uiCamera = camera;
    m_windows->BlockInput(0.1f);
    EXPECT_FALSE(camera->enabled());
    // Five frames of 1/30 s make about 0.167 s, enough to outlast the 0.1 s block.
    for (int32_t i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(camera->enabled());
    m_windows->BlockInput(10.0f);
    // Lifts the block at once, although nearly the full 10 s remain.
    m_windows->EnableInput();
    EXPECT_TRUE(camera->enabled());
    // The camera dies with the engine while this static lives on, so the pointer is dropped here.
    CUIManager::s_uiCamera = nullptr;
}

// A close hook may clear the stack and open windows of its own while the manager is closing windows
// (the loading window's close re-enters the menu mode, which clears the stack and puts up the main menu
// with the servers notice over it). Whatever the manager was doing, what the hook opened stays open in
// the current set, and no window is left drawn outside it, where nothing could close it or tell it from
// the windows under it.
TEST_F(WindowManagerTest, WindowsAHookOpensWhileTheManagerClosesOthersStayOpenInTheCurrentSet)
{
    // One scenario: open the listed windows, attach the hook to one of them, run the act, then
    // compare the current set right away and after each further close.
    struct Case
    {
        const char* name;
        // The windows open before, bottom first; then the window whose close sets the hook off.
        std::vector<std::string> open;
        // Must name a base or modal test window, since the loop below attaches hooks to those two
        // types.
        std::string hooked;
        // Runs inside the hooked window's close, so it changes the manager while the act is still
        // in progress.
        std::function<void(CWindowManager&)> hook;
        std::function<void(CWindowManager&)> act;
        std::vector<std::string> current;
        // The current set after each close of the top window, until none is open.
        std::vector<std::vector<std::string>> afterCloses;
    };
    // With Level and Loading open, clearing the stack closes Loading, whose hook clears again and
    // opens Menu and Popup.
    const auto menuUnderPopup = [](CWindowManager& windows) {
        windows.ClearWindowStack();
        windows.OpenWindow("Menu", false);
        windows.OpenWindow("Popup", false);
    };
    // In the first case the act opens Menu after the hook already has; without the bring-to-front
    // flag that must leave it under Popup, not add a second copy. In the last case Popup is put
    // into the very set being dropped and must outlive it alone, without Level coming back.
    const Case cases[] = {
        {"the stack cleared, then the menu opened, as the return to the menu does", {"Level", "Loading"}, "Loading", menuUnderPopup,
         [](CWindowManager& windows) {
             windows.ClearWindowStack();
             windows.OpenWindow("Menu", false);
         },
         {"Menu", "Popup"}, {{"Menu"}, {}}},
        {"the current set dropped", {"Level", "Loading"}, "Loading", menuUnderPopup, [](CWindowManager& windows) { windows.ClearWindowSet(); },
         {"Menu", "Popup"}, {{"Menu"}, {}}},
        {"the set's base window closed, its close clearing the stack", {"Level", "Hud"}, "Level", menuUnderPopup,
         [](CWindowManager& windows) { windows.CloseWindow(std::string_view("Level")); }, {"Menu", "Popup"}, {{"Menu"}, {}}},
        {"the set's base window closed, its close opening another base window", {"Level", "Hud"}, "Level",
         [](CWindowManager& windows) { windows.OpenWindow("Menu", false); },
         [](CWindowManager& windows) { windows.CloseWindow(std::string_view("Level")); }, {"Menu"}, {{}}},
        {"a popup put up in the set being dropped", {"Level", "Loading"}, "Loading",
         [](CWindowManager& windows) { windows.OpenWindow("Popup", false); }, [](CWindowManager& windows) { windows.ClearWindowSet(); },
         {"Popup"}, {{}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs an untouched manager, so the fixture is rebuilt by hand. This replaces
        // m_windows and destroys earlier windows, so pointers are fetched again inside the loop.
        TearDown();
        SetUp();
        std::vector<CWindow*> all = {Make<TestBaseWindow>("Level"), Make<TestOverlayWindow>("Hud"), Make<TestModalWindow>("Loading"),
                                     Make<TestBaseWindow>("Menu"), Make<TestModalWindow>("Popup")};
        for (const std::string& name : c.open)
            m_windows->OpenWindow(name, false);
        CWindowManager& windows = *m_windows;
        // Both captured references live for the whole iteration, and the window uses the hook up
        // at its first close, so the closes further down do not set it off again.
        const auto hook = [&windows, &c] { c.hook(windows); };
        // The typed lookup gives null when the window is of another type, so the two branches pick
        // the recording class that holds the hook member.
        if (auto* modal = m_windows->GetWindow<TestModalWindow>(c.hooked))
            modal->m_onClose = hook;
        else if (auto* base = m_windows->GetWindow<TestBaseWindow>(c.hooked))
            base->m_onClose = hook;
        c.act(windows);

        std::vector<std::string> current;
        for (const Ref<CWindow>& window : m_windows->CurrentSet())
            current.push_back(window ? window->WindowName() : "(gone)");
        EXPECT_EQ(current, c.current);
        // Active and open have to agree for all five windows: an active one outside the set would
        // stay on screen, an inactive one inside it would be open but unseen.
        for (const CWindow* window : all)
            EXPECT_EQ(window->entity()->activeSelf(), m_windows->IsWindowOpen(window)) << window->WindowName() << " drawn outside the current set";
        // The top window takes the input; under a modal one nothing does.
        if (m_windows->CurrentWindow() == nullptr)
        {
            ADD_FAILURE() << "no window is open";
            // The checks below use the top window without a null test, and moving on keeps the
            // remaining cases running, which a fatal assertion would not.
            continue;
        }
        EXPECT_EQ(m_windows->CurrentWindow()->WindowName(), c.current.back());
        EXPECT_TRUE(m_windows->CurrentWindow()->AcceptingInput());
        if (c.current.size() > 1 && m_windows->CurrentWindow()->WindowType() == eWindowType::kModal)
        {
            EXPECT_FALSE(m_windows->GetWindow(c.current.front())->AcceptingInput());
        }
        // And the top window closes with one close; each close brings back what was under it, no
        // window closed before comes back, and none opens twice, until nothing is left.
        std::vector<std::vector<std::string>> afterCloses;
        // The limit of 6 is above the five windows made, so a window that fails to close ends in a
        // mismatch and not in an endless loop.
        for (int32_t step = 0; step < 6 && m_windows->CurrentWindow() != nullptr; ++step)
        {
            const std::string top = m_windows->CurrentWindow()->WindowName();
            m_windows->CloseWindow(m_windows->CurrentWindow());
            EXPECT_FALSE(m_windows->GetWindow(top)->entity()->activeSelf()) << top;
            std::vector<std::string> now;
            for (const Ref<CWindow>& window : m_windows->CurrentSet())
                now.push_back(window ? window->WindowName() : "(gone)");
            for (const CWindow* window : all)
                EXPECT_EQ(window->entity()->activeSelf(), m_windows->IsWindowOpen(window)) << window->WindowName() << " after closing " << top;
            afterCloses.push_back(now);
        }
        // For Menu under Popup the record is {"Menu"} and then an empty set: two closes, two
        // entries. A window coming back or opening twice would show up as an extra or different
        // entry.
        EXPECT_EQ(afterCloses, c.afterCloses);
    }
}

TEST_F(WindowManagerTest, AWindowMessageCommandsTheManager)
{
    Make<TestBaseWindow>("W");
    Make<TestOverlayWindow>("A");
    // The component sits on an ordinary entity and reacts to an OnClick message, which the test
    // sends itself in place of a real click.
    auto* button = Make<CWindowMessage>("Button");
    button->m_type = eWindowMessageType::kOpenWindow;
    button->m_parameter = "W";
    button->entity()->SendMessage("OnClick");
    button->m_parameter = "A";
    button->entity()->SendMessage("OnClick");
    EXPECT_EQ(m_windows->NumWindowsOpen(), 2);
    button->m_type = eWindowMessageType::kMessageOpenWindows;
    button->m_parameter = "Ping";
    g_log.clear();
    button->entity()->SendMessage("OnClick");
    // The parameter now serves as the message to send, and the open windows receive it bottom
    // first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"W.Ping", "A.Ping"}));
    // The parameter still reads "Ping", which names no window: this type works on the top window
    // and needs no name.
    button->m_type = eWindowMessageType::kCloseLastWindow;
    button->entity()->SendMessage("OnClick");
    EXPECT_EQ(m_windows->NumWindowsOpen(), 1);
}

TEST_F(WindowManagerTest, WarmFramesAllocateNothing)
{
    Make<TestBaseWindow>("W");
    Make<TestOverlayWindow>("A");
    m_windows->OpenWindow("W", false);
    m_windows->OpenWindow("A", false);
    // Twenty frames let buffers reach their working size and also outlast the 15-frame key guard
    // set by the openings, so the measured frames are idle ones.
    for (int32_t i = 0; i < 20; ++i)
        Frame();
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace

namespace {

// An overlay opened and closed over and over (each subtitle line opens and closes its window) walks
// copies of the window set that the manager keeps: once warm, an open and a close allocate nothing
// and the depths are set as before.
TEST_F(WindowManagerTest, AnOverlayOpenedAndClosedOnAWarmManagerAllocatesNothing)
{
    auto* base = Make<TestBaseWindow>("W");
    auto* overlay = Make<TestOverlayWindow>("A");
    m_windows->OpenWindow("W", false);
    // Three full rounds grow the manager's reusable buffers before anything is counted.
    for (int32_t i = 0; i < 3; ++i)
    {
        m_windows->OpenWindow("A", false);
        Frame();
        m_windows->CloseWindow(overlay);
        Frame();
    }
    // The test windows' own record of their hooks has its room made first.
    g_log.clear();
    // Five rounds add two entries each, 10 in all, far below 64, so the vector does not grow. The
    // texts, "A.OnOpen" and "A._Close", have 8 characters and fit the in-place buffer of the
    // common std::string implementations.
    g_log.reserve(64);
    int64_t allocations = 0;
    for (int32_t i = 0; i < 5; ++i)
    {
        // A new counter per round covers opening, closing and a frame after each; the sum is
        // checked once, after the loop.
        BrimorTest::AllocationCounter counter;
        m_windows->OpenWindow("A", false);
        Frame();
        EXPECT_EQ(m_windows->NumWindowsOpen(), 2);
        m_windows->CloseWindow(overlay);
        Frame();
        allocations += counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(m_windows->NumWindowsOpen(), 1);
    EXPECT_TRUE(m_windows->IsWindowOpen(base));
}

}  // namespace
