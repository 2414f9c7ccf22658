// The tutorial message: glyph tokens by pad family, placeholder replacement, the layout by lesson and
// the rebuild rules (request, scheme and language notices only).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "foundation/text/OmbrelLanguage.h"
#include "screens/TutorialUI.h"
#include "support/ResetGameStatics.h"
#include "ui/text/OmbrelDynamicUILabel.h"

using namespace QuorvEngine;
using Lesson = TutorialWindow::eCurrentLesson;
using Episode = TutorialWindow::eCurrentEpisode;
using Role = TutorialUI::eGlyphRole;
using Scheme = UICamera::ControlScheme;

namespace {

// Builds a message with its label and three anchors under one root and assigns them before the
// first step. The control scheme and language table are static, so both are reset around each
// test.
class TutorialUITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        UICamera::ResetState();
        m_engine = std::make_unique<Engine>();
        // Loaded first, so the entries the tests add stay.
        OmbrelLanguage::LoadCriticalLocalization();
        Entity* root = Entity::Create("Message", m_engine->entryScene());
        m_ui = root->AddComponent<TutorialUI>();
        m_label = Child(root, "Label")->AddComponent<OmbrelDynamicUILabel>();
        m_ui->m_uiButtonLabel = Ref<OmbrelDynamicUILabel>(m_label);
        m_ui->m_centerRightAnchor = Ref<Transform>(Child(root, "CenterRight")->transform());
        // The anchors get different positions, so the label's position tells which of them a
        // lesson uses.
        m_ui->m_centerRightAnchor->SetPosition(Vector3(470, 0, 0));
        m_ui->m_topCenterAnchor = Ref<Transform>(Child(root, "TopCenter")->transform());
        m_ui->m_topCenterAnchor->SetPosition(Vector3(0, 300, 0));
        m_ui->m_topLeftAnchor = Ref<Transform>(Child(root, "TopLeft")->transform());
        m_engine->Step(1.0f / 30);
    }
    void TearDown() override
    {
        // The engine goes first, so the message and label no longer exist when the statics they
        // use are reset.
        m_engine.reset();
        UICamera::ResetState();
        BrimorTest::ResetGameStatics();
    }
    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* entity = Entity::Create(name, m_engine->entryScene());
        entity->transform()->SetParent(parent->transform(), false);
        return entity;
    }

    std::unique_ptr<Engine> m_engine;
    // Both pointers lead into the scene of m_engine and must not be used once TearDown has dropped
    // it.
    TutorialUI* m_ui = nullptr;
    OmbrelDynamicUILabel* m_label = nullptr;
};

TEST(TutorialUITokens, PlayStationFamiliesTakeThePGlyphsAndEveryOtherFamilyTheXGlyphs)
{
    // One row holds the expected token for a role on both kinds of pad. An unknown family and the
    // PC fall on the X side, and the episode 2 interaction shows four glyphs in a row.
    struct Case
    {
        Role role;
        std::string other;
        std::string playStation;
    };
    const Case cases[] = {
        {Role::kWalk, "[XL]", "[PL]"},         {Role::kCamera, "[XR]", "[PR]"},    {Role::kRun, "[XR2]", "[PR2]"},
        {Role::kObjective, "[XL2]", "[PL2]"},  {Role::kInteract, "[XAD]", "[PAD]"},
        {Role::kInteractE2, "[XAU][XAD][XAL][XAR]", "[PAU][PAD][PAL][PAR]"},
    };
    for (const Case& c : cases)
    {
        for (eControlType family : {eControlType::kPS4, eControlType::kPS3})
            EXPECT_EQ(TutorialUI::PadToken(c.role, family), c.playStation);
        for (eControlType family : {eControlType::kUnknown, eControlType::kPC, eControlType::kXboxOne, eControlType::kXbox360})
            EXPECT_EQ(TutorialUI::PadToken(c.role, family), c.other);
    }
}

TEST(TutorialUITokens, APlaceholderFoundTwiceIsReplacedTwiceAndAMissingOneIsLeftAlone)
{
    std::string text = "[Button] then [Button1] and [Button] again";
    // The replacement contains the placeholder, so the search has to go on behind the inserted
    // text; starting over would never end. "[Button1]" stays because the placeholder includes its
    // closing bracket.
    TutorialUI::ReplaceAll(text, "[Button]", "[XL][Button]");
    EXPECT_EQ(text, "[XL][Button] then [Button1] and [XL][Button] again") << "a replacement holding the placeholder is not replaced again";
    TutorialUI::ReplaceAll(text, "[Button2]", "[MOUSE]");
    EXPECT_EQ(text, "[XL][Button] then [Button1] and [XL][Button] again");
}

