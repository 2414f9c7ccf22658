#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/FW_Hotspot.h"
#include "actors/HotspotObject.h"
#include "story/VerbObject.h"
#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "screens/FreeRoamWindow.h"
#include "screens/HotSpotUI.h"
#include "screens/InteractToLeaveUI.h"
#include "screens/InteractUI.h"
#include "storydata/EpisodeObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "game/catalogue/GameDataManager.h"
#include "tests/game/master/LevelPlayFixture.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CUI3DAnchor.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "ui/widgets/CTweenResetter.h"
#include "foundation/text/OmbrelLanguage.h"
#include "ui/text/OmbrelUiLabel.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::Ref;
using QuorvEngine::Vector3;

// The HUD's choice of the one hotspot whose verb menu shows, in the sample level with its follow
// camera and player character.
class FreeRoamChoiceTest : public BrimorTest::LevelPlayFixture
{
protected:
    void SetUp() override
    {
        BrimorTest::LevelPlayFixture::SetUp();
        // The fixture's window gets a verb menu of four buttons.
        Entity* menu = Entity::Create("Menu", m_engine->entryScene());
        menu->transform()->SetParent(m_freeRoam->transform(), false);
        auto* interact = menu->AddComponent<InteractUI>();
        interact->m_anchor = Ref<CUI3DAnchor>(menu->AddComponent<CUI3DAnchor>());
        Entity* choices = Entity::Create("Choices", m_engine->entryScene());
        choices->transform()->SetParent(menu->transform(), false);
        auto* selection = choices->AddComponent<ChoiceSelectionUI>();
        for (size_t slot = 0; slot < 4; ++slot)
            selection->m_choices[slot] = Ref<ChoiceUI>(Entity::Create("Button", m_engine->entryScene())->AddComponent<ChoiceUI>());
        interact->m_choiceUI = Ref<ChoiceSelectionUI>(selection);
        m_freeRoam->m_interactUI = Ref<InteractUI>(interact);
        FreeRoamWindow::SetNamePoolReady(true);
        FreeRoamWindow::s_hideUI = false;
        m_freeRoam->SetAcceptingInput(true);
        // Up, as free roam has it; the menu, once shown again, keeps its hotspot only in free roam.
        m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
        m_freeRoam->entity()->SetActive(true);
        m_follow = m_master->followCamera();
        ASSERT_NE(m_follow, nullptr);
    }

    FW_Hotspot* Hotspot(const std::string& name, const Vector3& point, float reach)
    {
        Entity* entity = Entity::Create(name, m_engine->entryScene());
        Entity* pointAt = Entity::Create(name + "Point", m_engine->entryScene());
        pointAt->transform()->SetPosition(point);
        auto* hotspot = entity->AddComponent<FW_Hotspot>();
        hotspot->m_pointAt = Ref<Entity>(pointAt);
        hotspot->m_interactDistanceOverride = reach;
        return hotspot;
    }

    Vector3 Ahead(float distance) const { return m_follow->transform()->position() + m_follow->forward() * distance; }

    // A notification as a layout has it: switched off, a widget fading in over half a second, and a
    // table holding one label, left somewhere a layout pass would never put it.
    struct Notification
    {
        Ref<CTweensResetter> group;
        QuorvEngine::TweenAlpha* fade = nullptr;
        Ref<QuorvEngine::UITable> table;
        Entity* line = nullptr;
    };
    Notification MakeNotification(const std::string& name)
    {
        Notification made;
        Entity* root = Entity::Create(name, m_engine->entryScene());
        root->transform()->SetParent(m_freeRoam->transform(), false);
        root->SetActive(false);
        root->AddComponent<QuorvEngine::UIWidget>();
        made.fade = root->AddComponent<QuorvEngine::TweenAlpha>();
        made.fade->from = 0.0f;
        made.fade->to = 1.0f;
        made.fade->SetDuration(0.5f);
        auto* group = root->AddComponent<CTweensResetter>();
        group->m_tweens.emplace_back(made.fade);
        made.group = Ref<CTweensResetter>(group);
        Entity* lines = Entity::Create("Lines", m_engine->entryScene());
        lines->transform()->SetParent(root->transform(), false);
        made.table = Ref<QuorvEngine::UITable>(lines->AddComponent<QuorvEngine::UITable>());
        made.table->padding = QuorvEngine::Vector2(4.0f, 2.0f);
        made.line = Entity::Create("Line", m_engine->entryScene());
        made.line->transform()->SetParent(lines->transform(), false);
        made.line->AddComponent<OmbrelUiLabel>()->SetText("Journal");
        made.line->transform()->SetLocalPosition(Vector3(500.0f, 500.0f, 0.0f));
        return made;
    }

