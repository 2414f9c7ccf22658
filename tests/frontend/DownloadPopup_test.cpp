/*
 * Drives the download popup through a booted game: its percentage rounding, the label and bar that
 * follow a progress query, and the play-now question. ShowDownloadPopup is static and keeps the
 * cancel, progress and play actions outside any window, so a show may come before the window
 * exists. The open window then asks the query as frames pass. The fixture's counters tell which
 * action ran, and m_progress is the value the query gives back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/DownloadPopup.h"
#include "support/AllocationCounter.h"
#include "support/TestPopup.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"

using namespace QuorvEngine;

namespace {

// A booted game with the window manager, the shared popup and the download popup laid out with its
// bar, percentage, cancel and play buttons.
class DownloadPopupTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        ASSERT_NE(Boot(), nullptr);
        // Boot may already have brought a window manager, so one is made just when there is none.
        if (CWindowManager::Singleton() == nullptr)
            Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_windows = CWindowManager::Singleton();
        m_popup = BrimorTest::MakePopup(m_engine->entryScene());
        // The question's text comes from the language table, so the entry has to be there before a
        // test asks it.
        OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_DOWNLOAD_BG", "Play while the rest downloads?");
        OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_CONFIRM", "Confirm");
        OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_CANCEL", "Cancel");
        Frames(1);
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    ButtonTweener* Button(Entity* parent, const std::string& name)
    {
        Entity* node = Child(parent, name);
        auto* button = node->AddComponent<ButtonTweener>();
        button->m_label = Child(node, "Label")->AddComponent<OmbrelUiLabel>();
        return button;
    }
    // With `withPlayButton` false m_playButton is left unset, so the window has to manage without
    // one. The parts are wired while the entity is inactive, before its activation registers it.
    DownloadPopup* MakeWindow(bool withPlayButton)
    {
        Entity* root = Entity::Create("DownloadPopup", m_engine->entryScene());
        root->SetActive(false);
        auto* window = root->AddComponent<DownloadPopup>();
        window->m_progressSprite = Child(root, "Bar")->AddComponent<UISprite>();
        window->m_percent = Child(root, "Percent")->AddComponent<OmbrelUiLabel>();
        window->m_cancelButton = Button(root, "Cancel");
        if (withPlayButton)
            window->m_playButton = Button(root, "Play");
        // Registers with the window manager, which keeps it closed.
        root->SetActive(true);
        return window;
    }

    CWindowManager* m_windows = nullptr;
    ModalPopup* m_popup = nullptr;
    float m_progress = 0.0f;
    int m_cancels = 0;
    int m_plays = 0;
};

TEST(DownloadPopupPercent, RoundsUpAndStaysBelowAHundred)
{
    struct Case
    {
        float progress;
        int32_t percent;
    };
    // The percentage is rounded up, then held to 99: 0.001 is 0.1 and gives 1, while 0.995 is
    // 99.5, would give 100 and gives 99. Negative values give 0, and so does infinity, which is
    // not treated as a large progress like 1.5.
    for (const Case& c : {Case{0.0f, 0}, Case{0.001f, 1}, Case{0.5f, 50}, Case{0.995f, 99}, Case{1.0f, 99}, Case{1.5f, 99},
                          Case{-0.2f, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0},
                          Case{std::numeric_limits<float>::infinity(), 0}})
        EXPECT_EQ(DownloadPopup::PercentFor(c.progress), c.percent) << c.progress;
}

TEST_F(DownloadPopupTest, ShowsTheProgressAndWritesTheLabelOnlyWhenThePercentageChanges)
{
    DownloadPopup* window = MakeWindow(true);
    // The empty third argument is the missing play action; enabling the button later must not
    // bring it back.
    DownloadPopup::ShowDownloadPopup([this] { ++m_cancels; }, [this] { return m_progress; }, {});
    Frames(1);
    ASSERT_TRUE(m_windows->IsWindowOpen(window));
    EXPECT_EQ(window->m_percent->text(), "0%");
    EXPECT_FALSE(window->m_playButton->entity()->activeSelf()) << "no play action, no play button";
    DownloadPopup::EnablePlayButton(true);
    EXPECT_FALSE(window->m_playButton->entity()->activeSelf());

    m_progress = 0.001f;
    Frames(1);
    EXPECT_EQ(window->m_percent->text(), "1%");
    m_progress = 0.995f;
    Frames(1);
    EXPECT_EQ(window->m_percent->text(), "99%");
    EXPECT_FLOAT_EQ(window->m_progressSprite->fillAmount(), 0.995f);
    // 0.9951 is still 99 percent although the bar's fill differs. Update is called directly below,
    // so the counter sees this window's work and not the rest of a frame.
    m_progress = 0.9951f;
    Frames(1);
    {
        BrimorTest::AllocationCounter counter;
        for (int32_t i = 0; i < 3; ++i)
            window->Update();
        EXPECT_EQ(counter.count(), 0) << "the same percentage writes nothing";
    }
    m_progress = std::numeric_limits<float>::quiet_NaN();
    Frames(1);
    EXPECT_EQ(window->m_percent->text(), "0%");
    EXPECT_FLOAT_EQ(window->m_progressSprite->fillAmount(), 0.0f);

    // Back runs the cancel action at once, while the closing is checked a frame later.
    window->Back();
    EXPECT_EQ(m_cancels, 1);
    Frames(1);
    EXPECT_FALSE(m_windows->IsWindowOpen(window));
    EXPECT_FALSE(DownloadPopup::progressCheck()) << "closing forgets the query";
}

TEST_F(DownloadPopupTest, PlayNowAsksAndEitherShowsThePopupAgainOrPlaysAndCloses)
{
    DownloadPopup* window = MakeWindow(true);
    DownloadPopup::ShowDownloadPopup([this] { ++m_cancels; }, [this] { return m_progress; }, [this] { ++m_plays; });
    Frames(1);
    ButtonTweener* play = window->m_playButton.get();
    EXPECT_TRUE(play->entity()->activeSelf());
    // With a play action the button shows from the start but takes no input until
    // EnablePlayButton(true), and the label's colour index changes along with it.
    EXPECT_FALSE(play->AcceptingInput());
    EXPECT_EQ(play->m_label->insideColorIndex(), 3);
    DownloadPopup::EnablePlayButton(true);
    EXPECT_TRUE(play->AcceptingInput());
    EXPECT_EQ(play->m_label->insideColorIndex(), 1);

    window->PlayButtonClicked();
    // The window is made transparent rather than closed while the question is up, so a refusal can
    // bring it back by its alpha.
    EXPECT_FLOAT_EQ(window->m_panel->alpha(), 0.0f);
    const CUIManager::PopupContent asked = m_popup->ShownContent();
    EXPECT_EQ(asked.title, "");
    EXPECT_EQ(asked.message, "Play while the rest downloads?");
    EXPECT_EQ(asked.input1, eGameInput::kMenuSelect);
    EXPECT_EQ(asked.input2, eGameInput::kMenuBack);
    m_popup->Button2Clicked();
    Frames(1);
    EXPECT_FLOAT_EQ(window->m_panel->alpha(), 1.0f);
    EXPECT_TRUE(m_windows->IsWindowOpen(window));
    EXPECT_EQ(m_plays, 0);

    window->PlayButtonClicked();
    m_popup->Button1Clicked();
    Frames(1);
    EXPECT_EQ(m_plays, 1);
    EXPECT_EQ(m_cancels, 0) << "the download goes on";
    EXPECT_FALSE(m_windows->IsWindowOpen(window));
}

TEST_F(DownloadPopupTest, AShowBeforeTheWindowRegistersKeepsTheActionsForIt)
{
    // No window exists yet, so the actions must be kept until one is opened. The window made next
    // has no play button, so EnablePlayButton is also tried without one.
    DownloadPopup::ShowDownloadPopup([this] { ++m_cancels; }, [] { return 0.25f; }, [this] { ++m_plays; });
    DownloadPopup* window = MakeWindow(false);
    DownloadPopup::EnablePlayButton(true);
    m_windows->OpenWindow("DownloadPopup", false);
    Frames(1);
    ASSERT_TRUE(m_windows->IsWindowOpen(window));
    // 0.25 is exactly 25 percent, so rounding up adds nothing.
    EXPECT_EQ(window->m_percent->text(), "25%");
    window->CancelButtonClicked();
    EXPECT_EQ(m_cancels, 1);
}

}  // namespace
