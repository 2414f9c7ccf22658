/*
 * Puts story states into the fixture's model, writes a save header from it, reads the bytes back
 * and compares the result with the expected episode, scene and episode states. Further tests feed
 * the reader hand-written JSON and malformed bytes, then check date formatting and the completion
 * rule on headers filled in directly. The round trip runs through the fixture's helpers, so what
 * is compared there is what survived serialisation. The cases of a table share one model or one
 * header, which is set anew for each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/OmbrelLanguage.h"
#include "save/GameDataSave.h"
#include "tests/story/GameStateFixture.h"

namespace {

using eState = EpisodePlaythroughModel::eEpisodePlayState;

class GameDataSaveTest : public BrimorTest::GameStateFixture
{
protected:
    // Both overloads return an owning pointer, which is null when the bytes can't be read as a
    // header, so callers check it before use.
    static std::unique_ptr<GameDataSave> Read(const std::vector<uint8_t>& bytes) { return GameDataSave::ReadFromBuffer(bytes); }
    static std::unique_ptr<GameDataSave> Read(std::string_view text)
    {
        return GameDataSave::ReadFromBuffer(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }

    // Serialises a temporary header that merely points at the fixture's model, then parses the
    // bytes. The returned object is a different one, so a field that was computed but not written
    // would show up as missing here.
    std::unique_ptr<GameDataSave> Header()
    {
        GameDataSave header;
        header.stateModel = &Model();
        return Read(header.WriteToBuffer());
    }
};

TEST_F(GameDataSaveTest, TheHeaderTellsWhereThePlayerStands)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, eState>> episodes;
        std::vector<const char*> stored;
        const char* current;  // empty: none
        const char* episode;
        const char* scene;
        // States expected after the round trip. They can differ from those in episodes, because
        // stored checkpoints also have a say.
        std::vector<eState> cached;
    };
    // The bonus cases show checkpoints overriding the model's state for E4: it goes in as
    // kFinished and comes out as kInProgress when just E4_S01 is stored, and goes in as
    // kInProgress and comes out as kFinished once Episode4End is stored too.
    const std::vector<Case> cases = {
        {"fresh", {}, {}, "", "GLOBAL_CODE_SAVEJUSTSTARTED", "GLOBAL_CODE_SAVEJUSTSTARTED", {}},
        {"an episode finished", {{"E1", eState::kFinished}, {"E2", eState::kNotPlayed}}, {}, "", "GLOBAL_CODE_READYTOSTARTEPISODE",
         "GLOBAL_CODE_READYTOSTARTEPISODE", {eState::kFinished, eState::kNotPlayed}},
        {"mid-scene", {{"E2", eState::kInProgress}}, {}, "E2_S03", "E2", "E2_S03_Lighthouse", {eState::kInProgress}},
        {"at an episode's end", {}, {}, "Episode1End", "GLOBAL_CODE_READYTOSTARTEPISODE", "GLOBAL_CODE_READYTOSTARTEPISODE", {}},
        {"at the story's end", {}, {"Episode3End"}, "Episode3End", "GLOBAL_CODE_STORYCOMPLETE", "GLOBAL_CODE_STORYCOMPLETE", {}},
        {"bonus episode begun",
         {{"E1", eState::kFinished}, {"E2", eState::kFinished}, {"E3", eState::kFinished}, {"E4", eState::kFinished}},
         {"E4_S01"},
         "",
         "GLOBAL_CODE_READYTOSTARTEPISODE",
         "GLOBAL_CODE_READYTOSTARTEPISODE",
         {eState::kFinished, eState::kFinished, eState::kFinished, eState::kInProgress}},
        {"bonus episode ended",
         {{"E1", eState::kFinished}, {"E2", eState::kFinished}, {"E3", eState::kFinished}, {"E4", eState::kInProgress}},
         {"E4_S01", "Episode4End"},
         "",
         "GLOBAL_CODE_READYTOSTARTEPISODE",
         "GLOBAL_CODE_READYTOSTARTEPISODE",
         {eState::kFinished, eState::kFinished, eState::kFinished, eState::kFinished}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The model outlives the loop body, so without this reset a case would inherit the
        // episodes and checkpoints of the one before.
        Model().ResetToInitial();
        for (const auto& [name, state] : c.episodes)
            Model().AddEpisode(name, state);
        for (const char* identifier : c.stored)
            Model().AddModifyCheckpoint(Checkpoint(identifier));
        // An empty identifier leaves the model without a current checkpoint, and the header then
        // has to derive its codes from the rest of the model.
        if (*c.current != '\0')
        {
            auto current = Current(c.current, c.episode);
            // Has to be set before the move below, which leaves the local pointer empty.
            current->currentScene = c.scene;
            Model().SetCurrentCheckpoint(std::move(current));
        }
        std::unique_ptr<GameDataSave> header = Header();
        // Stops the whole test rather than one case, since the lines below dereference the
        // pointer.
        ASSERT_NE(header, nullptr) << m_output.Dump();
        EXPECT_EQ(header->currentEpisode, c.episode);
        EXPECT_EQ(header->currentScene, c.scene);
        EXPECT_EQ(header->cachedEpisodes, c.cached);
        EXPECT_EQ(header->saveDate.size(), 3u);
    }
}

TEST_F(GameDataSaveTest, AHeaderWithoutAModelOrWithARetiredStateStillReads)
{
    GameDataSave bare;
    const std::vector<uint8_t> bytes = bare.WriteToBuffer();
    // Writing also fills in the source header itself: the id and date are checked on bare, not on
    // a copy read back.
    EXPECT_FALSE(bare.uniqueId.empty());
    ASSERT_EQ(bare.saveDate.size(), 3u);
    EXPECT_GE(bare.saveDate[2], 2024);

    std::unique_ptr<GameDataSave> old =
        Read(R"({"$type":"GameDataSave","currentEpisode":"E1","cachedEpisodes":["kUnavailableOLD","kFinished"],"saveDate":[7,3,2018]})");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->cachedEpisodes, (std::vector<eState>{eState::kUnavailable, eState::kFinished}));
    // Emptied so that the error looked for below can come from the next read alone.
    m_output.Clear();
    std::unique_ptr<GameDataSave> noStates = Read(R"({"$type":"GameDataSave","currentEpisode":"E1"})");
    ASSERT_NE(noStates, nullptr);
    EXPECT_TRUE(m_output.HasError("GameDataSave: Could not Deserialize Header: "));
    // The length 8 is spelled out because the literal contains zero bytes; without it the view
    // would end after four.
    for (std::string_view bad : {std::string_view(""), std::string_view("{oops"), std::string_view("PBL\xAA\0\0\0\0", 8)})
        EXPECT_EQ(Read(bad), nullptr);
}

TEST_F(GameDataSaveTest, DatesFollowTheLanguageAndCompletionFollowsTheEpisodeStates)
{
    GameDataSave header;
    // Stored as day, month, year. The numbers stay the same while the language changes, so the
    // text is put together at the time of the call.
    header.saveDate = {7, 3, 2018};
    const std::vector<std::pair<LanguageCode, const char*>> dates = {
        {LanguageCode::EN, "3 / 7 / 2018"}, {LanguageCode::DE, "7 . 3 . 2018"},   {LanguageCode::FR, "7 / 3 / 2018"},
        {LanguageCode::ES_MX, "7 / 3 / 2018"}, {LanguageCode::ZH_HANS, "2018 / 3 / 7"}, {LanguageCode::JA, "3 / 7 / 2018"},
    };
    for (const auto& [language, text] : dates)
    {
        OmbrelLanguage::TrySetLanguage(language);
        EXPECT_EQ(header.GetDateForCurrentLanguage(), text) << LanguageCodeName(language);
    }
    header.saveDate = {7, 3};
    EXPECT_EQ(header.GetDateForCurrentLanguage(), "!!INVALID DATE SAVED!!");

    struct Case
    {
        const char* episode;
        std::vector<eState> cached;
        bool completed;
    };
    // An episode name picks its own entry: E2 looks at the second state, and E3 with two states
    // has none, which counts as not completed. Between episodes, one finished and one unplayed
    // state give true, whereas an episode in progress or an empty list gives false.
    const std::vector<Case> cases = {
        {"E2", {eState::kFinished, eState::kFinished}, true},
        {"E2", {eState::kFinished, eState::kInProgress}, false},
        {"E3", {eState::kFinished, eState::kFinished}, false},
        {"GLOBAL_CODE_READYTOSTARTEPISODE", {}, false},
        {"GLOBAL_CODE_READYTOSTARTEPISODE", {eState::kFinished, eState::kNotPlayed}, true},
        {"GLOBAL_CODE_READYTOSTARTEPISODE", {eState::kFinished, eState::kInProgress}, false},
        {"GLOBAL_CODE_STORYCOMPLETE", {eState::kFinished, eState::kFinished}, false},
    };
    for (const Case& c : cases)
    {
        header.currentEpisode = c.episode;
        header.cachedEpisodes = c.cached;
        EXPECT_EQ(header.HasCurrentEpisodeBeenCompleted(), c.completed) << c.episode << " with " << c.cached.size() << " states";
    }
}

}  // namespace