    FollowCamera* m_follow = nullptr;
};

TEST_F(FreeRoamChoiceTest, EqualAnglesGiveTheFirstRegisteredAndTheCharactersReachCountsToo)
{
    FW_Hotspot* first = Hotspot("First", Ahead(1.5f), 2.0f);
    FW_Hotspot* second = Hotspot("Second", Ahead(1.5f), 2.0f);
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(first, true));
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(second, true));
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), first);

    FreeRoamWindow::RemoveAllTriggers();
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(second, true));
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(first, true));
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), second) << "registration order decides, not the hotspot";

    // Far from the camera and out of its reach from there, but beside the character: still chosen.
    FreeRoamWindow::RemoveAllTriggers();
    const Vector3 beside = m_player->transform()->position() + Vector3(0.0f, 0.5f, 0.3f);
    const float fromCamera = Vector3::Distance(m_follow->transform()->position(), beside);
    FW_Hotspot* near = Hotspot("Near", beside, fromCamera - 0.01f);
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(near, true));
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), near);

    // Out of every reach: no menu.
    FreeRoamWindow::RemoveAllTriggers();
    FW_Hotspot* far = Hotspot("Far", Ahead(30.0f), 2.0f);
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(far, true));
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), nullptr);

    // With the leave prompt up the menu never shows.
    FreeRoamWindow::RemoveAllTriggers();
    FW_Hotspot* prompted = Hotspot("Prompted", Ahead(1.5f), 2.0f);
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(prompted, true));
    m_freeRoam->ShowInteractToLeave("Leave", "", "", prompted);
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), nullptr);
    m_freeRoam->HideInteractToLeave();
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), prompted);
}

// A verb picked just before its hotspot is released (the key that picks also steps her, out of its area)
// still runs on that hotspot, even with another one in reach by then: the HUD holds the menu while the
// pick plays out, and only then chooses again.
TEST_F(FreeRoamChoiceTest, APickWhoseHotspotIsReleasedDuringItsWaitStillRunsItsVerb)
{
    ChoiceSelectionUI* choices = m_freeRoam->m_interactUI->m_choiceUI.get();
    for (size_t slot = 0; slot < 4; ++slot)
        choices->m_choices[slot]->m_joyButton = static_cast<eInteractMenu>(slot);
    choices->ConnectButtons();
    choices->m_choiceDoneCallback = [this](eInteractMenu choice) { m_freeRoam->m_interactUI->Interact(choice); };
    FW_Hotspot* bollard = Hotspot("Bollard", Ahead(1.5f), 2.0f);
    std::vector<std::unique_ptr<PlotloomData::VerbObject>> verbs;
    for (const char* name : {"Look", "Use"})
    {
        auto& verb = verbs.emplace_back(std::make_unique<PlotloomData::VerbObject>());
        verb->nodeName = name;
        verb->SetVerbPosition(static_cast<int32_t>(verbs.size()) - 1);
        bollard->m_activeVerbs.push_back(verb.get());
    }
    FW_Hotspot* sign = Hotspot("Sign", Ahead(1.8f), 2.5f);
    // The pick waits out the pause window; this level's hub never started its idle clock, so a key
    // held (one that does nothing) keeps the idle pause away.
    QuorvEngine::Input::script().KeyPress(QuorvEngine::KeyCode::F12);
    Frames(1);
    m_windows->CloseWindow("PauseWindow");
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(bollard, true));
    Frames(1);
    ASSERT_EQ(m_freeRoam->interactHotspot(), bollard);
    ASSERT_FALSE(m_windows->IsWindowOpen("PauseWindow"));

    ASSERT_TRUE(choices->ButtonPressed(eInteractMenu::kRight));
    FreeRoamWindow::RemoveTrigger(bollard, false);
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(sign, true));
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), bollard) << "the pick under way keeps its hotspot";
    EXPECT_TRUE(StepUntil([this] { return m_output.HasMsg("InteractUI: Bollard runs \"Use\" (button 1)"); }, 30)) << m_output.Dump();
    Frames(1);
    EXPECT_EQ(m_freeRoam->interactHotspot(), sign) << "once run, the choice goes on";
    EXPECT_FALSE(m_output.HasMsg("InteractUI: Sign runs"));
}

