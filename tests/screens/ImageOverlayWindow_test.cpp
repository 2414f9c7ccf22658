/*
 * Drives two full-screen overlay windows through a real window manager: one that fades cards such
 * as logos and end cards in and out, and one that lays view masks over the picture. The card tests
 * call the Enable methods directly, step frames and then call TweenFinished by hand to see whether
 * the window closes. The mask tests mostly go through the hub, which must have view cookies
 * enabled before a mask is chosen. Both windows are filled while inactive and then switched on and
 * off once, so they are set up but closed when a test starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIRawImage.h"
#include "game/master/GameMaster.h"
#include "screens/ImageOverlayWindow.h"
#include "screens/OverlayCookie.h"
#include "tests/support/OverlayCards.h"
#include "tests/timeline/TimelineFixture.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using Cookie = OverlayCookie::eCookieChoices;

namespace {

// The card window with its seven cards, and the mask window with a binocular mask, an animated
// switch variant of two tweens and an episode-four mask, under a window manager in a booted game.
class OverlayWindowsTest : public TimelineFixture
{
protected:
    // At this step a 0.5 s fade takes 15 frames, so the Frames(20) calls below (about 0.67 s)
    // outlast it.
    static constexpr float c_frame = 1.0f / 30.0f;

    void SetUp() override
    {
        TimelineFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so it has to be
        // looked for here before the engine is used.
        if (HasFatalFailure())
            return;
        m_ui = Entity::Create("UI", m_engine->entryScene());
        m_windows = m_ui->AddComponent<CWindowManager>();
        m_cards = Window<ImageOverlayWindow>();
        BrimorTest::GiveCards(m_cards);
        // The cards must be in place before this first activation. Switching off again leaves the
        // window closed, which the first test relies on.
        m_cards->entity()->SetActive(true);
        m_cards->entity()->SetActive(false);
    }
    void TearDown() override
    {
        // The screen size is static and would carry over into later tests after the format test
        // has changed it.
        Screen::width = 1920;
        Screen::height = 1080;
        TimelineFixture::TearDown();
    }

    // Names the entity after the type's c_windowName, the name Open() asks the manager for, so T
    // has to supply that constant. The node is off before the component is added, which lets the
    // caller fill the window first.
    template <class T>
    T* Window()
    {
        Entity* node = Entity::Create(std::string(T::c_windowName), m_engine->entryScene());
        node->transform()->SetParent(m_ui->transform(), false);
        node->SetActive(false);
        return node->AddComponent<T>();
    }
    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    // The mask window as its layout has it; created (and fitted) when first activated.
    OverlayCookie* MaskWindow(int32_t numChoices)
    {
        OverlayCookie* window = Window<OverlayCookie>();
        Entity* root = window->entity();
        Entity* binoculars = Child(root, "Binoculars");
        binoculars->AddComponent<UIRawImage>()->SetHeight(900);
        Entity* zoom = Child(root, "BinocularSwitch");
        zoom->AddComponent<UIRawImage>()->SetHeight(900);
        auto* playable = zoom->AddComponent<PlayableOverlay>();
        for (int32_t i = 0; i < 2; ++i)
        {
            auto* tween = Child(zoom, "Tween" + std::to_string(i))->AddComponent<TweenAlpha>();
            // The two tweens last 0.2 s and 0.4 s, so they would not end together.
            tween->SetDuration(0.2f + 0.2f * static_cast<float>(i));
            playable->m_controlledTweens.emplace_back(tween);
        }
        // The position in this list is the mask's choice: an empty reference for none, then the
        // binoculars at 1 and the switch at 2. The tests index the list with these numbers.
        window->cookies = {Ref<Entity>(), Ref<Entity>(binoculars), Ref<Entity>(zoom)};
        // A minimum length for the list and not a limit: 5 pads the three entries to five, while 2
        // leaves them at three.
        window->numChoices = numChoices;
        root->SetActive(true);
        root->SetActive(false);
        return window;
    }
    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            m_engine->Step(c_frame);
    }
    bool Open(std::string_view name) const { return m_windows->IsWindowOpen(name); }
    BrimorUI* Hub() const { return m_master->m_brimorUI.get(); }

    Entity* m_ui = nullptr;
    CWindowManager* m_windows = nullptr;
    ImageOverlayWindow* m_cards = nullptr;
};

TEST_F(OverlayWindowsTest, ACardOpensTheWindowOnlyWhenItShowsAndTheLastFadeClosesIt)
{
    m_cards->EnableEndCard(false, 0.5f);
    EXPECT_FALSE(Open("ImageOverlayWindow")) << "a fade-out while closed does not open";

    m_cards->EnableGameLogo(true, 0.5f);
    m_cards->EnableEndCard(true, 0.5f);
    EXPECT_TRUE(Open("ImageOverlayWindow"));
    Frames(20);
    m_cards->EnableEndCard(false, 0.5f);
    Frames(20);
    // Asks the window to check whether a card is still up. The end card has faded out by now, but
    // the logo was never hidden, so the window has to stay.
    m_cards->TweenFinished();
    EXPECT_TRUE(Open("ImageOverlayWindow")) << "the logo still stands";
    m_cards->EnableGameLogo(false, 0.5f);
    // Called straight after the fade-out began, with no frame stepped: a card on its way out still
    // counts as showing.
    m_cards->TweenFinished();
    EXPECT_TRUE(Open("ImageOverlayWindow")) << "the logo is still fading";
    Frames(20);
    m_cards->TweenFinished();
    EXPECT_FALSE(Open("ImageOverlayWindow"));
}

TEST_F(OverlayWindowsTest, AShowingCardRestartsOnlyWhenItTurnsAndTheConsequencesCardLiftsTheWindow)
{
    m_cards->EnableGameLogo(true, 1.0f);
    Frames(15);
    const float halfway = m_cards->m_gameLogo->m_tween->tweenFactor();
    // Guards the comparison below, since with a factor of 0 a restarted fade would look the same
    // as one left running. After 15 frames of a 1 s fade it should be about half done.
    EXPECT_GT(halfway, 0.0f);
    m_cards->EnableGameLogo(true, 1.0f);
    EXPECT_EQ(m_cards->m_gameLogo->m_tween->tweenFactor(), halfway) << "already running that way: not restarted";
    EXPECT_EQ(m_cards->DisplayDepth(), (m_windows->NumWindowsOpen() - 1) * CWindowManager::c_depthPerWindow);

    // Read before the card is enabled, because the expected depth builds on what the manager would
    // hand out at that moment.
    const int32_t next = m_windows->NextDepth();
    m_cards->EnableConsequences(true, 0.5f);
    EXPECT_EQ(m_cards->DisplayDepth(), next + ImageOverlayWindow::c_consequencesDepthLift);
}

TEST_F(OverlayWindowsTest, IntroLogosStandAtTheirDefaultsUnlessToldAndTheTitleStaysEmptyWithoutAnEpisode)
{
    struct Case
    {
        // The four intro methods share one signature (show, duration, use position, x, y), so a
        // member pointer lets them run through the same steps.
        void (ImageOverlayWindow::*enable)(bool, float, bool, float, float);
        CTweenResetter* card;
        Vector2 expected;
    };
    for (const Case& c : {Case{&ImageOverlayWindow::EnableIntroHvrdLogo, m_cards->m_introHvrdLogo.get(), {-152, -244}},
                          Case{&ImageOverlayWindow::EnableIntroOmbrelLogo, m_cards->m_introOmbrelLogo.get(), {-242, -199}},
                          Case{&ImageOverlayWindow::EnableE3IntroOmbrelLogo, m_cards->m_introE3OmbrelLogo.get(), {-242, -199}},
                          Case{&ImageOverlayWindow::EnableIntroGameLogo, m_cards->m_introGameLogo.get(), {253, 202}}})
    {
        (m_cards->*c.enable)(true, 0.3f, false, 40.0f, 50.0f);
        // The position 40, 50 was passed with its flag off and must be ignored in favour of the
        // card's default.
        EXPECT_EQ(BrimorTest::PlaceOf(c.card), c.expected);
        (m_cards->*c.enable)(false, 0.3f, true, 7.0f, 8.0f);
        EXPECT_EQ(BrimorTest::PlaceOf(c.card), c.expected) << "hiding uses no position";
        (m_cards->*c.enable)(true, 0.3f, true, 7.0f, 8.0f);
        // The same 7, 8 was passed to the hide call above without effect, so it is showing the
        // card with the flag on that moves it.
        EXPECT_EQ(BrimorTest::PlaceOf(c.card), Vector2(7, 8));
    }
    EXPECT_EQ(m_cards->m_episodeTitle->text(), "");
}

TEST_F(OverlayWindowsTest, ANoneMaskClosesAndTheNextMaskReopensAlone)
{
    OverlayCookie* masks = MaskWindow(5);
    Hub()->EnableViewCookie();
    Hub()->SetCurrentViewCookie(Cookie::kBinoculars);
    Frames(1);
    EXPECT_TRUE(Open("OverlayCookie"));
    EXPECT_TRUE(masks->cookies[1]->activeSelf());

    Hub()->SetCurrentViewCookie(Cookie::kNone);
    // Checked without stepping a frame: choosing none closes the window at once.
    EXPECT_FALSE(Open("OverlayCookie"));
    Frames(1);
    Hub()->SetCurrentViewCookie(Cookie::kE4Binoculars);
    EXPECT_TRUE(Open("OverlayCookie"));
    // This choice has a padded, empty entry, so the window is open with neither built mask on. The
    // binoculars from before the close must not come back with it.
    EXPECT_FALSE(masks->cookies[1]->activeSelf()) << "only the new mask";
    EXPECT_FALSE(masks->cookies[2]->activeSelf());
}

TEST_F(OverlayWindowsTest, TheZoomSwitchPlaysOverTheBinocularMaskAndGoesWhenItsTweensEnd)
{
    OverlayCookie* masks = MaskWindow(5);
    Hub()->EnableViewCookie();
    Hub()->SetCurrentViewCookie(Cookie::kBinoculars);
    Frames(1);
    masks->ActivatePlayableCookie(Cookie::kBinocularSwitch);
    // A mask switch in the same frame keeps the playing variant.
    Hub()->SetCurrentViewCookie(Cookie::kBinoculars);
    EXPECT_TRUE(masks->cookies[1]->activeSelf());
    EXPECT_TRUE(masks->cookies[2]->activeSelf());

    auto* playable = masks->cookies[2]->GetComponent<PlayableOverlay>();
    // Stands in for the end of one tween. The variant counts these calls against its two
    // controlled tweens and hides itself at the second, leaving the mask beneath it on.
    playable->FinishTween();
    EXPECT_TRUE(masks->cookies[2]->activeSelf()) << "one of two tweens ended";
    playable->FinishTween();
    EXPECT_FALSE(masks->cookies[2]->activeSelf());
    EXPECT_TRUE(masks->cookies[1]->activeSelf());

    // A variant without the playable part is not played.
    masks->ActivatePlayableCookie(Cookie::kBinoculars);
    EXPECT_FALSE(masks->cookies[2]->activeSelf());
}

TEST_F(OverlayWindowsTest, AMaskBeyondTheListShowsNoneWithAWarning)
{
    OverlayCookie* masks = MaskWindow(2);
    EXPECT_EQ(masks->cookies.size(), 3u) << "the list is never cut";
    Hub()->EnableViewCookie();
    // Emptied so that the warning found below can only come from the mask choice that follows.
    m_output.Clear();
    Hub()->SetCurrentViewCookie(Cookie::kE3Binoculars);
    EXPECT_TRUE(m_output.HasWarning("OverlayCookie: no mask variant for kE3Binoculars; the list holds 3"));
    EXPECT_FALSE(masks->cookies[1]->activeSelf());

    OverlayCookie* padded = MaskWindow(5);
    EXPECT_EQ(padded->cookies.size(), 5u);
}

TEST_F(OverlayWindowsTest, TheMasksFitTheScreenFormat)
{
    struct Case
    {
        // An expected width of -1 means that the width is not checked for that format.
        int32_t width, height, expectedWidth, expectedHeight;
    };
    // The layout's height of 900 stays at 1920x1080, grows to 1080 on the squarer 1024x768, and
    // stays on the wide 2400x1080, where the width is set to 1800 instead.
    for (const Case& c : {Case{1920, 1080, -1, 900}, Case{1024, 768, -1, 1080}, Case{2400, 1080, 1800, 900}})
    {
        // The size has to be set before the window is made, since the masks are fitted on its
        // first activation. That is why each format gets a new window.
        Screen::width = c.width;
        Screen::height = c.height;
        OverlayCookie* masks = MaskWindow(5);
        for (size_t variant : {1u, 2u})
        {
            const auto* texture = masks->cookies[variant]->GetComponent<UIRawImage>();
            EXPECT_EQ(texture->height(), c.expectedHeight) << c.width << "x" << c.height;
            if (c.expectedWidth > 0)
            {
                EXPECT_EQ(texture->width(), c.expectedWidth) << c.width << "x" << c.height;
            }
        }
    }
}

}  // namespace
