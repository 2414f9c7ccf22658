/*
 * Checks the bonus episode's save record by writing it from the fixture's model, reading it back
 * and merging it into that model. SetUp gives the model checkpoints and choices of more than one
 * episode, so the tests can tell what the record takes from what it leaves. The choice lists in
 * ChoiceVariables are static, so they are filled before each test and emptied after it. Damaged
 * text goes through the same reader, which shows two places of refusal: parsing, which yields
 * null, and applying, which yields false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "online/ChoiceVariables.h"
#include "save/GameDataSaveEbbmark.h"
#include "tests/story/GameStateFixture.h"

namespace {

using eState = EpisodePlaythroughModel::eEpisodePlayState;

// The fixture's model in the bonus episode: two episode-4 checkpoints among others, an episode-4
// current checkpoint and choices of episode 4 and of episode 1.
class GameDataSaveEbbmarkTest : public BrimorTest::GameStateFixture
{
protected:
    // The base SetUp comes first because Model() is used right after it. The gull choice is in
    // neither static list, and the tests expect the record to leave it out.
    void SetUp() override
    {
        GameStateFixture::SetUp();
        ChoiceVariables::m_e4MajorChoices = {{"e4_kept_the_map", {}}, {"e4_left_the_boat", {}}};
        ChoiceVariables::m_e4MinorChoices = {{"e4_waved", {}}};
        // The names probe the match: E4_S01 and the lower-case e4_s02_b are expected in the
        // record, while Episode4End is not, though its name also speaks of episode 4.
        for (const char* identifier : {"E3_S01", "E4_S01", "e4_s02_b", "Episode4End"})
            Model().AddModifyCheckpoint(Checkpoint(identifier));
        Model().SetE4CurrentCheckpoint(Current("E4_S02_B", "E4"));
        Model().AddMajorChoice("e1_saved_the_gull");
        Model().AddMajorChoice("e4_kept_the_map");
        Model().AddMinorChoice("e4_waved");
        Model().AddEpisode("E4", eState::kInProgress);
    }

    // The lists are static and outlive the fixture, so names left in them would be seen by later
    // tests in the same process.
    void TearDown() override
    {
        ChoiceVariables::m_e4MajorChoices.clear();
        ChoiceVariables::m_e4MinorChoices.clear();
        GameStateFixture::TearDown();
    }

    // The text is viewed in place, not copied, so it must live until the call returns. In
    // Read(Written()) the temporary string lasts to the end of the full expression, which is long
    // enough.
    static std::unique_ptr<GameDataSaveEbbmark> Read(std::string_view text)
    {
        return GameDataSaveEbbmark::ReadFromBuffer(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }

    std::string Written()
    {
        // The record is only pointed at the model. WriteToBuffer itself picks out what belongs to
        // the bonus episode.
        GameDataSaveEbbmark record;
        record.m_stateModel = &Model();
        const std::vector<uint8_t> bytes = record.WriteToBuffer();
        return std::string(bytes.begin(), bytes.end());
    }

    std::vector<std::string> CheckpointNames() const
    {
        // Names are listed in stored order, so comparing them also checks where a merge puts its
        // checkpoints.
        std::vector<std::string> names;
        for (const std::unique_ptr<CheckpointModel>& checkpoint : Model().checkpoints)
            names.push_back(checkpoint->pointIdentifier);
        return names;
    }
};

TEST_F(GameDataSaveEbbmarkTest, TheRecordKeepsOnlyWhatTheBonusEpisodeAdded)
{
    std::unique_ptr<GameDataSaveEbbmark> read = Read(Written());
    ASSERT_NE(read, nullptr) << m_output.Dump();
    std::vector<std::string> kept;
    for (const std::unique_ptr<CheckpointModel>& checkpoint : read->checkpoints)
        kept.push_back(checkpoint->pointIdentifier);
    EXPECT_EQ(kept, (std::vector<std::string>{"E4_S01", "e4_s02_b"}));
    ASSERT_NE(read->currentCheckpoint, nullptr);
    EXPECT_EQ(read->currentCheckpoint->stateCheckpoint->pointIdentifier, "E4_S02_B");
    EXPECT_EQ(read->majorChoices, (std::vector<std::string>{"e4_kept_the_map"}));
    EXPECT_EQ(read->minorChoices, (std::vector<std::string>{"e4_waved"}));
    EXPECT_EQ(read->ep4State, static_cast<int32_t>(eState::kInProgress));
    // The model keeps its own checkpoints.
    EXPECT_EQ(CheckpointNames(), (std::vector<std::string>{"E3_S01", "E4_S01", "e4_s02_b", "Episode4End"}));
}

TEST_F(GameDataSaveEbbmarkTest, MergingReplacesTheBonusEpisodeAndLeavesTheRestAlone)
{
    std::unique_ptr<GameDataSaveEbbmark> read = Read(Written());
    ASSERT_NE(read, nullptr);
    // Played on after the record was written: another episode-4 choice, a checkpoint gone, the episode finished.
    Model().AddMajorChoice("e4_left_the_boat");
    // The model now holds E3_S01, e4_s02_b and Episode4End, so one of the record's checkpoints is
    // missing and the other is still there.
    Model().RemoveCheckpoint("E4_S01");
    Model().SetE4CurrentCheckpoint(nullptr);
    Model().SetEpisodeStateByNumber(4, eState::kFinished);

    EXPECT_TRUE(read->ApplyToGameState());
    // The order shows a replacement: the remaining e4_s02_b is dropped, then the record's two
    // checkpoints are appended after those left alone. No duplicate stays.
    EXPECT_EQ(CheckpointNames(), (std::vector<std::string>{"E3_S01", "Episode4End", "E4_S01", "e4_s02_b"}));
    ASSERT_NE(Model().GetE4CurrentCheckpoint(), nullptr);
    EXPECT_EQ(Model().GetE4CurrentCheckpoint()->stateCheckpoint->pointIdentifier, "E4_S02_B");
    // The boat choice was added after the record was written, so it goes: the merge does not join
    // the two lists.
    EXPECT_EQ(Model().majorChoiceVariables, (std::vector<std::string>{"e1_saved_the_gull", "e4_kept_the_map"}));
    EXPECT_EQ(Model().minorChoiceVariables, (std::vector<std::string>{"e4_waved"}));
    EXPECT_EQ(Model().GetEpisodeStateByNumber(4), eState::kInProgress);
}

TEST_F(GameDataSaveEbbmarkTest, DamagedRecordsChangeNothing)
{
    // A record without its minor choices is read, but refused before anything merges.
    std::string text = Written();
    const std::string minor = "\"minorChoices\":[\"e4_waved\"]";
    ASSERT_NE(text.find(minor), std::string::npos) << text;
    // The member is swapped for another instead of being cut out, so the commas around it stay
    // right and the text still parses.
    text.replace(text.find(minor), minor.size(), "\"ep4State\":0");
    std::unique_ptr<GameDataSaveEbbmark> partial = Read(text);
    ASSERT_NE(partial, nullptr) << m_output.Dump();
    // With this checkpoint gone, a merge that began before the refusal would show by bringing it
    // back.
    Model().RemoveCheckpoint("E4_S01");
    EXPECT_FALSE(partial->ApplyToGameState());
    EXPECT_EQ(CheckpointNames(), (std::vector<std::string>{"E3_S01", "e4_s02_b", "Episode4End"}));
    EXPECT_EQ(Model().GetEpisodeStateByNumber(4), eState::kInProgress);

    m_output.Clear();
    EXPECT_EQ(Read("{not json"), nullptr);
    EXPECT_TRUE(m_output.HasError("GameDataSaveEbbmark: Bad JSON Header data: \n{not json")) << m_output.Dump();
    EXPECT_EQ(Read(""), nullptr);
    EXPECT_TRUE(m_output.HasError("GameDataSaveEbbmark.ReadFromBuffer: Could not read, passed buffer is null."));
    EXPECT_EQ(Read(std::string("PBL\xAA", 4) + std::string(8, '\0')), nullptr);
    // This text is well-formed JSON, so it is refused for its content: it names another type and
    // has none of the members a record needs.
    EXPECT_EQ(Read(R"({"$type":"GameStateModel","variables":[],"items":[],"flags":[]})"), nullptr);
}

}  // namespace