TEST_F(TutorialUITest, TheObjectiveLessonIs296WideForStepZeroAnd250OtherwiseWithItsTwoKeys)
{
    OmbrelLanguage::AddEntry("global", "TUTORIAL_CODE_OBJECTIVE_MOBILE1", "Open the menu");
    OmbrelLanguage::AddEntry("global", "TUTORIAL_CODE_OBJECTIVE_MOBILE2", "Tap the notebook");
    // Under touch the entries are shown as written, so the label can be compared with them
    // directly.
    UICamera::SetCurrentScheme(Scheme::Touch);
    m_ui->SetMessage(Lesson::kObjective, Episode::kE1, 0);
    EXPECT_EQ(m_label->width(), 296);
    EXPECT_EQ(m_label->text(), "Open the menu");
    EXPECT_EQ(m_label->transform()->position(), Vector3(470, 0, 0));
    // The step picks the key as well as the width: step 0 reads the entry ending in 1, and step 1
    // the one ending in 2.
    m_ui->SetMessage(Lesson::kObjective, Episode::kE1, 1);
    EXPECT_EQ(m_label->width(), 250);
    EXPECT_EQ(m_label->text(), "Tap the notebook");

    // The telescope limits the label to three lines; the lessons after it leave the limit in place.
    m_ui->SetMessage(Lesson::kTelescope, Episode::kE4, 0);
    EXPECT_EQ(m_label->width(), 682);
    EXPECT_EQ(m_label->maxLineCount(), 3);
    m_ui->SetMessage(Lesson::kWalk, Episode::kE1, 0);
    EXPECT_EQ(m_label->width(), 232);
    EXPECT_EQ(m_label->maxLineCount(), 3);
}

TEST_F(TutorialUITest, ASchemeChangeRebuildsWithPadTokensButNothingElseTouchesTheShownText)
{
    // One entry serves mouse, pad and touch; the scheme decides what happens to its [Button]
    // placeholder.
    OmbrelLanguage::AddEntry("global", "TUTORIAL_CODE_CAMERA_MOBILE", "Use [Button] to look");
    UICamera::SetCurrentScheme(Scheme::Mouse);
    m_ui->SetMessage(Lesson::kCamera, Episode::kE1, 0);
    EXPECT_EQ(m_label->text(), "Use [MOUSE] to look");
    // No frame is stepped before the check, so the rebuild has to happen inside the scheme notice
    // itself.
    UICamera::SetCurrentScheme(Scheme::Controller);
    EXPECT_EQ(m_label->text(), "Use [XR] to look") << "mouse to pad while showing rebuilds at once";
    UICamera::SetCurrentScheme(Scheme::Touch);
    // The placeholder is back because a rebuild starts from the entry's text and not from the
    // label, where it had already been replaced by [XR].
    EXPECT_EQ(m_label->text(), "Use [Button] to look") << "under touch the key's text stands as it is";

    // A new entry for the key shows only at the next notice or request.
    OmbrelLanguage::AddEntry("global", "TUTORIAL_CODE_CAMERA_MOBILE", "Swipe to look");
    EXPECT_EQ(m_label->text(), "Use [Button] to look");
    // Without arguments the last request is repeated, here the camera lesson, and its entry is
    // read again.
    m_ui->SetMessage();
    EXPECT_EQ(m_label->text(), "Swipe to look");
}

TEST_F(TutorialUITest, TheBuiltInEnglishLeavesTheTouchTextAsItWasAndFillsThePadOnes)
{
    // With localisation off the texts come from the built-in English, so this test adds no
    // entries.
    OmbrelLanguage::s_useLocalization = false;
    UICamera::SetCurrentScheme(Scheme::Controller);
    struct Case
    {
        Lesson lesson;
        Episode episode;
        std::string pad;
    };
    const Case cases[] = {
        {Lesson::kWalk, Episode::kE1, "Use [XL] to walk"},
        {Lesson::kCamera, Episode::kE2, "Use [XR] to move camera"},
        {Lesson::kRun, Episode::kE3, "Hold down [XR2] to move faster"},
        {Lesson::kInteract, Episode::kE1, "Approach the fence and press [XAD] to jump it."},
        {Lesson::kObjective, Episode::kE1, "Press and hold [XL2] to view your objective."},
        {Lesson::kCustomizationCamera, Episode::kE2, "Use [XR] to select an outfit."},
    };
    for (const Case& c : cases)
    {
        // The pass before ended under touch, where these lessons leave the label alone, so the pad
        // scheme has to be set again before the next request.
        UICamera::SetCurrentScheme(Scheme::Controller);
        m_ui->SetMessage(c.lesson, c.episode, 0);
        // The six pad texts all differ, so a label still holding the text of the pass before would
        // fail here.
        EXPECT_EQ(m_label->text(), c.pad) << EnumValueName(c.lesson);
        UICamera::SetCurrentScheme(Scheme::Touch);
        EXPECT_EQ(m_label->text(), c.pad) << "touch keeps the previous text: " << EnumValueName(c.lesson);
    }
    // The loop leaves the scheme on touch. Unlike the lessons above, the telescope has a built-in
    // touch text, and its two placeholders stay unfilled.
    m_ui->SetMessage(Lesson::kTelescope, Episode::kE4, 0);
    EXPECT_EQ(m_label->text(), "Use [Button1] to move the telescope and [Button2] to spin the lens.");
    // Episode 1 has no text for this lesson, so the label keeps the one from the request before
    // instead of going blank.
    m_ui->SetMessage(Lesson::kTelescope, Episode::kE1, 0);
    EXPECT_EQ(m_label->text(), "Use [Button1] to move the telescope and [Button2] to spin the lens.") << "no telescope text outside episode 4";
    m_ui->SetMessage(Lesson::kCloseWindow, Episode::kE1, 0);
    // Closing is different from a lesson without text: it empties the label.
    EXPECT_EQ(m_label->text(), "");
}

}  // namespace
