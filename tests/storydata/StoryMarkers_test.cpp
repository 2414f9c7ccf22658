/*
 * Runs the markers that reach the user interface and the light show, and checks the windows,
 * managers and recorded calls they affect. Most tests call Started directly; TimeChanged is used
 * where crossing the start time or skipping through the story matters. Windows are added one by
 * one through AddWindow, which lets a test show what a marker does before its window exists.
 * Results are read from m_calls, from the captured output and from the state of the windows, so
 * several tests clear those records between steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/LightShowManager.h"
#include "engine/core/Entity.h"
#include "screens/BacktalkManager.h"
#include "screens/BurnerSMSWindow.h"
#include "screens/CustomizationWindow.h"
#include "screens/ImageOverlayWindow.h"
#include "screens/OverlayCookie.h"
#include "story/BacktalkGraphObject.h"
#include "story/BacktalkObject.h"
#include "storydata/BacktalkChoiceEvent.h"
#include "storydata/BacktalkTutorialEvent.h"
#include "storydata/BurnerSMSStartEvent.h"
#include "storydata/CustomizationChoiceEvent.h"
#include "storydata/CustomizationUIEvent.h"
#include "storydata/InterruptEvent.h"
#include "storydata/LightShowStateMarker.h"
#include "storydata/MonologueClip.h"
#include "storydata/OverlayInformationMarker.h"
#include "tests/storydata/SoundFixture.h"
#include "tests/support/OverlayCards.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

namespace {

using namespace BrimorData::TimelineEvents;
using Action = OverlayInformationMarker::eOverlayAction;
using Cookie = OverlayCookie::eCookieChoices;
using QuorvEngine::Entity;

// A UI scene with its window manager; windows are added to order.
class StoryMarkersTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        m_ui = Entity::Create("UI");
        m_windows = m_ui->AddComponent<CWindowManager>();
        // Adding the component is enough to make it the shared window manager that the static
        // accessor returns.
        ASSERT_EQ(CWindowManager::WindowManager(), m_windows);
    }

    // The window is placed below the entity that holds the window manager, and its node is named
    // after the window's reflected type.
    template <class Window>
    Window* AddWindow()
    {
        Entity* node = Entity::Create(Window::StaticType().name);
        node->transform()->SetParent(m_ui->transform(), false);
        return node->AddComponent<Window>();
    }

    // The caller owns the marker. In a statement such as Overlay(...)->Started() it is destroyed
    // at the semicolon, so what it set going has to continue without it.
    static std::unique_ptr<OverlayInformationMarker> Overlay(Action action, float duration = 0.5f)
    {
        auto marker = std::make_unique<OverlayInformationMarker>();
        marker->action = action;
        marker->actionDuration = duration;
        return marker;
    }

    // Sets the name and nothing else, which is enough for a burner message to find its cue. The
    // event gets a raw pointer, so the clip has to outlive its use.
    std::unique_ptr<PlotloomData::MonologueClip> Clip(const std::string& cue)
    {
        auto clip = std::make_unique<PlotloomData::MonologueClip>();
        clip->nodeName = cue;
        return clip;
    }

    // A silenced voice stays in the active list while it fades, so stopping voices are left out of
    // the count.
    size_t PlayingVoicesOf(const std::string& cue) const
    {
        size_t count = 0;
        for (const ZaltAudioVoice* voice : m_audio->activeVoices())
            if (voice->cueName() == cue && !voice->IsState(ZaltAudioVoice::ePlayStatus::kStopping))
                ++count;
        return count;
    }

    Entity* m_ui = nullptr;
    CWindowManager* m_windows = nullptr;
};

TEST_F(StoryMarkersTest, OverlayMarkersLogTheirActionAndFadeTheWindowsImages)
{
    // Without the overlay window only the line is written.
    auto logo = Overlay(Action::kLogoIn);
    logo->Started();
    EXPECT_EQ(m_output.Infos(), (std::vector<std::string>{"Overlay Information Marker reached: kLogoIn - 0.5"}));

    ImageOverlayWindow* window = AddWindow<ImageOverlayWindow>();
    BrimorTest::GiveCards(window);
    // Acts as the default place for the Ombrel logo. The intro logo is later expected at (5, 6),
    // while the intro game logo overrides its own place with (10, -4).
    window->m_defaultOmbrelLogoPos = QuorvEngine::Vector3(5, 6, 0);
    logo->Started();
    EXPECT_TRUE(BrimorTest::Showing(window->m_gameLogo.get()));
    EXPECT_EQ(BrimorTest::FadeTime(window->m_gameLogo.get()), 0.5f);
    Overlay(Action::kEndCardIn, 2.0f)->Started();
    EXPECT_TRUE(BrimorTest::Showing(window->m_endCard.get()));
    Overlay(Action::kEndCardOut)->Started();
    EXPECT_FALSE(BrimorTest::Showing(window->m_endCard.get()));

    auto placed = Overlay(Action::kIntroGameLogoIn);
    // Without this flag the marker's own X and Y are not used and the window's default position
    // applies.
    placed->dontUseDefaultPos = true;
    placed->actionXPos = 10.0f;
    placed->actionYPos = -4.0f;
    placed->Started();
    EXPECT_TRUE(BrimorTest::Showing(window->m_introGameLogo.get()));
    EXPECT_EQ(BrimorTest::PlaceOf(window->m_introGameLogo.get()), QuorvEngine::Vector2(10, -4));
    EXPECT_EQ(window->m_episodeTitle->text(), "") << "no current episode";
    Overlay(Action::kIntroOmbrelLogoIn)->Started();
    EXPECT_EQ(BrimorTest::PlaceOf(window->m_introOmbrelLogo.get()), QuorvEngine::Vector2(5, 6)) << "the default position";
    Overlay(Action::kIntroOmbrelLogoOut)->Started();
    EXPECT_FALSE(BrimorTest::Showing(window->m_introOmbrelLogo.get()));

    // Earlier markers have written to the output, so it is emptied to leave the kNone warning as
    // the sole entry.
    m_output.Clear();
    Overlay(Action::kNone)->Started();
    EXPECT_EQ(m_output.Warnings(),
              (std::vector<std::string>{"Overlay Information Marker with kNone will not do anything, please set the intended action."}));
}

TEST_F(StoryMarkersTest, TheBinocularOverlayOpensOnceAndIsSetEveryTime)
{
    AddWindow<ImageOverlayWindow>();
    OverlayCookie* cookies = AddWindow<OverlayCookie>();
    auto* zoomSwitch = Entity::Create("BinocularSwitch");
    zoomSwitch->transform()->SetParent(cookies->transform(), false);
    // It starts inactive, so finding it active later shows that the zoom switch marker turned it
    // on.
    zoomSwitch->SetActive(false);
    zoomSwitch->AddComponent<PlayableOverlay>();
    // The first two places hold empty references; the third holds the entity that the zoom switch
    // marker is expected to play.
    cookies->cookies = {QuorvEngine::Ref<Entity>(), QuorvEngine::Ref<Entity>(), QuorvEngine::Ref<Entity>(zoomSwitch)};
    BrimorUI* ui = m_master->m_brimorUI.get();
    std::vector<Cookie> told;
    // The handler captures the local list by reference and is keyed by this test object. It has to
    // be unsubscribed at the end, before the list goes out of scope.
    ui->ViewCookieChangedEvent.Subscribe(static_cast<const void*>(this), [&told](Cookie cookie) { told.push_back(cookie); });

    auto in = Overlay(Action::kBinocularCookieIn);
    in->binocularChoice = Cookie::kE3Binoculars;
    // Started twice on purpose: the window is opened once, yet the chosen cookie is announced both
    // times.
    in->Started();
    in->Started();
    EXPECT_EQ(m_calls.Count("CWindowManager.OpenWindow OverlayCookie"), 1u);
    EXPECT_EQ(told, (std::vector<Cookie>{Cookie::kE3Binoculars, Cookie::kE3Binoculars}));
    EXPECT_TRUE(m_windows->IsWindowOpen("OverlayCookie"));

    Overlay(Action::kStartBinocularZoomSwitch)->Started();
    EXPECT_TRUE(zoomSwitch->activeSelf()) << "the switch variant plays";
    // The second marker finds the overlay already closed and must not close it again.
    Overlay(Action::kBinocularCookieOut)->Started();
    Overlay(Action::kBinocularCookieOut)->Started();
    EXPECT_EQ(m_calls.Count("CWindowManager.CloseWindow OverlayCookie"), 1u);
    EXPECT_FALSE(ui->viewCookieActive());

    Overlay(Action::kTelescopeIn)->Started();
    // The telescope shares the OverlayCookie window with the binoculars and differs in the cookie
    // it selects.
    EXPECT_EQ(ui->currentViewCookie(), Cookie::kE4Binoculars);
    Overlay(Action::kTelescopeOut)->Started();
    EXPECT_FALSE(m_windows->IsWindowOpen("OverlayCookie"));
    ui->ViewCookieChangedEvent.Unsubscribe(static_cast<const void*>(this));
}

TEST_F(StoryMarkersTest, BacktalkMarkersPaceARunningChallengeOnTheMainTimelineOnly)
{
    BrimorData::GraphObjects::BacktalkGraphObject challenge;
    // A bar half full: the challenge runs until the player answers.
    BrimorData::BacktalkObject data;
    data.StartValue = 5.0f;
    data.SucceedValue = 10.0f;
    challenge.modeObject = &data;
    m_master->m_backtalkManager->SetCurrentBTNode(&challenge);
    BacktalkChoiceEvent choice;
    InterruptEvent interrupt;
    BacktalkTutorialEvent tutorial;
    tutorial.Step = eBTTutorialStep::kCute;
    // With the start at 1.0, the ticks from 0.9 to 1.0 below cross each marker.
    for (DataEditor::MarkerEvent* marker : std::vector<DataEditor::MarkerEvent*>{&choice, &interrupt, &tutorial})
        marker->startTime = 1.0f;

    // Fast-forwarding through the story paces nothing.
    m_graph->m_traversalSkipping = true;
    choice.TimeChanged(Tick(0.9f, 1.0f));
    interrupt.TimeChanged(Tick(0.9f, 1.0f));
    tutorial.TimeChanged(Tick(0.9f, 1.0f));
    m_graph->m_traversalSkipping = false;
    EXPECT_TRUE(m_calls.Calls().empty()) << m_calls.Dump();

    // These are the same three ticks as before, so the cleared skip flag is the one thing that
    // lets them through.
    choice.TimeChanged(Tick(0.9f, 1.0f));
    interrupt.TimeChanged(Tick(0.9f, 1.0f));
    tutorial.TimeChanged(Tick(0.9f, 1.0f));
    EXPECT_EQ(m_calls.Calls(), (std::vector<std::string>{"BacktalkManager.ShowNextChoices", "BacktalkManager.AllowInterrupt",
                                                         "BrimorUI.ShowBTTutorialStep kCute"}));

    // While a continuous sequence plays the choice marker does nothing at all.
    PlotloomData::Sequence* loop = MakeSequence("Seq_Loop", 0.0f, 10.0f);
    loop->BeginContinuous();
    TimelineManager::StartTimelineFor(loop, 0.0f, true, true, true);
    ASSERT_NE(TimelineManager::continuousTimeline(), nullptr);
    // Starting the sequence may itself record calls, so the list is emptied just before the marker
    // runs.
    m_calls.Clear();
    choice.Started();
    EXPECT_TRUE(m_calls.Calls().empty()) << m_calls.Dump();
    // With the continuous timeline gone, the silence checked at the end of the test can be put
    // down to the missing challenge.
    TimelineManager::SetContinuousTimeline(nullptr);

    // Only the backtalk markers sit out a fast-forward.
    OverlayInformationMarker overlay;
    BurnerSMSStartEvent burner;
    CustomizationChoiceEvent wardrobe;
    CustomizationUIEvent reveal;
    LightShowStateMarker show;
    for (const DataEditor::MarkerEvent* marker : std::vector<const DataEditor::MarkerEvent*>{&choice, &interrupt, &tutorial})
        EXPECT_FALSE(marker->evaluateDuringSkip()) << marker->GetType().name;
    for (const DataEditor::MarkerEvent* marker :
         std::vector<const DataEditor::MarkerEvent*>{&overlay, &burner, &wardrobe, &reveal, &show})
        EXPECT_TRUE(marker->evaluateDuringSkip()) << marker->GetType().name;

    // Outside a challenge the manager shows nothing.
    m_master->m_backtalkManager->SetCurrentBTNode(nullptr);
    choice.Started();
    interrupt.Started();
    EXPECT_TRUE(m_calls.Calls().empty()) << m_calls.Dump();
}

TEST_F(StoryMarkersTest, ASecondBurnerMessageSilencesTheFirstAndClosingThePhoneSilencesIt)
{
    AddWindow<BurnerSMSWindow>();
    auto first = Clip("Line");
    auto second = Clip("Bed");
    BurnerSMSStartEvent hello;
    hello.voClip = first.get();
    BurnerSMSStartEvent again;
    again.voClip = second.get();

    m_graph->m_traversalSkipping = true;
    // The marker keeps its default start time, and the step from -0.1 to 0.0 crosses it.
    hello.TimeChanged(Tick(-0.1f, 0.0f));
    m_graph->m_traversalSkipping = false;
    EXPECT_EQ(PlayingVoicesOf("Line"), 1u) << "burner messages play while fast-forwarding";
    EXPECT_EQ(m_calls.Only({"BrimorUI.OpenBurnerSMS", "BrimorUI.ShowBurnerNotification"}),
              (std::vector<std::string>{"BrimorUI.OpenBurnerSMS", "BrimorUI.ShowBurnerNotification"}));
    // The token and id are static, shared by the burner events. That is how a second message can
    // silence a voice that another event started.
    ASSERT_NE(VoiceOf(BurnerSMSStartEvent::s_token, BurnerSMSStartEvent::s_tokenID), nullptr);
    EXPECT_EQ(VoiceOf(BurnerSMSStartEvent::s_token, BurnerSMSStartEvent::s_tokenID)->audioClip, first.get());

    again.Started();
    EXPECT_EQ(PlayingVoicesOf("Line"), 0u);
    EXPECT_EQ(PlayingVoicesOf("Bed"), 1u);

    // The window is opened first so that the close has something to act on.
    m_windows->OpenWindow(BurnerSMSWindow::c_windowName, false);
    m_windows->CloseWindow(BurnerSMSWindow::c_windowName);
    EXPECT_EQ(PlayingVoicesOf("Bed"), 0u);
    // Closing clears the shared token too, so no later message tries to silence a voice that is
    // gone.
    EXPECT_EQ(BurnerSMSStartEvent::s_token, nullptr);
    EXPECT_EQ(BurnerSMSStartEvent::GetSheet(), "Monologue");

    // No clip plays nothing; a clip without a name is reported.
    BurnerSMSStartEvent silent;
    EXPECT_FALSE(silent.PlayAudio());
    auto unnamed = Clip("");
    silent.voClip = unnamed.get();
    EXPECT_FALSE(silent.PlayAudio());
    // Two failed calls produce one error: a missing clip simply returns false, while the unnamed
    // clip is the one that gets reported.
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{"Error in AudioObject.PlayAudio - Audio clip was null."}));
}

TEST_F(StoryMarkersTest, WardrobeMarkersReachTheWardrobeWindowWhenThereIsOne)
{
    CustomizationChoiceEvent choice;
    CustomizationUIEvent reveal;
    choice.Started();
    reveal.Started();
    EXPECT_TRUE(m_calls.Calls().empty()) << m_calls.Dump();

    CustomizationWindow* wardrobe = AddWindow<CustomizationWindow>();
    // Hidden beforehand, so the reveal marker has a state to change.
    wardrobe->m_bHideUI = true;
    choice.Started();
    reveal.Started();
    EXPECT_EQ(m_calls.Calls(), (std::vector<std::string>{"CustomizationWindow.DoChangeOutfit", "CustomizationWindow.UnhideUI"}));
    EXPECT_FALSE(wardrobe->m_bHideUI);
}

TEST_F(StoryMarkersTest, ALightShowMarkerStartsItsSongAndAlwaysSetsTheLoop)
{
    LightShowStateMarker marker;
    marker.Started();  // no light show: nothing

    LightShowManager* show = Entity::Create("Show")->AddComponent<LightShowManager>();
    // Two songs make 0 and 1 the valid indices.
    show->m_songs.resize(2);
    struct Case
    {
        int32_t song;
        bool loop;
        int32_t activeAfter;
    };
    // The cases build on each other, as they share one light show. Song 1 starts; -1 and 2 lie
    // outside the list and leave song 1 active; 0 then takes over. The loop flag is expected to
    // follow the marker each time, even when no song starts.
    for (const Case& c : {Case{1, false, 1}, Case{-1, true, 1}, Case{2, false, 1}, Case{0, true, 0}})
    {
        SCOPED_TRACE(c.song);
        marker.song = c.song;
        marker.m_loop = c.loop;
        marker.Started();
        EXPECT_EQ(show->ActiveSongIndex(), c.activeAfter);
        EXPECT_EQ(show->m_loop, c.loop);
    }
    // The two rejected indices must not appear here, which shows that they were never passed on as
    // a start.
    EXPECT_EQ(m_calls.Calls(), (std::vector<std::string>{"LightShowManager.StartSong 1", "LightShowManager.StartSong 0"}));
    EXPECT_EQ(show->m_songTime, 0.0f);
}

}  // namespace
