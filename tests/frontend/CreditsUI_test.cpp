/*
 * Tests the credits roll from the list of lines to the closed window. The first tests call the
 * static helpers alone: BuildBlocks groups typed lines into blocks, and CheckGlyphs marks
 * characters the font lacks. The fixture then boots a game, and StartRoll gives the credits window
 * 20 hand-made rows and its blocks directly, so these rolls need no bundle. As frames run, blocks
 * move from m_Credits into rows, rows roll out, and the last one out closes the window and raises
 * OnDoneScrolling.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UITable.h"
#include "frontend/CreditsUI.h"
#include "screens/UserInformWindow.h"
#include "storydata/BrimorCreditsObject.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWindows.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CreditsObject.h"
#include "ui/windows/CWindowManager.h"

using BrimorData::BrimorCreditsObject;
using Type = BrimorData::BrimorCreditsObject::CreditType;
using namespace QuorvEngine;

namespace {

// `owned` keeps the objects alive and `list` holds the raw pointers BuildBlocks takes, so a Lines
// has to outlive the call. The objects sit on the heap, so the pointers stay good while the
// vectors grow.
struct Lines
{
    std::vector<std::unique_ptr<BrimorCreditsObject>> owned;
    std::vector<BrimorCreditsObject*> list;
    Lines& Add(Type type, std::string text)
    {
        owned.push_back(std::make_unique<BrimorCreditsObject>());
        owned.back()->m_creditsType = type;
        owned.back()->text = std::move(text);
        list.push_back(owned.back().get());
        return *this;
    }
};

TEST(CreditsBlocks, LinesGroupIntoBlocksByTheirKind)
{
    Texture2D harbour;
    harbour.SetName("harbour");
    const std::vector<Texture2D*> textures{&harbour};
    {
        Lines lines;
        // The header closes the block begun before it, which is still empty, and the title closes
        // the header's. Body lines collect in the open block, joined by a newline with none at the
        // end.
        lines.Add(Type::kHeader, "Crew").Add(Type::kTitle, "Direction").Add(Type::kBody, "Ama").Add(Type::kBody, "Bex");
        const auto blocks = CreditsUI::BuildBlocks(lines.list, textures);
        ASSERT_EQ(blocks.size(), 3u) << "a leading header leaves an empty first block";
        EXPECT_TRUE(blocks[0].Header.empty() && blocks[0].Title.empty() && blocks[0].BodyText.empty());
        EXPECT_EQ(blocks[1].Header, "Crew");
        EXPECT_TRUE(blocks[1].Title.empty()) << "a title after a header starts its own block";
        EXPECT_EQ(blocks[2].Title, "Direction");
        EXPECT_EQ(blocks[2].BodyText, "Ama\nBex");
    }
    {
        Lines lines;
        // An image line names a texture and closes the open block whether or not it is found:
        // "missing" closes Art, so Cy starts the second block, and "harbour" closes that one with
        // its texture.
        lines.Add(Type::kTitle, "Art").Add(Type::kImage, "missing").Add(Type::kBody, "Cy").Add(Type::kImage, "harbour")
            .Add(Type::kSubheader, "Thanks");
        const auto blocks = CreditsUI::BuildBlocks(lines.list, textures);
        ASSERT_EQ(blocks.size(), 4u);
        EXPECT_EQ(blocks[0].Title, "Art");
        EXPECT_EQ(blocks[0].CreditImage, nullptr) << "a missing texture closes its block bare";
        EXPECT_EQ(blocks[1].BodyText, "Cy");
        EXPECT_EQ(blocks[1].CreditImage, &harbour);
        EXPECT_TRUE(blocks[2].Header2.empty() && blocks[2].BodyText.empty()) << "the subheader closes the empty block after the image";
        EXPECT_EQ(blocks[3].Header2, "Thanks");
    }
}

TEST(CreditsBlocks, EveryOccurrenceOfEachMissingCharacterIsMarkedByCharacterNotByte)
{
    UIFont font;
    // Space, tab and newline get no glyph here and still pass unmarked below. The accented letter
    // takes two bytes in UTF-8, so a check by byte would mark it although its glyph exists.
    for (char32_t c : {U'a', U'b', U'\u00e9'})
        font.SetGlyph(static_cast<uint32_t>(c), BMGlyph());
    EXPECT_EQ(CreditsUI::CheckGlyphs("ab\u00e9 a\tb\n", &font), "ab\u00e9 a\tb\n");
    EXPECT_EQ(CreditsUI::CheckGlyphs("a\u00f1bz \u00f1z", &font), "a{{\u00f1}}b{{z}} {{\u00f1}}{{z}}");
    EXPECT_EQ(CreditsUI::CheckGlyphs("zz", nullptr), "zz") << "no font, nothing to check";
}

// A started game master with the window manager, the credits window and a hand-made row pool.
class CreditsRollTest : public GameMasterFixture
{
protected:
    // The base SetUp comes first, because Boot and the entry scene are used right after it. If the
    // boot fails, the assertion leaves SetUp and Google Test does not run the test's body.
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Scene* scene = m_engine->entryScene();
        m_windows = Entity::Create("UI", scene)->AddComponent<CWindowManager>();
        m_credits = BrimorTest::MakeWindow<CreditsUI>(scene);
        BrimorTest::MakeWindow<UserInformWindow>(scene);
        m_credits->m_creditSpeed = 600.0f;
        m_credits->m_UIQueue->transform()->SetLocalPosition(Vector3(0.0f, 400.0f, 0.0f));
        Frames(1);
    }

    // The entity is inactive while its table and four labels are put in place, so the row is
    // switched on complete.
    CreditsObject* Row(int index)
    {
        Entity* e = Entity::Create("Credits" + std::to_string(index), m_engine->entryScene());
        e->SetActive(false);
        e->transform()->SetParent(m_credits->m_UIQueue->transform(), false);
        Entity* table = Entity::Create("Table", m_engine->entryScene());
        table->transform()->SetParent(e->transform(), false);
        table->AddComponent<UITable>();
        auto* row = e->AddComponent<CreditsObject>();
        for (auto* label : {&row->m_Header, &row->m_SubHeader, &row->m_Title, &row->m_Body})
        {
            Entity* l = Entity::Create("Line", m_engine->entryScene());
            l->transform()->SetParent(table->transform(), false);
            *label = l->AddComponent<OmbrelUiLabel>();
        }
        e->SetActive(true);
        return row;
    }

    // Rolling with the blocks on 20 rows, as a loaded bundle leaves it.
    void StartRoll(int blocks)
    {
        for (int i = 0; i < 20; ++i)
            m_credits->m_creditObjectPrefabsPool.push_back(Row(i));
        for (int i = 0; i < blocks; ++i)
            m_credits->m_Credits.push_back(CreditsUI::Credit{"", "", "Name " + std::to_string(i), "", nullptr});
        m_credits->m_dataLoaded = true;
        m_credits->m_creditsRolling = true;
        m_credits->OpenWindow(false);
        m_credits->OnDoneScrolling.Subscribe(this, [this] { ++m_done; });
    }
    // The condition is asked before each frame and once more after the last one, so one met by the
    // final frame still counts.
    bool FramesUntil(const std::function<bool()>& done, int32_t limit)
    {
        for (int32_t i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }
    bool Open() const { return m_windows->IsWindowOpen(m_credits); }
    // One frame with the key down and one after its release: two frames pass for each press.
    void Press(KeyCode key)
    {
        Input::script().KeyPress(key);
        Frames(1);
        Input::script().KeyRelease(key);
        Frames(1);
    }

    GameMaster* m_master = nullptr;
    CWindowManager* m_windows = nullptr;
    CreditsUI* m_credits = nullptr;
    // Counts the raises of OnDoneScrolling seen by StartRoll's listener; a test that rolls twice
    // sets it back itself.
    int m_done = 0;
};

TEST_F(CreditsRollTest, OneRowJoinsPerFrameAndTheTwentyFirstBlockWaitsForARowToLeave)
{
    StartRoll(21);
    m_credits->m_creditSpeed = 0.0f;  // nothing leaves while the pool fills
    // With one row joining per frame, 20 rows need 20 frames; the other five show that the 21st
    // block stays back for want of a row.
    Frames(25);
    EXPECT_EQ(m_credits->m_activeCreditObjectPrefabs.size(), 20u);
    EXPECT_EQ(m_credits->m_Credits.size(), 1u) << "the 21st block waits";
    m_credits->m_creditSpeed = 60000.0f;
    ASSERT_TRUE(FramesUntil([this] { return m_credits->m_Credits.empty(); }, 200));
    ASSERT_TRUE(FramesUntil([this] { return !Open(); }, 400)) << "the last row out ends the roll";
    EXPECT_EQ(m_done, 1);
    EXPECT_TRUE(m_credits->m_creditObjectPrefabsPool.empty()) << "the clean-up destroyed the pool";
    EXPECT_FALSE(m_credits->m_dataLoaded);
}

TEST_F(CreditsRollTest, AnyInputShowsTheExitHintItsInputEndsTheRollNextFrameAndZenBackAtOnce)
{
    StartRoll(5);
    m_credits->m_creditSpeed = 0.0f;
    Frames(2);
    Press(KeyCode::A);
    // The test has no language sheet, so the hint's text is empty; its input and time still show.
    EXPECT_EQ(UserInformWindow::s_requestedKey, eGameInput::kSkipCutscene);
    EXPECT_FLOAT_EQ(UserInformWindow::s_messageTimer.TimeSet(), CreditsUI::c_exitHintSeconds);
    EXPECT_TRUE(Open());
    ASSERT_TRUE(UserInformWindow::s_callback);
    UserInformWindow::s_callback();
    EXPECT_TRUE(Open()) << "the roll ends on the next frame";
    Frames(1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(m_done, 1);
    EXPECT_FALSE(UserInformWindow::InformMessageRunning());

    m_done = 0;
    // StartRoll subscribes again under the same key, and the count of 1 below shows that its
    // listener is not run twice.
    StartRoll(5);
    Frames(2);
    // Press would run a second frame, and the roll has to be over within the first.
    Input::script().KeyPress(KeyCode::Space);
    Frames(1);
    Input::script().KeyRelease(KeyCode::Space);
    EXPECT_FALSE(Open()) << "zen back ends the roll in its frame";
    EXPECT_EQ(m_done, 1);
}

TEST_F(CreditsRollTest, AMissingBundleClosesAndStillRaisesDoneAndListenersLeavingWhileRaisedRunOnce)
{
    int first = 0;
    int second = 0;
    // The addresses of the locals serve as subscriber keys. The first listener removes itself
    // while the event is being raised, and the second, next in line, must still be called once.
    m_credits->OnDoneScrolling.Subscribe(&first, [&] {
        ++first;
        m_credits->OnDoneScrolling.Unsubscribe(&first);
    });
    m_credits->OnDoneScrolling.Subscribe(&second, [&] { ++second; });
    m_credits->Episode1Selected();
    Frames(1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "a listener leaving mid-raise skips none after it";
    EXPECT_TRUE(m_output.HasMsg("CreditsUI: no credits bundle Credits/ep1credits.dpf_ex.bytes"));
}

TEST_F(CreditsRollTest, WithoutLinesTheWindowStaysOpenAndOnlyBackClosesIt)
{
    StartRoll(0);
    m_credits->m_Credits.clear();
    // StartRoll marks the data as loaded even for 0 blocks, so the mark is taken off to get a
    // window without data.
    m_credits->m_dataLoaded = false;
    Frames(3);
    Press(KeyCode::Space);
    EXPECT_TRUE(Open()) << "the exit inputs do nothing without data";
    m_credits->Back();
    EXPECT_FALSE(Open());
    EXPECT_EQ(m_done, 1);
}

TEST_F(CreditsRollTest, AWarmRollFrameAllocatesNothing)
{
    Frames(3);
    // Frames without a roll set the allowance. Both measurements span three frames, so the counts
    // can be compared directly.
    int64_t idle = 0;
    {
        BrimorTest::AllocationCounter before;
        Frames(3);
        idle = before.count();
    }
    StartRoll(20);
    m_credits->m_creditSpeed = 1.0f;  // rising, but no row leaves during the check
    // All 20 rows have to be in before the count begins, so that joining is not measured.
    Frames(25);
    ASSERT_EQ(m_credits->m_activeCreditObjectPrefabs.size(), 20u);
    Frames(2);
    BrimorTest::AllocationCounter counter;
    Frames(3);
    // The fixture's bare game master allocates on its own each frame; the roll must add nothing to it.
    EXPECT_LE(counter.count(), idle);
}

}  // namespace
