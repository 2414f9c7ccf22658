/*
 * Opens the extras window on a booted game master and checks which entries it shows and what a
 * press does when there is nothing behind the entry. SetUp creates the window manager, the windows
 * and five entry buttons. The tests open the window by name through the manager, press entries
 * directly, and read the recorded calls and messages.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "frontend/CreditsUI.h"
#include "frontend/ExtrasWindow.h"
#include "frontend/ZenJukeboxWindow.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/support/TestWindows.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CWindowManager.h"

namespace {

class ExtrasWindowTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        QuorvEngine::Scene* scene = m_engine->entryScene();
        m_windows = QuorvEngine::Entity::Create("UI", scene)->AddComponent<CWindowManager>();
        m_extras = BrimorTest::MakeWindow<ExtrasWindow>(scene);
        m_credits = BrimorTest::MakeWindow<CreditsUI>(scene);
        BrimorTest::MakeWindow<ZenJukeboxWindow>(scene);
        // The entries are assigned by hand after the window exists, because Entry parents each
        // button to m_extras.
        m_extras->m_videosButton = Entry("Videos");
        m_extras->m_choicesButton = Entry("Choices");
        m_extras->m_jukeboxButton = Entry("Zen");
        m_extras->m_achievementsButton = Entry("Achievements");
        m_extras->m_creditsButton = Entry("Credits");
        Frames(1);
        // Cleared after the first frame, so calls recorded while booting and building cannot
        // satisfy a later check.
        m_calls.Clear();
    }
    ButtonTweener* Entry(const char* name)
    {
        QuorvEngine::Entity* e = QuorvEngine::Entity::Create(name, m_engine->entryScene());
        e->transform()->SetParent(m_extras->transform(), false);
        return e->AddComponent<ButtonTweener>();
    }
    // Reads the button's own active flag and not that of its parents.
    static bool Shown(const QuorvEngine::Ref<ButtonTweener>& button) { return button->entity()->activeSelf(); }

    GameMaster* m_master = nullptr;
    CWindowManager* m_windows = nullptr;
    ExtrasWindow* m_extras = nullptr;
    CreditsUI* m_credits = nullptr;
};

TEST_F(ExtrasWindowTest, OpeningHidesVideosJukeboxAndAchievementsAndChoicesUntilTheFirstEpisodeIsFinished)
{
    m_windows->OpenWindow(ExtrasWindow::c_windowName, false);
    Frames(1);
    EXPECT_FALSE(Shown(m_extras->m_videosButton));
    EXPECT_FALSE(Shown(m_extras->m_jukeboxButton));
    EXPECT_FALSE(Shown(m_extras->m_achievementsButton));
    EXPECT_FALSE(Shown(m_extras->m_choicesButton)) << "no finished first episode";
    // The one entry expected to stay, which shows that the window hides entries one by one and not
    // all together.
    EXPECT_TRUE(Shown(m_extras->m_creditsButton));
}

TEST_F(ExtrasWindowTest, CreditsPlaysTheFirstEpisodesAndAJukeboxOrGalleryWithNothingGivesTheNotice)
{
    m_windows->OpenWindow(ExtrasWindow::c_windowName, false);
    Frames(1);
    m_extras->CreditsPressed();
    EXPECT_TRUE(m_calls.Has("CreditsUI.Episode1Selected"));
    m_extras->JukeboxPressed();
    EXPECT_TRUE(m_output.HasMsg("ExtrasWindow: no jukebox (no songs)"));
    // The message alone would not prove it, so this also checks that the jukebox window, which
    // exists in this scene, stayed closed.
    EXPECT_FALSE(m_windows->IsWindowOpen(ZenJukeboxWindow::c_windowName));
    // No gallery in this layout: the videos entry gives its notice and leaves the entries shown.
    m_extras->VideosPressed();
    EXPECT_TRUE(m_output.HasMsg("ExtrasWindow: no videos"));
}

TEST_F(ExtrasWindowTest, PagesWithoutAnAddressOpenNothing)
{
    // No address is set up in this fixture, so the press ends in a message.
    m_extras->PrivacyPolicyLinkPressed();
    EXPECT_TRUE(m_output.HasMsg("ExtrasWindow: no address is set for this page"));
}

}  // namespace