// Outside free look, losing input hides the HUD and empties the registry, labels back in the pool.
TEST_F(FreeRoamChoiceTest, LosingInputOutsideFreeLookEmptiesTheRegistry)
{
    FW_Hotspot* ahead = Hotspot("Ahead", Ahead(1.5f), 2.0f);
    FW_Hotspot* aside = Hotspot("Aside", Ahead(1.8f) + Vector3(0.4f, 0.0f, 0.0f), 2.5f);
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(ahead, true));
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(aside, true));
    Frames(3);
    ASSERT_NE(m_freeRoam->interactHotspot(), nullptr);

    m_freeRoam->SetAcceptingInput(false);
    EXPECT_TRUE(FreeRoamWindow::s_hideUI);
    EXPECT_TRUE(FreeRoamWindow::registeredTriggers().empty());
    EXPECT_EQ(m_freeRoam->interactHotspot(), nullptr);
    EXPECT_EQ(ahead->m_nameUI.get(), nullptr) << "the labels went back to the pool";
    m_freeRoam->SetAcceptingInput(true);
    EXPECT_FALSE(FreeRoamWindow::s_hideUI) << "input back, the HUD may show again";
}

// The corner notifications: raised while the window is closed they wait for its opening; the burner
// message shows only while nothing else waits; a photo in episode 4 before the map never shows.
TEST_F(FreeRoamChoiceTest, NotificationsWaitForTheWindowAndTheBurnerStandsBack)
{
    m_freeRoam->entity()->SetActive(false);
    m_freeRoam->ShowSMSNotification("oskar");
    m_freeRoam->ShowGraffitiAlertNotification();
    EXPECT_FALSE(m_freeRoam->SMSNotificationShowing());
    EXPECT_FALSE(m_freeRoam->GraffitiAlertShowing());
    m_freeRoam->ShowBurnerNotification();
    EXPECT_FALSE(m_freeRoam->BurnerShowing()) << "closed, it only waits";
    m_freeRoam->entity()->SetActive(true);
    EXPECT_TRUE(m_freeRoam->SMSNotificationShowing());
    EXPECT_TRUE(m_output.HasMsg("FreeRoamWindow: new message notification from Oskar"));
    EXPECT_TRUE(m_calls.Has("ZaltAudioManager.PlaySound SMS_Alert Global/Global 0 -1 false")) << "with its cue";
    EXPECT_TRUE(m_freeRoam->GraffitiAlertShowing());
    EXPECT_FALSE(m_freeRoam->m_shouldShowSMS);
    EXPECT_FALSE(m_freeRoam->m_shouldShowGraffiti);
    m_freeRoam->HideSMSNotification(true);
    EXPECT_TRUE(m_freeRoam->BurnerShowing()) << "nothing else waits any more";
    m_freeRoam->SetAcceptingInput(false);
    EXPECT_FALSE(m_freeRoam->BurnerShowing());
    EXPECT_TRUE(m_freeRoam->m_shouldShowBurner) << "hidden, still pending";
    m_freeRoam->SetAcceptingInput(true);
    EXPECT_TRUE(m_freeRoam->BurnerShowing());
    // A tap opens the burner phone in the next frame.
    m_freeRoam->MobileShowBurner();
    Frames(1);
    EXPECT_TRUE(m_calls.Has("BrimorUI.OpenBurnerSMS"));
    m_freeRoam->HideBurner(true);
    EXPECT_FALSE(m_freeRoam->m_shouldShowBurner);
    // A reset forgets a message still waiting.
    m_freeRoam->entity()->SetActive(false);
    m_freeRoam->ShowSMSNotification("oskar");
    m_freeRoam->ResetWindow();
    EXPECT_FALSE(m_freeRoam->m_shouldShowSMS);
    m_freeRoam->entity()->SetActive(true);
    EXPECT_FALSE(m_freeRoam->SMSNotificationShowing());

    // Episode 4: the graffiti notice is a photo notice, shown only once the map is found.
    m_freeRoam->HideGraffitiAlertNotification(false);
    BrimorData::EpisodeObject fourth;
    fourth.nodeName = "E4";
    BrimorData::EpisodeObject* played = m_catalogue->currentEpisode;
    m_catalogue->currentEpisode = &fourth;
    m_freeRoam->ShowGraffitiAlertNotification();
    EXPECT_FALSE(m_freeRoam->GraffitiAlertShowing());
    EXPECT_FALSE(m_freeRoam->m_shouldShowGraffiti);
    m_master->m_gameStateManager->GetCurrentModel()->SetFlag("journal_foundmap", true);
    m_freeRoam->ShowGraffitiAlertNotification();
    EXPECT_TRUE(m_freeRoam->GraffitiAlertShowing());
    EXPECT_TRUE(m_output.HasMsg("FreeRoamWindow: new photo notification"));
    m_catalogue->currentEpisode = played;
}

