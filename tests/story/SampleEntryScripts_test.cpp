/*
 * Runs a journal page and a message thread that come from the sample level's data, and checks that
 * their text arrives on the journal and the burner phone. The set-up creates both windows,
 * switches to the level and waits for it to finish, after which the tests look up records by name
 * in its single scene project.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/BurnerSMSWindow.h"
#include "screens/JournalWindow.h"
#include "screens/TextMessageUI.h"
#include "story/SMSTextObject.h"
#include "story/JournalObject.h"
#include "story/SMSObject.h"
#include "storydata/SceneProject.h"
#include "tests/game/levels/LevelFixture.h"

namespace {

// The sample level's entry scripts, loaded as the game loads them.
class SampleEntryScriptsTest : public BrimorTest::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        m_journal = BrimorTest::MakeWindow<JournalWindow>(m_windows->entity()->scene());
        m_burner = BrimorTest::MakeWindow<BurnerSMSWindow>(m_windows->entity()->scene());
        m_levels->SwitchToLevel(SampleLevel());
        // A fatal failure in SetUp keeps the test body from running, so the test never works with
        // a half-loaded level or a null m_scene.
        ASSERT_TRUE(FinishSwitch()) << m_output.Dump();
        ASSERT_EQ(m_levels->CurrentLoadedLevel()->m_sceneProjects.size(), 1u);
        m_scene = m_levels->CurrentLoadedLevel()->m_sceneProjects.front();
    }

    template <class T>
    T* Record(const std::string& name) const
    {
        // Gives null when the child is of another kind, so a caller has to check the result before
        // using it.
        return dynamic_cast<T*>(m_scene->GetChild(name));
    }

    JournalWindow* m_journal = nullptr;
    BurnerSMSWindow* m_burner = nullptr;
    PlotloomData::SceneProject* m_scene = nullptr;
};

TEST_F(SampleEntryScriptsTest, TheJournalPageAndTheMessageThreadGiveTheirTextToTheirScreens)
{
    auto* page = Record<PlotloomData::JournalObject>("LastBus");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->ShouldShow());
    EXPECT_EQ(page->m_owningSceneProject, m_scene);
    EXPECT_TRUE(page->Trigger());
    // Both text steps arrive in their order in the data, although the journal was never opened.
    EXPECT_EQ(m_journal->m_currentTabText,
              (std::vector<std::string>{"The last bus left me at the top of the harbour steps.", "Somewhere below, a ferry horn."}));

    auto* thread = Record<PlotloomData::SMSObject>("TolviThread");
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->Seen());
    // With the journal closed the thread's message becomes a bubble of the burner phone.
    m_burner->m_message = QuorvEngine::Entity::Create("Bubble", m_windows->entity()->scene())->AddComponent<TextMessageUI>();
    // Called once the bubble is in place and before the thread runs, since the thread's message
    // takes its bubble from the pool read below.
    m_burner->InitThreadView(1);
    thread->Trigger();
    ASSERT_EQ(m_burner->m_messagePool->m_activeObjects.size(), 1u);
    const auto* bubble = static_cast<const TextMessageUI*>(m_burner->m_messagePool->m_activeObjects[0].get());
    // Stops here if the bubble was handed out without a message, as the next line reads through
    // the pointer.
    ASSERT_NE(bubble->m_textMessage, nullptr);
    EXPECT_EQ(bubble->m_textMessage->content, "Did you make the last bus?");
    EXPECT_TRUE(m_output.HasMsg("SMS bubble TextMessage00 received height 211")) << m_output.Dump();
}

}  // namespace
