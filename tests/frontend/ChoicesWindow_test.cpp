/*
 * Checks the choice statistics: turning a rate's text into a whole percentage, bringing a block's
 * shares to 100, picking the player's row and taking in the service's replies. The fixture builds
 * panels by hand from entities and components, and the tests call SetWorldPercent, Setup and the
 * reply callbacks directly. World shares land in each row's m_worldPercent; Setup then adjusts
 * them and writes the labels. The refresh test runs on a clock of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "frontend/ChoicesWindow.h"
#include "online/client/ResponseContext.h"
#include "tests/game/master/GameMasterFixture.h"
#include "support/AllocationCounter.h"
#include "support/CaptureOutput.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ChoiceUI.h"

using QuorvEngine::Entity;

namespace {

// One panel with one block of rows tagged "A", "B", "C"..., on the engine's scene, without a game
// master (every story variable reads 0).
class ChoicesWindowTest : public GameMasterFixture
{
protected:
    // Rows without an entry in `values` keep their default choice values, so a test that looks
    // just at shares passes the count alone. Tags follow the index from 'A': Panel(3) gives "A",
    // "B" and "C".
    ChoicesResultsUI* Panel(size_t rows, std::vector<std::vector<int32_t>> values = {})
    {
        Entity* panel = Entity::Create("Panel", m_engine->entryScene());
        auto* results = panel->AddComponent<ChoicesResultsUI>();
        Entity* block = Entity::Create("Block", m_engine->entryScene());
        block->transform()->SetParent(panel->transform(), false);
        auto* choice = block->AddComponent<ChoiceResultsUI>();
        choice->m_variables = {"harbour_choice"};
        for (size_t i = 0; i < rows; ++i)
        {
            Entity* row = Entity::Create("Row", m_engine->entryScene());
            auto* option = row->AddComponent<ChoiceOptionUI>();
            option->m_tag = std::string(1, static_cast<char>('A' + i));
            option->m_percent = Entity::Create("Percent", m_engine->entryScene())->AddComponent<OmbrelUiLabel>();
            if (i < values.size())
                option->m_choiceValues = values[i];
            choice->m_options.emplace_back(option);
        }
        results->m_choices.emplace_back(choice);
        return results;
    }
    static std::vector<int32_t> Shares(ChoicesResultsUI* panel)
    {
        std::vector<int32_t> shares;
        for (const auto& row : panel->m_choices[0]->m_options)
            shares.push_back(row->m_worldPercent);
        return shares;
    }
    static Kelvane::ResponseContextPtr Reply(const std::string& body)
    {
        auto response = std::make_shared<Kelvane::ResponseContext>();
        response->StatusCode = 200;
        response->SetBodyRaw(body);
        return response;
    }
    // The major panel has rows A and B, the minor one just A: a reply naming A reaches both
    // panels, and B has no row in the minor one.
    ChoicesWindow* Window()
    {
        Entity* root = Entity::Create("ChoicesWindow", m_engine->entryScene());
        auto* window = root->AddComponent<ChoicesWindow>();
        ChoicesResultsUI* major = Panel(2);
        window->m_majorChoices.emplace_back(major);
        window->m_minorChoices.emplace_back(Panel(1));
        return window;
    }
};

}  // namespace

// The service reports fractions; a rate of 1 is everyone, anything outside 0 < x <= 1 is no share.
TEST_F(ChoicesWindowTest, RatesBecomeWholePercentages)
{
    // Exact halves go to the even number: 0.125 is 12.5 and gives 12, 0.375 is 37.5 and gives 38,
    // 0.625 is 62.5 and gives 62. A "100" is not read as a percentage, and 1e-3 is a valid share
    // of 0.1 that rounds to 0. Rates out of range, NaN included, still return true.
    struct Case
    {
        const char* rate;
        int32_t percent;
    } cases[] = {
        {"1", 100}, {"0", 0}, {"100", 0}, {"250", 0}, {"1.5", 0}, {"-0.25", 0}, {"0.125", 12},
        {"0.375", 38}, {"0.625", 62}, {" 0.5 ", 50}, {"+0.2", 20}, {"NaN", 0}, {"1e-3", 0},
    };
    for (const Case& c : cases)
    {
        ChoicesResultsUI* panel = Panel(1);
        EXPECT_TRUE(panel->SetWorldPercent("A", c.rate)) << c.rate;
        EXPECT_EQ(panel->m_choices[0]->m_options[0]->m_worldPercent, c.percent) << c.rate;
        EXPECT_EQ(panel->m_choices[0]->m_options[0]->m_friendPercent, 0) << "the friends' share stays";
    }
    ChoicesResultsUI* panel = Panel(1);
    EXPECT_FALSE(panel->SetWorldPercent("A", "lots"));
    EXPECT_TRUE(panel->SetWorldPercent("Z", "lots")) << "no row of that tag: nothing to parse";
}

// Shares of a block are made to add up to 100 on the first largest row, never below 0.
TEST_F(ChoicesWindowTest, SetupAdjustsSharesToAHundred)
{
    // The first largest row takes the whole difference: {60, 50} is 10 over and becomes {50, 50},
    // {10, 40, 40} is 10 short and becomes {10, 50, 40}. {90, 90, 90} is 170 over, so 90 - 170 =
    // -80 is held at 0 and that block adds up to 180. A block of zeros stays as it is.
    struct Case
    {
        std::vector<int32_t> shares;
        std::vector<int32_t> expected;
    } cases[] = {
        {{33, 33, 33}, {34, 33, 33}}, {{60, 50}, {50, 50}},     {{0, 0}, {0, 0}},       {{100, 0}, {100, 0}},
        {{38, 62}, {38, 62}},         {{90, 90, 90}, {0, 90, 90}}, {{10, 40, 40}, {10, 50, 40}},
    };
    for (const Case& c : cases)
    {
        ChoicesResultsUI* panel = Panel(c.shares.size());
        for (size_t i = 0; i < c.shares.size(); ++i)
            panel->m_choices[0]->m_options[i]->m_worldPercent = c.shares[i];
        panel->Setup(true);
        EXPECT_EQ(Shares(panel), c.expected) << ::testing::PrintToString(c.shares);
        EXPECT_EQ(panel->m_choices[0]->m_options[0]->m_percent->text(), std::to_string(c.expected[0]) + "%");
    }
}

// Without a game state every variable reads 0: the row that lists 0 is the player's, a row that
// tests no variable counts as chosen too.
TEST_F(ChoicesWindowTest, TheChosenRowFollowsTheValues)
{
    // One match in a row's list is enough: the first lists 0 and 1 and is chosen, the second lists
    // 2 alone and is not.
    ChoicesResultsUI* panel = Panel(3, {{0, 1}, {2}, {-1}});
    panel->Setup(true);
    const auto& rows = panel->m_choices[0]->m_options;
    EXPECT_TRUE(rows[0]->m_isChosen);
    EXPECT_FALSE(rows[1]->m_isChosen);
    EXPECT_TRUE(rows[2]->m_isChosen);
}

// A reply applies to both panels of the shown episode; a reply without "results" is logged and
// asked again three times, then the attempts start again at 3.
TEST_F(ChoicesWindowTest, StatisticsRepliesAndRetries)
{
    ChoicesWindow* window = Window();
    // A rate may come as a JSON number or as text, and entries with an empty or absent s_factID
    // are passed over without failing the reply.
    window->OnGetWorldChoices(Reply(R"({"d":{"results":[{"s_factID":"A","f_rate":0.375},{"s_factID":"B","f_rate":"0.625"},)"
                                    R"({"s_factID":"","f_rate":1},{"f_rate":1}]}})"));
    EXPECT_EQ(Shares(window->m_majorChoices[0].get()), (std::vector<int32_t>{38, 62}));
    EXPECT_EQ(window->m_minorChoices[0]->m_choices[0]->m_options[0]->m_worldPercent, 38) << "the minor panel's row A too";
    EXPECT_EQ(window->m_retryAttempts, 3);

    BrimorTest::CaptureOutput output;
    // Each body fails in its own way: no results, no JSON, a rate that is no number. Each costs
    // one attempt, and the message gives the count before it is taken off, so the three read 3, 2
    // and 1 and leave 0.
    for (const char* bad : {R"({"d":{}})", "not json", R"({"d":{"results":[{"s_factID":"A","f_rate":"x"}]}})"})
    {
        window->OnGetWorldChoices(Reply(bad));
        EXPECT_TRUE(output.HasError("Handled exception in OnGetWorldChoices: ")) << bad;
    }
    EXPECT_TRUE(output.HasMsg("World Choices: Recieved null context, retrying: 3 attempts left"));
    EXPECT_TRUE(output.HasMsg("World Choices: Recieved null context, retrying: 1 attempts left"));
    EXPECT_EQ(window->m_retryAttempts, 0);
    window->OnGetWorldChoices(nullptr);
    EXPECT_EQ(window->m_retryAttempts, 3) << "no attempt left: back to 3, nothing sent";
    EXPECT_EQ(Shares(window->m_majorChoices[0].get()), (std::vector<int32_t>{38, 62})) << "shares already shown stay";

    // The friends' rates are logged, and a bad one named, with the server's control bytes made safe.
    output.Clear();
    window->OnGetFriendChoices(Reply(R"({"d":{"results":[{"s_factID":"A\u001b[2J","f_rate":"0.5"},)"
                                     R"({"s_factID":"B","f_rate":"\u0007x\u009b"}]}})"));
    EXPECT_TRUE(output.HasMsg("A\\x1B[2J: 0.5")) << output.Dump();
    // The JSON escape u009b becomes the two bytes C2 9B in UTF-8, so it is logged as two escapes,
    // while u0007 is one.
    EXPECT_TRUE(output.HasError("the rate \"\\x07x\\xC2\\x9B\" of B is not a number")) << output.Dump();
    for (const BrimorTest::CapturedMessage& message : output.Messages())
        EXPECT_EQ(message.text.find_first_of("\x1b\x07\xc2"), std::string::npos) << message.text;
}

// A ping answered after the window closed (or was never opened) changes nothing.
TEST_F(ChoicesWindowTest, ALatePingChangesNothing)
{
    ChoicesWindow* window = Window();
    window->m_scrollingLabel = Entity::Create("Ticker", m_engine->entryScene())->AddComponent<OmbrelUiLabel>();
    // The flags stand as if a ping were under way, though the window was never opened; the answer
    // must clear both and leave the label alone.
    window->m_checkingHXServer = true;
    window->m_waitingOnHXREsponse = true;
    BrimorTest::CaptureOutput output;
    auto failed = std::make_shared<Kelvane::ResponseContext>();
    failed->StatusCode = 503;
    window->HXServerOnlineCB(failed);
    EXPECT_FALSE(window->m_checkingHXServer);
    EXPECT_FALSE(window->m_waitingOnHXREsponse);
    EXPECT_TRUE(window->m_scrollingLabel->text().empty());
    window->HXServerOnlineCB(failed);
    EXPECT_TRUE(window->m_scrollingLabel->text().empty());
}

// Ten refreshes within the rolling period; the frame step prunes old ones and allocates nothing.
TEST_F(ChoicesWindowTest, RefreshLimitOnRealTime)
{
    double now = 1000.0;
    // The clock reads `now` by reference, so adding to it moves the time.
    QuorvEngine::Time::SetClock([&now] { return now; });
    ChoicesWindow* window = Window();
    Frames(1);
    for (int i = 0; i < 12; ++i)
    {
        window->RefreshPressed();
        Frames(1);
        now += 1.0;
    }
    EXPECT_EQ(window->m_refreshRequests.size(), 10u);
    EXPECT_FALSE(window->m_canRequestNewRefresh);
    {
        BrimorTest::AllocationCounter counter;
        Frames(3);
        EXPECT_EQ(counter.count(), 0);
    }
    // The loop left the clock at 1012, so it now reads 1312, 301 seconds after the last press at
    // 1011.
    now += 300.0;
    Frames(2);
    EXPECT_TRUE(window->m_canRequestNewRefresh);
    EXPECT_LT(window->m_refreshRequests.size(), 10u);
    // The clock refers to a local of this test and must not outlive it.
    QuorvEngine::Time::SetClock(nullptr);
}
