/*
 * Drives the modal popup through CUIManager and CWindowManager and checks what stands open, what
 * shows and which callbacks ran. The fixture steps an engine by hand, so anything the popup puts
 * off by a frame is seen only after a Step. Button callbacks append to m_ran, and the tests
 * compare that list to learn both which ran and in what order. Two tests of CUIManager build their
 * own engine without the fixture, to cover the times when no popup or no root exists. Singletons,
 * camera state, screen size and scripted input are shared by the whole process, so the tests reset
 * or restore them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/SingletonManager.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/PrivacyPolicyTermsUI.h"
#include "save/ConfirmPostUI.h"
#include "save/OmbrelPrefs.h"
#include "support/AllocationCounter.h"
#include "support/ResetGameStatics.h"
#include "support/TestPopup.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/UICheckBox.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"

using namespace QuorvEngine;

namespace {

constexpr float c_dt = 1.0f / 30.0f;

// A loading window whose close sets something off once, as the real one re-enters the game's mode.
class ReenteringLoadingWindow : public CModalWindow
{
    QUORV_TYPE(ReenteringLoadingWindow, CModalWindow)

public:
    // Runs inside whatever closes the window, ClearWindowStack included, so the callback may
    // change the stack while the caller is still working through it.
    void _Close() override
    {
        // The base close finishes first, so the callback's changes to the stack come after this
        // window's own closing.
        CModalWindow::_Close();
        // The callback is taken out of the member before it runs: it may clear the stack again and
        // bring control back here, and the nested call must then find nothing to run. The explicit
        // null is needed because a moved-from std::function is not guaranteed to be empty.
        std::function<void()> then = std::move(m_then);
        m_then = nullptr;
        if (then)
            then();
    }
    std::function<void()> m_then;
};

QUORV_REGISTER_TYPE(ReenteringLoadingWindow, "Test.ReenteringLoadingWindow", CModalWindow) {}

class ModalPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Statics are cleared before the engine is built as well as after it is gone, so a test
        // does not depend on what ran earlier in the process.
        BrimorTest::ResetGameStatics();
        UICamera::ResetState();
        m_engine = std::make_unique<Engine>();
        // Passing true brings no UI root of its own: after the same call in an empty scene the
        // manager's m_root is null. The fixture's tests therefore work on the popup and the window
        // stack without a root.
        CUIManager::Create(true);
        m_popup = BrimorTest::MakePopup(m_engine->entryScene());
        // One frame passes before the test body, so tests begin with a popup that has already been
        // stepped.
        m_engine->Step(c_dt);
    }

    void TearDown() override
    {
        // The engine goes before the singletons, so the scene is torn down while the managers
        // still exist. From here on m_popup dangles.
        m_engine.reset();
        SingletonManager::Shutdown();
        UICamera::ResetState();
        BrimorTest::ResetGameStatics();
    }

    // Dereferences without a check, so it is valid only between SetUp and TearDown.
    CUIManager& Ui() { return *CUIManager::Instance(); }
    // Asks the window manager's books by name. Whether the popup's entity is active is a separate
    // question, which one test below checks on its own.
    bool Open() const { return CWindowManager::Singleton()->IsWindowOpen(ModalPopup::c_windowName); }
    bool Shown(size_t button) const { return m_popup->m_buttons[button]->entity()->activeSelf(); }
    bool BackShown() const { return m_popup->m_backButton->entity()->activeSelf(); }
    // A smaller z is nearer the camera: windows lying under the popup are expected to have a
    // greater value than it has.
    static float Z(const CWindow* window) { return window->transform()->localPosition().z; }
    // One press of the back key once its guard after the openings has passed, and the frames after it.
    void PressBackAfterTheGuard()
    {
        // The press lands two frames past the guard and the loop runs four past it, leaving room
        // for the release and a frame after. If the count were 10 and the guard 5, the press would
        // fall on frame 17, the release on 18, and nine steps would reach 19.
        const int32_t press = static_cast<int32_t>(Time::frameCount()) + CWindowManager::c_backKeyGuardFrames + 2;
        // Releasing on the next frame makes this one press and not a held key. The script lives in
        // Input's shared state, so the tests that call this end with Input::Reset.
        Input::script().At(press).KeyPress(KeyCode::Escape).At(press + 1).KeyRelease(KeyCode::Escape);
        for (int i = 0; i < CWindowManager::c_backKeyGuardFrames + 4; ++i)
            m_engine->Step(c_dt);
    }
    template <class T>
    T* Make(const char* name)
    {
        // The entity's name doubles as the window's name: what is passed here is what the tests
        // later give to OpenWindow.
        return Entity::Create(name, m_engine->entryScene())->AddComponent<T>();
    }

    std::unique_ptr<Engine> m_engine;
    // Borrowed: the popup's entity belongs to the engine's scene, so the pointer is good only as
    // long as m_engine is.
    ModalPopup* m_popup = nullptr;
    std::vector<std::string> m_ran;
};

// Pins the state the other tests start from. With the panels off and no content reported, a
// positive answer later on can only come from that test's own request.
TEST_F(ModalPopupTest, TheCreatedPopupIsTheRootsPopupAndStartsClosedWithEveryPanelOff)
{
    EXPECT_EQ(Ui().m_popup.get(), m_popup);
    EXPECT_FALSE(Open());
    for (const Ref<Entity>& panel : m_popup->m_popups)
        EXPECT_FALSE(panel->activeSelf()) << panel->name();
    EXPECT_FALSE(Ui().IsModalActive());
    EXPECT_FALSE(Ui().shownPopup().has_value());
    EXPECT_FALSE(m_popup->DarkenBackground());
    EXPECT_FALSE(m_popup->ColliderEnabled());
}

TEST_F(ModalPopupTest, TheBackKeyFollowsTheForm)
{
    struct Case
    {
        const char* name;
        std::string button1, button2;
        bool callback1, callback2;
        bool backCloses;
        std::vector<std::string> ran;
        // The mode follows the button texts, not the callbacks: the first row sets both callbacks
        // but leaves both texts empty, and still gets kNoButtons.
        ModalPopup::PopupMode mode;
    };
    // With one button, Back counts as pressing it, so its callback runs. With two, Back leaves
    // only when one of the callbacks is missing, and then runs neither: the last row closes
    // without recording "2". Two callbacks mean a real choice that Back may not skip, and no
    // buttons means there is nothing to answer.
    const std::vector<Case> cases = {
        {"no buttons", "", "", true, true, false, {}, ModalPopup::PopupMode::kNoButtons},
        {"one button", "Okay", "", true, false, true, {"1 after close"}, ModalPopup::PopupMode::k1Button},
        {"two buttons, callback on 1 only", "Yes", "No", true, false, true, {}, ModalPopup::PopupMode::k2Buttons},
        {"two buttons, both callbacks", "Yes", "No", true, true, false, {}, ModalPopup::PopupMode::k2Buttons},
        {"two buttons, callback on 2 only", "Yes", "No", false, true, true, {}, ModalPopup::PopupMode::k2Buttons},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_ran.clear();
        // Open() is read when the callback runs, not when it is made, so the recorded text tells
        // whether the popup had already closed by then.
        auto one = [this] { m_ran.push_back(Open() ? "1 while open" : "1 after close"); };
        auto two = [this] { m_ran.push_back("2"); };
        // An empty Callback stands for a button without one. The last three arguments are whether
        // the back button shows, the exit callback, and whether that callback also runs when a
        // button closes the popup.
        Ui().EnablePopup("Title", "Message", c.button1, c.button2, c.callback1 ? one : CUIManager::Callback(),
                         c.callback2 ? two : CUIManager::Callback(), eGameInput::kMenuSelect, eGameInput::kMenuBack, false, {},
                         false);
        ASSERT_TRUE(Open());
        EXPECT_EQ(m_popup->Mode(), c.mode);
        EXPECT_FALSE(Shown(0)) << "the buttons wait a frame";
        m_engine->Step(c_dt);
        // After the frame's wait a button shows only if it was given a text. A callback alone does
        // not bring it up.
        EXPECT_EQ(Shown(0), !c.button1.empty());
        EXPECT_EQ(Shown(1), !c.button2.empty());
        EXPECT_FALSE(BackShown());
        // Called directly, so the window manager's guard frames play no part. It also works with
        // the back button hidden, as the check above has just shown it to be.
        m_popup->Back();
        EXPECT_EQ(Open(), !c.backCloses);
        EXPECT_EQ(m_ran, c.ran);
        // Reached by the rows that Back cannot close. Their expected list is empty, so m_ran still
        // being empty after DisablePopup shows that closing from outside ran nothing.
        if (Open())
        {
            Ui().DisablePopup();
            EXPECT_FALSE(Open()) << "DisablePopup always closes";
            EXPECT_TRUE(m_ran.empty()) << "closing from outside runs no button";
        }
    }
    // Without buttons the background cannot close it either, and it has no inputs.
    Ui().EnablePopup("T", "M", "", "", {}, {}, eGameInput::kMenuSelect, eGameInput::kMenuBack, true, {}, false);
    EXPECT_FALSE(m_popup->m_closeOnBGClicked);
    // The request did pass kMenuSelect and did ask for the back button; a form without buttons
    // overrides both, since neither would have anything to act on.
    EXPECT_EQ(m_popup->m_buttons[0]->m_button, eGameInput::kNone);
    EXPECT_FALSE(m_popup->m_useBackButton);
}

TEST_F(ModalPopupTest, TheBackButtonShowsWhenAskedAndLeavesThroughTheExitCallback)
{
    Ui().EnablePopup("T", "M", "Yes", "No", [this] { m_ran.push_back("1"); }, [this] { m_ran.push_back("2"); },
                     eGameInput::kMenuSelect, eGameInput::kMenuBack, true, [this] { m_ran.push_back("exit"); }, false);
    // The back button waits a frame just as the other buttons do.
    m_engine->Step(c_dt);
    ASSERT_TRUE(BackShown());
    // Both buttons have callbacks, which in the table above kept Back from closing. Asking for the
    // back button changes that: Back then leaves by the exit callback and runs neither "1" nor
    // "2".
    m_popup->Back();
    EXPECT_FALSE(Open());
    EXPECT_EQ(m_ran, (std::vector<std::string>{"exit"}));
    EXPECT_FALSE(m_popup->m_callback1) << "every callback is dropped once one ran";
}

TEST_F(ModalPopupTest, AnAddedCloseCallbackRunsOncePerLeaveAndTwiceWithTheExitCallbackOnClose)
{
    for (const bool exitOnClose : {false, true})
        for (const int leave : {1, 2, 3})
        {
            SCOPED_TRACE(std::to_string(leave) + (exitOnClose ? " exit on close" : ""));
            // The callback keeps a reference to this counter, which lives for a single pass, so
            // the popup has to be closed, and the callback spent, before the pass ends.
            int closes = 0;
            Ui().EnablePopup("T", "M", "Yes", "No", {}, {}, eGameInput::kMenuSelect, eGameInput::kMenuBack, true, {}, exitOnClose);
            // The request itself passes no callbacks, so the count comes from the added one alone.
            m_popup->AddOnCloseCallback([&closes] { ++closes; });
            if (leave == 1)
                m_popup->Button1Clicked();
            else if (leave == 2)
                m_popup->Button2Clicked();
            else
                m_popup->BackButtonClicked();
            EXPECT_FALSE(Open());
            // With the exit callback run on close, pressing button 1 counts once during the close
            // and once for the button, giving 2. Leaving by the back button is itself the exit, so
            // it is not counted again and gives 1. Without the flag, all three ways give 1.
            EXPECT_EQ(closes, exitOnClose && leave != 3 ? 2 : 1);
        }
}

TEST_F(ModalPopupTest, WithTheExitCallbackOnCloseTheExitRunsDuringTheCloseBeforeTheButton)
{
    Ui().EnablePopup("T", "M", "Yes", "", [this] { m_ran.push_back(Open() ? "1 open" : "1"); }, {}, eGameInput::kMenuSelect,
                     eGameInput::kMenuBack, false, [this] { m_ran.push_back("exit"); }, true);
    m_popup->Button1Clicked();
    // Two things are fixed here: the exit comes first, and the entry reads "1" and not "1 open",
    // so the popup has closed by the time the button's callback runs.
    EXPECT_EQ(m_ran, (std::vector<std::string>{"exit", "1"}));
}

TEST_F(ModalPopupTest, WaitingAndLoadingForms)
{
    // False asks for the plain waiting panel and true for the spinner; only the spinner makes
    // IsWaitingActive answer yes.
    Ui().EnableWaitingUI(false);
    EXPECT_TRUE(Open());
    EXPECT_FALSE(Ui().IsModalActive()) << "the plain waiting panel alone does not count";
    EXPECT_FALSE(Ui().IsWaitingActive());
    Ui().DisableWaitingUI();
    EXPECT_FALSE(Open());

    Ui().EnableLoadingUI();
    EXPECT_TRUE(Ui().IsLoadingActive());
    EXPECT_TRUE(Ui().IsModalActive());
    // A loading form has no buttons, so Back has nothing to answer and leaves it up.
    m_popup->Back();
    EXPECT_TRUE(Open()) << "the back key cannot leave a loading form";

    // A message over a spinner: the spinner goes, the message stays.
    Ui().EnableWaitingUI(true);
    EXPECT_TRUE(Ui().IsWaitingActive());
    // Switched on by hand to have two panels up at once, because asking for a message through the
    // manager would have replaced the spinner.
    m_popup->m_popups[ModalPopup::c_messagePanel]->SetActive(true);
    // Earlier this call closed the popup, since the waiting panel was all it showed. With a
    // message still up it takes away only the spinner.
    Ui().DisableWaitingUI();
    EXPECT_TRUE(Open());
    EXPECT_FALSE(Ui().IsWaitingActive());
    EXPECT_TRUE(Ui().IsPopupActive());

    // While only the popup itself may close, outside requests are refused.
    m_popup->m_onlySelfCanClose = true;
    Ui().DisablePopup();
    Ui().DisableWaitingUI();
    EXPECT_TRUE(Open());
    m_popup->m_onlySelfCanClose = false;
    Ui().DisablePopup();
    EXPECT_FALSE(Open());
}

TEST_F(ModalPopupTest, ASecondRequestReplacesTheFormInPlaceAndDropsTheEarlierCallbacks)
{
    Ui().EnablePopup("First", "One", "Okay", [this] { m_ran.push_back("first"); }, eGameInput::kMenuSelect);
    m_engine->Step(c_dt);
    ASSERT_TRUE(Shown(0));
    // Sent while the first popup is still open and unanswered. Its one button is already on
    // screen, so the new request has to hide it again and start the frame's wait afresh.
    Ui().EnablePopup("Second", "Two", "Yes", "No", [this] { m_ran.push_back("yes"); }, {}, eGameInput::kMenuSelect,
                     eGameInput::kMenuBack, false, {}, false);
    EXPECT_FALSE(Shown(0)) << "the buttons reappear a frame later";
    // A copy, so the checks below all look at a single reading of what the manager reports.
    const CUIManager::PopupContent shown = *Ui().shownPopup();
    EXPECT_EQ(shown.title, "Second");
    EXPECT_EQ(shown.message, "Two");
    EXPECT_EQ(shown.button2, "No");
    EXPECT_EQ(shown.input2, eGameInput::kMenuBack);
    m_engine->Step(c_dt);
    EXPECT_TRUE(Shown(1));
    m_popup->Button1Clicked();
    // Only "yes" is recorded: the first request's callback was dropped unrun when the second took
    // its place.
    EXPECT_EQ(m_ran, (std::vector<std::string>{"yes"}));
}

TEST_F(ModalPopupTest, ACallbackMayShowTheNextPopup)
{
    // The popup has closed by the time its callback runs, so the request made inside opens it anew
    // and is not undone by the first one's close.
    Ui().EnablePopup("First", "One", "Okay", [this] {
        Ui().EnablePopup("Next", "Two", "Okay", [this] { m_ran.push_back("next"); }, eGameInput::kMenuSelect);
    }, eGameInput::kMenuSelect);
    m_popup->Button1Clicked();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Ui().shownPopup()->title, "Next");
    // Records "next" only if the old callbacks were dropped before the first one ran. Dropping
    // them afterwards would also wipe the callback that the nested request had just set.
    m_popup->Button1Clicked();
    EXPECT_EQ(m_ran, (std::vector<std::string>{"next"}));
}

// A screen that opens while the popup asks the player something (the scene list coming up under the
// servers notice) goes in under it, as does one brought to the front: the popup stays the current
// window and the only one taking input, above the others, and the back key answers it, after which
// the screens below are as they were and the top one takes the input.
TEST_F(ModalPopupTest, AScreenOpenedWhileThePopupAsksGoesUnderItAndWaitsForTheAnswer)
{
    CWindowManager& windows = *CWindowManager::Singleton();
    CWindow* menu = Make<CWindow>("Menu");
    // A plain, a modal and an overlay window are used together, because the rule has to hold for
    // all three kinds.
    CModalWindow* list = Make<CModalWindow>("SceneList");
    COverlayWindow* ticker = Make<COverlayWindow>("Ticker");
    const auto names = [&windows] {
        std::vector<std::string> open;
        // The set runs from bottom to top, so the last name is the window in front. An entry whose
        // window has been destroyed is reported and not dereferenced.
        for (const Ref<CWindow>& w : windows.CurrentSet())
            open.push_back(w ? w->WindowName() : "(gone)");
        return open;
    };
    windows.OpenWindow("Menu", false);
    Ui().EnablePopup("Title", "The servers cannot be reached.", "Okay", [this] { m_ran.push_back(Open() ? "okay while open" : "okay"); },
                     eGameInput::kMenuSelect);
    windows.OpenWindow("SceneList", false);
    windows.OpenWindow("Ticker", false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Menu", "SceneList", "Ticker", "ModalPopup"}));
    EXPECT_EQ(windows.CurrentWindow(), m_popup);
    EXPECT_TRUE(m_popup->AcceptingInput());
    // The casts give the braced list a single element type, without which it could not be deduced
    // from three different pointer types.
    for (const CWindow* under : {menu, static_cast<CWindow*>(list), static_cast<CWindow*>(ticker)})
    {
        EXPECT_FALSE(under->AcceptingInput()) << under->WindowName();
        // Standing above is expressed twice, by a greater display depth and by a smaller z, and
        // the two have to agree for each window underneath.
        EXPECT_LT(under->DisplayDepth(), m_popup->DisplayDepth()) << under->WindowName();
        EXPECT_GT(Z(under), Z(m_popup)) << under->WindowName();
    }
    // Moves the list past the ticker but no further: the front, while the popup asks, is the place
    // just below it.
    windows.BringToFront(list);
    EXPECT_EQ(names(), (std::vector<std::string>{"Menu", "Ticker", "SceneList", "ModalPopup"}));
    EXPECT_EQ(windows.CurrentWindow(), m_popup);
    EXPECT_FALSE(list->AcceptingInput());

    // The popup has one button, so the back key presses it. The entry reads "okay" and not "okay
    // while open", as the close comes first.
    PressBackAfterTheGuard();
    EXPECT_EQ(m_ran, std::vector<std::string>{"okay"});
    EXPECT_FALSE(Open());
    EXPECT_EQ(names(), (std::vector<std::string>{"Menu", "Ticker", "SceneList"}));
    // The list takes over and not the ticker, because the order set by BringToFront while the
    // popup was up is kept after it closes.
    EXPECT_EQ(windows.CurrentWindow(), list);
    EXPECT_TRUE(list->AcceptingInput());
    EXPECT_TRUE(list->entity()->activeSelf());
    Input::Reset();
}

// The return to the menu clears the window stack, and the loading window's close re-enters the menu's
// mode in the middle of it: that clears the stack too and puts up the main menu with the servers notice
// over it. The notice stays the current window when the clear that was running ends and when the episode
// list opens after it; the back key's one answer closes and hides it, and the list takes the input.
TEST_F(ModalPopupTest, ANoticePutUpWhileTheStackIsClearedStaysOnTopAndOneAnswerClosesIt)
{
    CWindowManager& windows = *CWindowManager::Singleton();
    Make<CWindow>("Level");
    auto* loading = Make<ReenteringLoadingWindow>("Loading");
    CWindow* menu = Make<CWindow>("Menu");
    CModalWindow* list = Make<CModalWindow>("EpisodeList");
    windows.OpenWindow("Level", false);
    windows.OpenWindow("Loading", false);
    // Nothing runs yet. This fires from the loading window's close, inside the ClearWindowStack
    // call below, so the clear, the menu and the notice all happen before that outer call returns.
    loading->m_then = [this, &windows] {
        windows.ClearWindowStack();
        windows.OpenWindow("Menu", false);
        Ui().EnablePopup("Title", "The servers cannot be reached.", "Okay", [this] { m_ran.push_back("okay"); }, eGameInput::kMenuSelect);
    };
    windows.ClearWindowStack();
    // The callback has already opened this window, so this is a second request for it while the
    // notice is up. It must not lift the menu over the notice.
    windows.OpenWindow("Menu", false);
    windows.OpenWindow("EpisodeList", false);
    EXPECT_TRUE(Open());
    EXPECT_EQ(windows.CurrentWindow(), m_popup);
    EXPECT_FALSE(list->AcceptingInput());
    EXPECT_FALSE(menu->AcceptingInput());

    PressBackAfterTheGuard();
    // Exactly one entry: a single press answers the notice once, even though it was put up in the
    // middle of a clear.
    EXPECT_EQ(m_ran, std::vector<std::string>{"okay"});
    EXPECT_FALSE(Open());
    // Leaving the stack is not enough. The entity has to be switched off as well, or the notice
    // would go on showing over the list.
    EXPECT_FALSE(m_popup->entity()->activeSelf());
    EXPECT_FALSE(Ui().IsPopupActive());
    EXPECT_EQ(windows.CurrentWindow(), list);
    EXPECT_TRUE(list->AcceptingInput());
    EXPECT_TRUE(list->entity()->activeSelf());
    Input::Reset();
}

TEST_F(ModalPopupTest, AMinimumPanelDepthIsKeptEachFrame)
{
    m_popup->m_minPanelDepth = 5000;
    Ui().EnableLoadingUI();
    m_engine->Step(c_dt);
    // The value acts as a floor: the depth the popup would otherwise get is lower, so it is raised
    // to exactly 5000 and nothing is added on top.
    EXPECT_EQ(m_popup->m_panel->depth(), 5000);
}

TEST_F(ModalPopupTest, TheOpenPopupAllocatesNothingPerFrame)
{
    Ui().EnablePopup("T", "M", "Yes", "No", [] {}, [] {}, eGameInput::kMenuSelect, eGameInput::kMenuBack, true, {}, false);
    // Warm-up: the buttons appear a frame after the request, and such first-time work may
    // allocate. Counting starts once the popup has settled.
    for (int i = 0; i < 5; ++i)
        m_engine->Step(c_dt);
    BrimorTest::AllocationCounter counter;
    for (int i = 0; i < 5; ++i)
        m_engine->Step(c_dt);
    // Even one small allocation per frame would show here as 5.
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(ModalPopupTest, TheTermsFormAndTheConfirmPostPanel)
{
    OmbrelLanguage::Get("LOADS_THE_SHEETS");  // the first lookup loads the sheets, which would drop the entry
    OmbrelLanguage::AddEntry("global", PrivacyPolicyTermsUI::c_acceptKey, "Accept");
    Entity* termsNode = Entity::Create("Terms", m_engine->entryScene());
    termsNode->transform()->SetParent(m_popup->transform(), false);
    // Switched off before the component is added, so the form starts hidden and the active state
    // checked later comes from the request alone.
    termsNode->SetActive(false);
    auto* terms = termsNode->AddComponent<PrivacyPolicyTermsUI>();
    Entity* acceptNode = Entity::Create("Accept", m_engine->entryScene());
    acceptNode->transform()->SetParent(termsNode->transform(), false);
    auto* accept = acceptNode->AddComponent<ButtonTweener>();
    accept->m_label = Entity::Create("Label", m_engine->entryScene())->AddComponent<OmbrelUiLabel>();
    // Starts with a real input so that the kNone found below proves the form took it away.
    accept->m_button = eGameInput::kMenuSelect;
    terms->m_acceptButton = accept;
    m_popup->m_privacyPolicyTermsPopup = terms;

    // The loading panel is put up first to give the terms form something to hide.
    Ui().EnableLoadingUI();
    Ui().EnablePrivacyPolicyTermsUI();
    EXPECT_TRUE(termsNode->activeSelf());
    EXPECT_FALSE(Ui().IsLoadingActive()) << "every other panel goes";
    EXPECT_EQ(accept->m_button, eGameInput::kNone) << "only the pointer presses the terms buttons";
    EXPECT_EQ(accept->m_label->text(), "Accept");
    EXPECT_EQ(accept->m_label->textKey(), PrivacyPolicyTermsUI::c_acceptKey);
    EXPECT_FALSE(m_popup->m_closeOnBGClicked);

    Entity* postNode = Entity::Create("ConfirmPost", m_engine->entryScene());
    postNode->transform()->SetParent(m_popup->transform(), false);
    postNode->SetActive(false);
    auto* post = postNode->AddComponent<ConfirmPostUI>();
    Entity* social = Entity::Create("Social", m_engine->entryScene());
    Entity* other = Entity::Create("Other", m_engine->entryScene());
    post->m_facebookIcon = social;
    post->m_twitterIcon = other;
    m_popup->m_confirmPostPopup = post;
    std::string posted;
    // The false chooses the icon: m_facebookIcon goes off while m_twitterIcon stays on.
    Ui().EnableConfirmPostPopup(nullptr, false, [&posted](const std::string& text) { posted = text; }, [] {});
    EXPECT_TRUE(postNode->activeSelf());
    EXPECT_TRUE(termsNode->activeSelf()) << "the confirm-post panel shows over the current form";
    EXPECT_FALSE(social->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    // Calls the stored callback directly, without the panel's own input, to show that the caller's
    // function receives the text unchanged.
    post->m_postCallback("Look at the harbour");
    EXPECT_EQ(posted, "Look at the harbour");
    Ui().EnableConfirmPostUploadingUI();  // no waiting animation: nothing to show
    Ui().DisableConfirmPostUploadingUI();
}

TEST(CUIManagerTest, PopupCallsBeforeThePopupExistsDoNothing)
{
    BrimorTest::ResetGameStatics();
    {
        // The inner block destroys the engine before SingletonManager::Shutdown, the same order
        // the fixture's TearDown keeps.
        Engine engine;
        CUIManager::Create(true);
        CUIManager& ui = *CUIManager::Instance();
        bool ran = false;
        // The request is dropped, not kept for later: after a step the callback still has not run
        // and no content is reported.
        ui.EnablePopup("T", "M", "Okay", [&ran] { ran = true; }, eGameInput::kMenuSelect);
        ui.EnableLocalizedPopup("A", "B", "C", "D", {}, {}, eGameInput::kMenuSelect, eGameInput::kMenuBack, false, {}, false);
        ui.EnableLoadingUI();
        ui.EnableWaitingUI(true);
        ui.EnablePrivacyPolicyTermsUI();
        ui.EnableConfirmPostPopup(nullptr, true, {}, {});
        ui.EnableConfirmPostUploadingUI();
        ui.DisableConfirmPostUploadingUI();
        ui.DisableWaitingUI();
        ui.DisablePopup();
        engine.Step(c_dt);
        EXPECT_FALSE(ui.IsModalActive());
        EXPECT_FALSE(ui.shownPopup().has_value());
        EXPECT_FALSE(ran);
        EXPECT_EQ(ui.m_root.get(), nullptr);
        // Without a root there is no height to scale from, so the width is 0.
        EXPECT_EQ(ui.ActiveWidth(), 0);
        EXPECT_EQ(CUIManager::CameraComponent(), nullptr);
        ui.ToggleUI();
    }
    SingletonManager::Shutdown();
    BrimorTest::ResetGameStatics();
}

TEST(CUIManagerTest, TheRootInTheLoadedScenesGivesTheUICameraAndTheFullScreenScale)
{
    BrimorTest::ResetGameStatics();
    UICamera::ResetState();
    // The screen size is static, so it is saved here and put back at the end. The checks in
    // between are EXPECTs, which let the test run on to the restoring lines even when one fails.
    const int32_t width = Screen::width;
    const int32_t height = Screen::height;
    Screen::width = 1920;
    Screen::height = 1080;
    {
        Engine engine;
        Entity* root = Entity::Create("UIRoot", engine.entryScene());
        root->AddComponent<UIRoot>()->manualHeight = 768;
        Entity* cameraNode = Entity::Create("Camera", engine.entryScene());
        cameraNode->transform()->SetParent(root->transform(), false);
        Camera* camera = cameraNode->AddComponent<Camera>();
        UICamera* uiCamera = cameraNode->AddComponent<UICamera>();
        Entity* highlighted = Entity::Create("Button", engine.entryScene());
        Entity* highlight = Entity::Create("Highlight", engine.entryScene());
        highlight->transform()->SetParent(highlighted->transform(), false);

        // The root and its camera have to be in the scene already, because this is where the
        // manager looks for them.
        CUIManager::Create(true);
        CUIManager& ui = *CUIManager::Instance();
        EXPECT_EQ(ui.m_root.get(), root);
        EXPECT_EQ(CUIManager::s_uiCamera.get(), uiCamera);
        EXPECT_EQ(CUIManager::CameraComponent(), camera);
        EXPECT_EQ(ui.ActiveHeight(), 768);
        // The width follows the screen's shape at the root's height: 768 * 1920 / 1080 = 1365.33,
        // cut down to 1365.
        EXPECT_EQ(ui.ActiveWidth(), 1365);
        EXPECT_FLOAT_EQ(ui.FullScreenScale().y, 768.0f);
        EXPECT_EQ(CUIManager::NativeResolution().x, 1.0f);

        ui.ToggleUI();
        EXPECT_FALSE(root->activeSelf());
        ui.ToggleUI();
        EXPECT_TRUE(root->activeSelf());

        CUIManager::ShowHighlight(highlighted, false);
        EXPECT_FALSE(highlight->activeSelf());
        CUIManager::ShowHighlight(highlighted, true);
        EXPECT_TRUE(highlight->activeSelf());
        // A null entity has to be accepted; returning without a crash is the whole check.
        CUIManager::ShowHighlight(nullptr, true);
    }
    Screen::width = width;
    Screen::height = height;
    SingletonManager::Shutdown();
    UICamera::ResetState();
    BrimorTest::ResetGameStatics();
}

}  // namespace

namespace {

// The terms form as the sample lays it out: two tick boxes, the two links and accept.
TEST_F(ModalPopupTest, TheTermsFormClosesOnlyWithBothBoxesTickedAndItsLinksRecordTheAnswer)
{
    OmbrelLanguage::Get("LOADS_THE_SHEETS");  // the first lookup loads the sheets, which would drop the entries
    OmbrelLanguage::AddEntry("global", PrivacyPolicyTermsUI::c_acceptKey, "Accept");
    OmbrelLanguage::AddEntry("global", PrivacyPolicyTermsUI::c_confirmKey, "Confirm");
    Entity* termsNode = Entity::Create("Terms", m_engine->entryScene());
    termsNode->transform()->SetParent(m_popup->transform(), false);
    termsNode->SetActive(false);
    auto* terms = termsNode->AddComponent<PrivacyPolicyTermsUI>();
    // Hangs each part under the terms node, so switching that node off takes the boxes, the label
    // and the button with it.
    auto child = [&](const char* name) {
        Entity* node = Entity::Create(name, m_engine->entryScene());
        node->transform()->SetParent(termsNode->transform(), false);
        return node;
    };
    auto* accept = child("Accept")->AddComponent<ButtonTweener>();
    accept->m_label = child("Label")->AddComponent<OmbrelUiLabel>();
    terms->m_acceptButton = accept;
    terms->m_privacyPolicyCheckBox = child("PrivacyBox")->AddComponent<UICheckBox>();
    terms->m_termsOfServiceCheckBox = child("TermsBox")->AddComponent<UICheckBox>();
    m_popup->m_privacyPolicyTermsPopup = terms;
    Ui().EnablePrivacyPolicyTermsUI();
    m_engine->Step(c_dt);
    ASSERT_TRUE(Open());

    // Each click flips a box. Only the privacy box is ticked now, so the label keeps its first
    // text; it turns to "Confirm" once both are.
    terms->m_privacyPolicyCheckBox->OnClick();
    EXPECT_EQ(accept->m_label->text(), "Accept");
    terms->ClosePressed();
    EXPECT_TRUE(Open()) << "one box ticked: accept does nothing";
    // Zero is the fallback passed in, so reading it back means the refused press recorded nothing.
    EXPECT_EQ(OmbrelPrefs::ReadNumber(MainMenuWindow::c_metricsPopupShownPrefString, 0.0f), 0.0f);

    terms->m_termsOfServiceCheckBox->OnClick();
    EXPECT_EQ(accept->m_label->text(), "Confirm");
    terms->m_termsOfServiceCheckBox->OnClick();
    EXPECT_EQ(accept->m_label->text(), "Accept") << "and back when a box is unticked";

    // A link answers in memory and opens its page.
    terms->TermsOfServiceLinkPressed();
    // The answer is recorded by following a link alone, while the terms box is unticked and the
    // form still open.
    EXPECT_EQ(OmbrelPrefs::ReadNumber(MainMenuWindow::c_metricsPopupShownPrefString, 0.0f), 1.0f);
    // Has to stop the test on failure, since back() on an empty list is undefined.
    ASSERT_FALSE(Application::openedURLs().empty());
    EXPECT_EQ(Application::openedURLs().back(), PrivacyPolicyTermsUI::s_termsOfServiceURL);
    terms->PrivacyPolicyLinkPressed();
    EXPECT_EQ(Application::openedURLs().back(), PrivacyPolicyTermsUI::s_privacyPolicyURL);

    // The privacy box has stayed ticked since the first click, so this one click completes the
    // pair and lets ClosePressed through.
    terms->m_termsOfServiceCheckBox->OnClick();
    EXPECT_EQ(accept->m_label->text(), "Confirm");
    terms->ClosePressed();
    m_engine->Step(c_dt);
    EXPECT_FALSE(Open());
    EXPECT_EQ(OmbrelPrefs::ReadNumber(MainMenuWindow::c_metricsPopupShownPrefString, 0.0f), 1.0f);

    // Hidden, the form no longer hears its boxes.
    termsNode->SetActive(false);
    // This unticks a box, which on a visible form would turn the label back to "Accept". The label
    // staying at "Confirm" shows that the hidden form did not react.
    terms->m_privacyPolicyCheckBox->OnClick();
    EXPECT_EQ(accept->m_label->text(), "Confirm");
}

}  // namespace