// A graffiti notice waiting for the window is forgotten by a checkpoint jump, a restart or the way back
// to the menu: it does not pop up at the next free roam, and the burner message no longer waits for it.
TEST_F(FreeRoamChoiceTest, AGraffitiNoticeClearedWhileClosedNeitherShowsNorHoldsBackTheBurner)
{
    m_freeRoam->SetAcceptingInput(false);
    m_freeRoam->entity()->SetActive(false);
    m_freeRoam->ShowGraffitiAlertNotification();
    m_freeRoam->ShowBurnerNotification();
    ASSERT_TRUE(m_freeRoam->m_shouldShowGraffiti);
    m_freeRoam->ClearGraffitiNotification();
    EXPECT_FALSE(m_freeRoam->m_shouldShowGraffiti);
    m_freeRoam->entity()->SetActive(true);
    m_freeRoam->SetAcceptingInput(true);
    Frames(1);
    EXPECT_FALSE(m_freeRoam->GraffitiAlertShowing());
    EXPECT_FALSE(m_output.HasMsg("FreeRoamWindow: new graffiti notification"));
    EXPECT_TRUE(m_freeRoam->BurnerShowing());
}

// Each corner notification is a tween group: showing it plays its tweens in from the start and lays
// its tables out; hiding it rewinds them with the tweens off, so the next showing starts over.
TEST_F(FreeRoamChoiceTest, NotificationsPlayInLayOutTheirTablesAndHidingRewindsThem)
{
    Notification sms = MakeNotification("Sms");
    Notification graffiti = MakeNotification("Graffiti");
    Notification burner = MakeNotification("Burner");
    m_freeRoam->m_smsNotification = sms.group;
    m_freeRoam->m_smsTables = {sms.table};
    m_freeRoam->m_graffitiAlertNotification = graffiti.group;
    m_freeRoam->m_graffitiTable = graffiti.table;
    m_freeRoam->m_burnerSMS = burner.group;
    m_freeRoam->m_burnerTable = burner.table;
    struct Case
    {
        const char* name;
        Notification* notification;
        void (*show)(FreeRoamWindow&);
        void (*hide)(FreeRoamWindow&);
    };
    const Case cases[] = {
        {"message", &sms, [](FreeRoamWindow& w) { w.ShowSMSNotification("oskar"); }, [](FreeRoamWindow& w) { w.HideSMSNotification(false); }},
        {"graffiti", &graffiti, [](FreeRoamWindow& w) { w.ShowGraffitiAlertNotification(); },
         [](FreeRoamWindow& w) { w.HideGraffitiAlertNotification(false); }},
        {"burner", &burner, [](FreeRoamWindow& w) { w.ShowBurnerNotification(); }, [](FreeRoamWindow& w) { w.HideBurner(true); }},
    };
    for (const Case& c : cases)
    {
        Notification& n = *c.notification;
        QuorvEngine::UIWidget* widget = n.group->GetComponent<QuorvEngine::UIWidget>();
        c.show(*m_freeRoam);
        ASSERT_TRUE(n.group->entity()->activeSelf()) << c.name;
        EXPECT_LT(n.line->transform()->localPosition().x, 500.0f) << c.name << ": the table laid its line out";
        EXPECT_LT(n.line->transform()->localPosition().y, 0.0f) << c.name;
        EXPECT_NEAR(widget->alpha(), 0.0f, 1e-4f) << c.name << ": it plays in from the start";
        Frames(7);
        const float halfway = widget->alpha();
        EXPECT_GT(halfway, 0.2f) << c.name;
        EXPECT_LT(halfway, 0.8f) << c.name;
        c.hide(*m_freeRoam);
        EXPECT_FALSE(n.group->entity()->activeSelf()) << c.name;
        EXPECT_FALSE(n.fade->enabled()) << c.name;
        EXPECT_NEAR(n.fade->tweenFactor(), 0.0f, 1e-4f) << c.name << ": rewound";
        EXPECT_NEAR(widget->alpha(), 0.0f, 1e-4f) << c.name;
        c.show(*m_freeRoam);
        EXPECT_NEAR(widget->alpha(), 0.0f, 1e-4f) << c.name << ": shown again, it starts over";
        Frames(20);
        EXPECT_NEAR(widget->alpha(), 1.0f, 1e-4f) << c.name;
        c.hide(*m_freeRoam);
    }
}

