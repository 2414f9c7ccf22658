/*
 * Drives an unlocked GameStateModel, built by the fixture from a small story, and compares what it
 * reads back, what it stores and which events it raises. Writes take effect at once here, because
 * no test takes the property lock. The events arrive in m_events as short texts in the order
 * raised, such as Foo=5 for a variable or Shell>quenna for an item, so a test with a noisy set-up
 * clears that list first. Variables, items, characters and real values are looked up in any letter
 * case, while flags, choices, episode names and checkpoint identifiers must match exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "support/AllocationCounter.h"
#include "tests/story/GameStateFixture.h"

namespace {

using eState = EpisodePlaythroughModel::eEpisodePlayState;

class GameStateModelTest : public BrimorTest::GameStateFixture
{
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is already in place
    // when the base class sets up.
    GameStateModelTest() { m_withStartUpUIBundles = true; }

    // Puts a record straight into the episodes vector, past HasEpisodeForName and AddEpisode, so
    // that a test chooses both the state and the place in the list. It suits an unlocked model
    // only, since nothing goes through the modification queue.
    void AddRecord(const std::string& name, eState state)
    {
        auto record = std::make_unique<EpisodePlaythroughModel>(name);
        record->episodeState = state;
        Model().episodes.push_back(std::move(record));
    }
};

// SetValue, AddValue and SubValue return the value the variable holds afterwards, so a write to an
// unknown name returns 0 and not the value that was passed in.
TEST_F(GameStateModelTest, VariablesAreFoundByTheirDefinitionsNodeNameInAnyCase)
{
    GameStateModel& model = Model();
    EXPECT_EQ(model.GetVal("Foo"), 2);
    EXPECT_EQ(model.GetVal("fOO"), 2);
    EXPECT_EQ(model.SetValue("foo", 5), 5);
    EXPECT_EQ(model.GetVal("Foo"), 5);
    EXPECT_EQ(model.GetInitialVal("FOO"), 2);
    // A state's own object name is not looked at: only its definition's node name.
    const_cast<GameStateVariableModel*>(State("bar"))->objectName = "Renamed";
    // The state behind bar now has the object name Renamed, yet the lookup still misses it: the
    // result is 0, not 9.
    EXPECT_EQ(model.SetValue("Renamed", 9), 0);
    EXPECT_EQ(model.GetVal("Renamed"), 0);

    // Unknown names read 0 and set nothing, silently.
    EXPECT_EQ(model.GetVal("nothing"), 0);
    EXPECT_EQ(model.SetValue("nothing", 4), 0);
    EXPECT_EQ(model.AddValue("nothing", 4), 0);
    // Quiet writes raise nothing; adding and taking away always raise.
    EXPECT_EQ(model.SetValue("bar", 3, true), 3);
    // The quiet write left 3, so adding 4 gives 7 and taking away 10 gives -3: values may go below
    // zero. The event list lacks bar=3 because that write was the quiet one.
    EXPECT_EQ(model.AddValue("bar", 4), 7);
    EXPECT_EQ(model.SubValue("BAR", 10), -3);
    EXPECT_EQ(m_events, (std::vector<std::string>{"Foo=5", "bar=7", "bar=-3"}));
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

// The event follows the call and not a change of state: setting a flag twice stores it once but
// raises two events, and clearing a flag that was never set raises one too.
TEST_F(GameStateModelTest, FlagsAreCaseSensitiveAndEveryWriteRaisesItsEvent)
{
    GameStateModel& model = Model();
    model.SetFlag("Seen_Harbour", true);
    model.SetFlag("Seen_Harbour", true);
    model.SetFlag("seen_harbour", false);
    model.SetFlag("Never_Set", false);
    EXPECT_EQ(model.flags, (std::vector<std::string>{"Seen_Harbour"}));
    EXPECT_TRUE(model.GetFlag("Seen_Harbour"));
    EXPECT_FALSE(model.GetFlag("seen_harbour"));
    EXPECT_EQ(m_events, (std::vector<std::string>{"flag Seen_Harbour on", "flag Seen_Harbour on", "flag seen_harbour off",
                                                  "flag Never_Set off"}));

    model.SetCurrentObjective("OBJ_FIND_THE_FERRY");
    EXPECT_EQ(model.GetCurrentObjective(), "OBJ_FIND_THE_FERRY");
    EXPECT_EQ(m_events.back(), "objective");

    // A choice is kept once however often it is added, so the list does not grow on the second
    // call.
    model.AddMajorChoice("saved_the_gull");
    model.AddMajorChoice("saved_the_gull");
    model.AddMinorChoice("Waved");
    EXPECT_EQ(model.majorChoiceVariables, std::vector<std::string>{"saved_the_gull"});
    EXPECT_FALSE(model.HasMinorChoice("waved"));
    model.RemoveMinorChoice("Waved");
    EXPECT_TRUE(model.minorChoiceVariables.empty());
}

// Give and Take return the previous owner, with an empty string for nobody. The gifts trace as
// mara to quenna, quenna to nobody because someone is no character, then Pebble from nobody to
// tolvi and back to nobody.
TEST_F(GameStateModelTest, ItemsChangeHandsByCharacterNameAndAnUnknownOwnerLeavesThemToNobody)
{
    GameStateModel& model = Model();
    EXPECT_EQ(model.GetOwner("shell"), "mara");
    EXPECT_TRUE(model.HasItem("MARA", "Shell"));
    EXPECT_FALSE(model.HasItem("", "Pebble")) << "nobody's item belongs to no name";
    EXPECT_EQ(model.Give("SHELL", "Quenna"), "mara");
    EXPECT_EQ(model.GetOwner("Shell"), "quenna");
    EXPECT_EQ(model.Give("Shell", "someone"), "quenna");
    EXPECT_EQ(model.GetOwner("Shell"), "");
    EXPECT_EQ(model.Give("Pebble", "tolvi"), "");
    EXPECT_EQ(model.Take("pebble"), "tolvi");
    // An unknown item also returns an empty string, so the return value cannot tell it from an
    // item nobody owned. The event list below can: these two calls add nothing to it.
    EXPECT_EQ(model.Give("no_such_item", "tolvi"), "");
    EXPECT_EQ(model.Take("no_such_item"), "");
    EXPECT_EQ(m_events, (std::vector<std::string>{"Shell>quenna", "Shell>", "Pebble>tolvi", "Pebble>"}));
    EXPECT_TRUE(model.HasCharacter("QUENNA"));
    // The character's objectName keeps its capital, while GetOwner reads the same character as
    // quenna.
    EXPECT_EQ(model.GetCharacter("quenna")->objectName, "Quenna");
    EXPECT_FALSE(model.HasCharacter("someone"));
}

TEST_F(GameStateModelTest, TheInventoryCuePlaysForAPicturedItemAPlayerCharacterGetsFromSomeoneElse)
{
    struct Case
    {
        const char* item;
        const char* from;  // given to this owner first, quietly for the cue
        const char* to;
        bool plays;
    };
    // The cue needs all three conditions at once: an item with a picture, a receiver who is quenna
    // or tolvi, and a giver other than the receiver. Shell from quenna to tolvi therefore plays
    // although both are player characters, and mara to mara fails on the receiver as well as on
    // the giver.
    const Case cases[] = {
        {"Shell", "mara", "Quenna", true},   {"Shell", "mara", "tolvi", true},    {"Shell", "quenna", "quenna", false},
        {"Shell", "tolvi", "TOLVI", false},  {"Shell", "quenna", "tolvi", true},  {"Shell", "mara", "mara", false},
        {"Pebble", "mara", "quenna", false}, {"Shell", "mara", "stranger", false},
    };
    // Adding the component fills the static s_audioManager, which the assertion confirms before
    // the cases count on it.
    QuorvEngine::Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
    ASSERT_NE(ZaltAudioManager::s_audioManager, nullptr);
    for (const Case& c : cases)
    {
        Model().Give(c.item, c.from);
        // The gift that prepares a row can play the cue itself, as when Shell goes from tolvi,
        // left there by the second row, to quenna for the third. Clearing here leaves only the
        // tested gift in the record.
        m_calls.Clear();
        Model().Give(c.item, c.to);
        EXPECT_EQ(m_calls.Has("ZaltAudioManager.Play Inventory Global 0 -1 false"), c.plays) << c.item << " " << c.from << " to " << c.to;
    }
}

TEST_F(GameStateModelTest, RealValuesIgnoreLetterCaseAndASavesKeysReadAsWritten)
{
    GameStateModel& model = Model();
    EXPECT_FALSE(model.HasFloatDictValue("Tutorial"));
    EXPECT_EQ(model.GetFloatDictValue("Tutorial", 0.25f), 0.25f);
    model.ModifyAddFloatDictValue("Tutorial", 1.0f);
    // The second write finds the first one's entry despite the other letter case, so it replaces 1
    // with 2 and the size stays 1.
    model.ModifyAddFloatDictValue("tutorial", 2.0f);
    EXPECT_EQ(model.floatValuesDict.size(), 1u);
    EXPECT_EQ(model.GetFloatDictValue("TUTORIAL", 0.0f), 2.0f);

    // Info-cast keys, unlike the real values' keys, are matched exactly, so EN does not find en.
    model.ModifyAddInfoCastValue("en", "Fog over the harbour");
    EXPECT_TRUE(model.HasInfoCastValue("en"));
    EXPECT_FALSE(model.HasInfoCastValue("EN"));
    EXPECT_EQ(model.GetInfoCastValue("fr", "default"), "default");

    std::unique_ptr<GameStateModel> read = DataEditor::JsonSerializer::DeserializeJsonObject<GameStateModel>(
        std::string(R"({"$type":"GameStateModel","floatValuesDict":{"GraffitiIndex":3,"f_progress":0.5}})"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->floatValuesDict.size(), 2u);
    // The order ignores case too: f comes before g, so f_progress is first. A plain byte
    // comparison would put the capital G ahead of the small f.
    EXPECT_EQ(read->floatValuesDict.begin()->first, "f_progress");
    EXPECT_EQ(std::next(read->floatValuesDict.begin())->first, "GraffitiIndex");
    EXPECT_EQ(read->GetFloatDictValue("graffitiindex", 0.0f), 3.0f);
}

TEST_F(GameStateModelTest, EpisodeRecordsAreAddedOnceAndNumberedByTheirNames)
{
    GameStateModel& model = Model();
    // HasEpisodeForName is more than a query: for a name without a record it adds one in the state
    // kUnavailable and returns true. Only the empty name is refused, and the second call for E9
    // finds the record made by the first.
    EXPECT_FALSE(model.HasEpisodeForName(""));
    EXPECT_TRUE(model.HasEpisodeForName("E9"));
    EXPECT_TRUE(model.HasEpisodeForName("E9"));
    ASSERT_EQ(model.episodes.size(), 1u);
    EXPECT_EQ(model.episodes[0]->episodeState, eState::kUnavailable);
    EXPECT_FALSE(model.episodes[0]->uniqueId.empty()) << "a new record has an identity of its own";
    EXPECT_EQ(model.GetEpisodeStateByName("e9"), eState::kUnavailable) << "episode names compare exactly";
    // The number is matched against the one read from each record's name, so 9 reaches E9. Number
    // 8 has no record and reads kUnavailable, and asking by number adds none.
    model.SetEpisodeStateByNumber(9, eState::kInProgress);
    EXPECT_EQ(model.GetEpisodeStateByName("E9"), eState::kInProgress);
    EXPECT_EQ(model.GetEpisodeStateByNumber(9), eState::kInProgress);
    EXPECT_EQ(model.GetEpisodeStateByNumber(8), eState::kUnavailable);

    struct Case
    {
        const char* name;
        int32_t number;
    };
    // A leading E or e is dropped and the rest is read as a whole number with its sign, so E12
    // gives 12 and E-2 gives -2. Where no number follows, as in Ep3 or an empty name, the result
    // is 0.
    for (const Case& c : {Case{"E3", 3}, Case{"e3", 3}, Case{"Ep3", 0}, Case{"", 0}, Case{"E12", 12}, Case{"Bonus", 0}, Case{"E-2", -2}})
        EXPECT_EQ(EpisodePlaythroughModel(c.name).GetNumber(), c.number) << c.name;
    // The name comes back in lower case. Since lookups by name compare exactly, it does not match
    // a record called E4.
    EXPECT_EQ(EpisodePlaythroughModel::GetNameFromNumber(4), "e4");
    // Only the old value is translated; a current one such as kFinished passes through unchanged.
    EXPECT_EQ(EpisodePlaythroughModel::TryUpgradeState(eState::kUnavailableOLD), eState::kUnavailable);
    EXPECT_EQ(EpisodePlaythroughModel::TryUpgradeState(eState::kFinished), eState::kFinished);
}

TEST_F(GameStateModelTest, TheCurrentEpisodeIsInProgressElseTheLastFinishedElseTheFirstOpen)
{
    struct Case
    {
        std::vector<std::pair<const char*, eState>> records;
        const char* current;
    };
    // Last and first go by episode number and not by place in the list. E3 is the last finished
    // one even when listed first, and of E4 and E3, both not played, E3 is the first open one. An
    // episode in progress wins over a later finished one, and unavailable records never count, so
    // a list of only those gives an empty name.
    const Case cases[] = {
        {{{"E3", eState::kFinished}, {"E1", eState::kFinished}, {"E2", eState::kNotPlayed}}, "E3"},
        {{{"E1", eState::kFinished}, {"E2", eState::kNotPlayed}, {"E3", eState::kFinished}}, "E3"},
        {{{"E2", eState::kUnavailable}, {"E1", eState::kNotPlayed}}, "E1"},
        {{{"E3", eState::kFinished}, {"E2", eState::kInProgress}, {"E1", eState::kFinished}}, "E2"},
        {{{"E4", eState::kNotPlayed}, {"E3", eState::kNotPlayed}}, "E3"},
        {{{"E1", eState::kUnavailable}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases)
    {
        Model().episodes.clear();
        std::string text;
        for (const auto& [name, state] : c.records)
        {
            AddRecord(name, state);
            text += std::string(name) + " ";
        }
        EXPECT_EQ(Model().GetCurrentEpisodeName(), c.current) << text;
    }
    // A current checkpoint names the episode itself.
    Model().SetCurrentCheckpoint(Current("E1_S02", "E1"));
    // The last case left no records, so this name can only have come from the checkpoint.
    EXPECT_EQ(Model().GetCurrentEpisodeName(), "E1");
}

// Bind starts the model over from the story: flags, real values, checkpoints and episode records
// go, and the variables and items return to their initial values.
TEST_F(GameStateModelTest, BindClearsEveryFlagWithItsEventAndRaisesOneChangePerState)
{
    GameStateModel& model = Model();
    model.SetFlag("a", true);
    model.SetFlag("b", true);
    model.SetValue("Foo", 40);
    model.ModifyAddFloatDictValue("f_progress", 0.5f);
    model.AddModifyCheckpoint(Checkpoint("E1_S01"));
    model.SetCurrentCheckpoint(Current("E1_S01", "E1"));
    model.SetCurrentObjective("OBJ");
    model.versionFlags = 3;
    model.HasEpisodeForName("E1");
    // The set-up raised events of its own; from here on the list holds only what Bind raises.
    m_events.clear();

    model.Bind(&m_story);
    // The order is fixed: first the flags go off, then the variables follow in story order, then
    // the items. A state reports even when its value did not move, as bar=0 shows, while the
    // cleared real value, checkpoints and episode record raise nothing.
    EXPECT_EQ(m_events, (std::vector<std::string>{"flag a off", "flag b off", "Foo=2", "bar=0", "e1_graffiti_gull=0", "e4_s01_mirrorphoto=0",
                                                  "e4_s04_tookphoto=0", "Shell>mara", "Pebble>"}));
    EXPECT_TRUE(model.flags.empty());
    EXPECT_TRUE(model.floatValuesDict.empty());
    EXPECT_TRUE(model.checkpoints.empty());
    EXPECT_TRUE(model.episodes.empty());
    EXPECT_EQ(model.GetCurrentCheckpoint(), nullptr);
    EXPECT_EQ(model.GetVal("Foo"), 2);
    EXPECT_EQ(model.variables.size(), 5u);
    // Bind leaves the objective and the migration bits alone.
    EXPECT_EQ(model.GetCurrentObjective(), "OBJ");
    EXPECT_EQ(model.versionFlags, 3);
    // Bind makes new states, so the registry must lead from each unique id to the state now in the
    // model and not to one that was dropped.
    for (const std::unique_ptr<GameStateVariableModel>& state : model.variables)
        EXPECT_EQ(DataEditor::EditableDataObjectManager::GetRegisteredObject(state->uniqueId), state.get()) << state->Name();
}

TEST_F(GameStateModelTest, SyncKeepsOneStatePerNameAndARepeatedDefinitionOnlyResetsTheFirst)
{
    GameStateModel& model = Model();
    model.SetValue("Foo", 40, true);
    // The address is kept to show after the sync that the same object is still there, which
    // matters to anyone holding a pointer to it.
    const GameStateVariableModel* foo = State("Foo");
    AddVariable("FOO", 7);
    AddVariable("newcomer", 11);
    model.SyncStoryObjects(&m_story);
    // Five states from the fixture's story plus newcomer make six; FOO matches Foo in another case
    // and gets no state of its own.
    EXPECT_EQ(model.variables.size(), 6u);
    EXPECT_EQ(State("Foo"), foo) << "a known state is kept";
    EXPECT_EQ(model.GetVal("foo"), 7) << "reset first to 2, then by the repeated name to 7";
    EXPECT_EQ(model.GetVal("newcomer"), 11);
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "Foo=7"), 1);

    // The reset goes by the same rule, so the repeated definition does not turn up as a seventh
    // state.
    model.ResetToInitial();
    EXPECT_EQ(model.variables.size(), 6u);
}

TEST_F(GameStateModelTest, TheIgnoreListHoldsTheGraffitiAndTheEpisodeFourPhotos)
{
    GameStateModel& model = Model();
    // Binding asked the catalogue, which knows no graffiti here, so only the photos are listed yet.
    EXPECT_EQ(model.checkpointIgnoreVariables().size(), 2u);
    // Four names come to one new entry: the unknown one is skipped, and the repeats are dropped
    // whether or not their letter case differs.
    model.CreateIgnoreList({"e1_graffiti_gull", "not_a_variable", "E1_GRAFFITI_GULL", "e1_graffiti_gull"});
    std::vector<std::string> names;
    for (const GameStateVariableModel* variable : model.checkpointIgnoreVariables())
        names.emplace_back(variable->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"e4_s01_mirrorphoto", "e4_s04_tookphoto", "e1_graffiti_gull"}));
    EXPECT_TRUE(model.IgnoreListContainsName("E1_Graffiti_Gull"));
    EXPECT_FALSE(model.IgnoreListContainsName("Foo"));
    // A new binding drops the states the list named; the catalogue names the new ones.
    model.Bind(&m_story);
    EXPECT_FALSE(model.IgnoreListContainsName("e1_graffiti_gull"));
    EXPECT_TRUE(model.IgnoreListContainsName("e4_s04_tookphoto"));
}

TEST_F(GameStateModelTest, CheckpointsAreFoundStoredOrCurrentAndReplacedInTheLastPlace)
{
    GameStateModel& model = Model();
    model.AddModifyCheckpoint(Checkpoint("E1_S01"));
    model.AddModifyCheckpoint(Checkpoint("E1_S02"));
    // The raw pointer is kept for comparing addresses only; the model owns the checkpoint from the
    // next line on.
    CheckpointModel* replacement = Checkpoint("E1_S01").release();
    model.AddModifyCheckpoint(std::unique_ptr<CheckpointModel>(replacement));
    std::vector<CheckpointModel*> list;
    model.GetCheckpointListCopy(list);
    ASSERT_EQ(list.size(), 2u);
    // The list went from E1_S01, E1_S02 to E1_S02 and the new E1_S01: the old entry is taken out
    // and the replacement goes to the end, so a position does not outlive a replacement.
    EXPECT_EQ(list[0]->pointIdentifier, "E1_S02");
    EXPECT_EQ(list[1], replacement);
    EXPECT_EQ(model.GetCheckpointModelIndex("E1_S01"), 1);

    model.SetCurrentCheckpoint(Current("E1_S03_MID", "E1"));
    model.SetE4CurrentCheckpoint(Current("E4_S01", "E4"));
    // HasCheckpoint looks in three places: the stored list, the current checkpoint and the one for
    // episode 4. Neither of these two identifiers is in the stored list.
    EXPECT_TRUE(model.HasCheckpoint("E1_S03_MID"));
    EXPECT_TRUE(model.HasCheckpoint("E4_S01"));
    EXPECT_FALSE(model.HasCheckpoint("e1_s01"));
    EXPECT_TRUE(model.HasCurrentCheckpoint(false));
    // With false the answer comes from the ordinary current checkpoint, although one for episode 4
    // is set as well.
    EXPECT_EQ(model.GetCurrentCheckpointEpisode(false), "E1");
    // Removing the current checkpoint's identifier clears it; the episode-4 one is never removed so.
    model.RemoveCheckpoint("E1_S03_MID");
    EXPECT_EQ(model.GetCurrentCheckpoint(), nullptr);
    model.RemoveCheckpoint("E4_S01");
    EXPECT_NE(model.GetE4CurrentCheckpoint(), nullptr);
    model.RemoveCheckpoint("E1_S02");
    EXPECT_EQ(model.checkpoints.size(), 1u);
    // A null checkpoint is ignored and leaves the list as it was.
    model.AddModifyCheckpoint(nullptr);
    EXPECT_EQ(model.checkpoints.size(), 1u);
}

// The reads are called often enough in the test to separate warm-up from steady use: one run sizes
// the caller's vectors, the next is counted. The names are long so that a temporary string made
// during a lookup would need the heap and show up in the count.
TEST_F(GameStateModelTest, ReadsAllocateNothingAfterTheFirstCall)
{
    GameStateModel& model = Model();
    for (const char* id : {"a_rather_long_major_choice_identifier", "another_rather_long_major_choice"})
        model.AddMajorChoice(id);
    model.AddModifyCheckpoint(Checkpoint("E1_S01"));
    model.HasEpisodeForName("E2");
    model.HasEpisodeForName("E1");
    model.ModifyAddFloatDictValue("a_rather_long_real_value_key_name", 1.0f);
    std::vector<std::string> choices;
    std::vector<CheckpointModel*> checkpoints;
    std::vector<EpisodePlaythroughModel*> episodes;
    auto read = [&] {
        int32_t sum = model.GetVal("a_variable_name_that_is_not_known_at_all") + model.GetVal("FOO");
        sum += model.GetOwner("SHELL").size() + (model.HasItem("Mara", "Shell") ? 1 : 0);
        sum += model.GetFlag("a_flag_name_long_enough_to_need_the_heap") ? 1 : 0;
        sum += static_cast<int32_t>(model.GetFloatDictValue("A_RATHER_LONG_REAL_VALUE_KEY_NAME", 0.0f));
        sum += model.HasCheckpoint("E1_S01") ? 1 : 0;
        sum += model.GetCurrentEpisodeName().size();
        // The list copies must reuse the caller's storage. Clearing the vector of strings first
        // would free their buffers, and these long identifiers would then allocate again on every
        // call.
        model.GetMajorChoiceListCopy(choices);
        model.GetCheckpointListCopy(checkpoints);
        model.GetEpisodeListCopy(episodes);
        return sum;
    };
    read();
    // Counting starts only after the first run has given the three vectors their capacity.
    BrimorTest::AllocationCounter counter;
    const int32_t sum = read();
    EXPECT_EQ(counter.count(), 0);
    // The parts are 2 for Foo, 4 for the length of mara, then 1 each for HasItem, the real value
    // and the checkpoint. The unknown variable, the unset flag and the empty current episode name
    // add 0, as both records are unavailable.
    EXPECT_EQ(sum, 2 + 4 + 1 + 1 + 1);
    EXPECT_EQ(choices.size(), 2u);
}

// Events name the model they come from, and the manager passes on only those of its current one.
// For the stray model it logs an error in place of calling the subscribers.
TEST_F(GameStateModelTest, AnEventForAnotherModelIsReportedAndReachesNobody)
{
    GameStateModel stray;
    m_manager->InternalTriggerFlagChanged(&stray, "f", true);
    m_manager->InternalTriggerObjectiveChanged(&stray);
    // The wrong model is reported here even though no state is passed with it.
    m_manager->InternalTriggerValueChanged(&stray, nullptr);
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(m_output.HasError("Error in GameStateManager.InternalTriggerFlagChanged - event called for wrong save file!"));
    EXPECT_EQ(m_output.Errors().size(), 3u);
}

}  // namespace