// The leave prompt: set up for a living hotspot it shows the text by the control scheme; without
// one it clears; its button leaves only by a hotspot's single verb.
TEST_F(FreeRoamChoiceTest, TheLeavePromptShowsItsTextByTheSchemeAndLeavesOnlyByASingleVerb)
{
    InteractToLeaveUI* prompt = m_freeRoam->m_interactToLeave.get();
    ASSERT_NE(prompt, nullptr);
    Entity* label = Entity::Create("LeaveLabel", m_engine->entryScene());
    label->transform()->SetParent(prompt->transform(), false);
    prompt->m_label = Ref<OmbrelUiLabel>(label->AddComponent<OmbrelUiLabel>());
    FW_Hotspot* gate = Hotspot("Gate", Ahead(1.5f), 2.0f);

    m_freeRoam->ShowInteractToLeave("leave the quay", "", "", nullptr);
    EXPECT_FALSE(prompt->entity()->activeSelf()) << "no hotspot, nothing to leave by";
    const bool localised = OmbrelLanguage::s_useLocalization;
    OmbrelLanguage::s_useLocalization = false;
    QuorvEngine::UICamera::SetCurrentScheme(QuorvEngine::UICamera::ControlScheme::Mouse);
    m_freeRoam->ShowInteractToLeave("leave the quay", "", "", gate);
    EXPECT_TRUE(prompt->entity()->activeSelf());
    EXPECT_TRUE(m_freeRoam->m_inInteractToLeave);
    EXPECT_EQ(prompt->shownText(), "Tap leave the quay");
    QuorvEngine::UICamera::SetCurrentScheme(QuorvEngine::UICamera::ControlScheme::Touch);
    QuorvEngine::UICamera::RaiseSchemeChange();
    EXPECT_EQ(prompt->shownText(), "leave the quay");
    // A hotspot that has gone keeps the one before.
    m_freeRoam->ShowInteractToLeave("leave", "", "", nullptr);
    EXPECT_EQ(prompt->m_hotspot.get(), gate);
    // The button leaves by the hotspot's verb only when it has exactly one: here the verb is run
    // and, with no free-roam node playing, reported as such.
    HotspotObject record;
    record.nodeName = "gate";
    gate->AttachToHotspotObject(&record);
    PlotloomData::VerbObject walk;
    PlotloomData::VerbObject climb;
    gate->m_activeVerbs = {&walk, &climb};
    prompt->Leave();
    EXPECT_FALSE(m_output.HasError("Error in FW_Hotspot.Interact()")) << "two verbs: nothing";
    gate->m_activeVerbs = {&walk};
    prompt->Leave();
    EXPECT_TRUE(m_output.HasError("Error in FW_Hotspot.Interact()")) << "one verb: it runs";
    gate->m_activeVerbs.clear();
    gate->DetachFromHotspotObject(&record);
    m_freeRoam->HideInteractToLeave();
    EXPECT_FALSE(prompt->entity()->activeSelf());
    EXPECT_FALSE(m_freeRoam->m_inInteractToLeave);
    EXPECT_EQ(prompt->m_hotspot.get(), nullptr);
    OmbrelLanguage::s_useLocalization = localised;
    QuorvEngine::UICamera::ResetState();
}

}  // namespace
