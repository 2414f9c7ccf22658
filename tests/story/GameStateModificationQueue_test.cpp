/*
 * Exercises GameStateModel between LockOutPropertyChanges and UnLockPropertyChanges, the span in
 * which a save may read the committed members. A change made then is recorded in
 * lockedModificationQueue, and the getters fold the queue over the committed state so that the
 * game sees its own writes. Unlocking applies the entries in the order recorded and empties the
 * queue. The tests therefore look twice: through the getters for the folded value, and at members
 * such as currentValue or episodes for the committed one. The last test does this against a real
 * background save.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/json/JsonSerializer.h"
#include "foundation/json/KZ_AsyncSerializer.h"
#include "foundation/json/KZ_AsyncSerializerCallbackHandler.h"
#include "story/GameStateModifications.h"
#include "tests/story/GameStateFixture.h"

namespace {

using eState = EpisodePlaythroughModel::eEpisodePlayState;

class GameStateModificationQueueTest : public BrimorTest::GameStateFixture
{
protected:
    // Set in the constructor because GoogleTest calls SetUp only after it.
    GameStateModificationQueueTest() { m_withStartUpUIBundles = true; }

    // Gives the committed state object itself. Reading currentValue through it goes past the
    // queue, which GetVal would fold in.
    GameStateVariableModel* MutableState(std::string_view name) { return const_cast<GameStateVariableModel*>(State(name)); }
};

TEST_F(GameStateModificationQueueTest, ALockedWriteReadsAtOnceAndReachesTheStateOnUnlock)
{
    GameStateModel& model = Model();
    GameStateVariableModel* foo = MutableState("Foo");
    std::vector<bool> detached;
    // Records for each event whether the state it carries is another object than the committed
    // one.
    m_manager->OnValueChange.Subscribe(&detached, [&detached, foo](GameStateObjectModel* state) { detached.push_back(state != foo); });
    model.LockOutPropertyChanges();
    // The lock does not count its calls: after two of them, the single unlock below lifts it.
    model.LockOutPropertyChanges();
    EXPECT_TRUE(model.IsLocked());
    EXPECT_EQ(model.SetValue("FOO", 5), 5);
    EXPECT_EQ(model.GetVal("foo"), 5);
    EXPECT_EQ(foo->currentValue, 2) << "the committed state keeps its value while a save reads it";
    EXPECT_EQ(model.SetValue("Foo", 7), 7);
    // AddValue starts from the folded value, so 7 and 1 make 8. Starting from the committed 2
    // would give 3 and lose the writes made under the lock.
    EXPECT_EQ(model.AddValue("foo", 1), 8);
    EXPECT_EQ(model.GetVal("Foo"), 8);
    EXPECT_EQ(model.GetInitialVal("Foo"), 2);
    // The events carry a state of their own with the new value, raised when the change is made.
    EXPECT_EQ(m_events, (std::vector<std::string>{"Foo=5", "Foo=7", "Foo=8"}));
    EXPECT_EQ(detached, (std::vector<bool>{true, true, true}));
    m_events.clear();

    // The committed state goes from 2 to 8 here. Subscribers already heard of each step when it
    // was made, so a second round of events would report old news.
    model.UnLockPropertyChanges();
    EXPECT_FALSE(model.IsLocked());
    EXPECT_EQ(foo->currentValue, 8);
    EXPECT_TRUE(model.lockedModificationQueue().empty());
    EXPECT_TRUE(m_events.empty()) << "applying raises nothing";

    // An unlock with nothing recorded only lifts the lock.
    model.LockOutPropertyChanges();
    model.UnLockPropertyChanges();
    EXPECT_EQ(foo->currentValue, 8);
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(GameStateModificationQueueTest, EveryKindOfChangeFoldsIntoItsReadsAndAppliesInOrder)
{
    GameStateModel& model = Model();
    // These four are committed before the lock, so the locked calls have a flag to clear, a choice
    // to remove, a text to replace and an episode record to change.
    model.SetFlag("kept", true);
    model.AddMinorChoice("waved");
    model.ModifyAddInfoCastValue("en", "Old news");
    model.HasEpisodeForName("E1");
    model.LockOutPropertyChanges();

    model.SetFlag("f", true);
    model.SetFlag("f", true);
    EXPECT_TRUE(model.GetFlag("f"));
    model.SetFlag("f", false);
    model.SetFlag("kept", false);
    EXPECT_FALSE(model.GetFlag("f"));
    EXPECT_FALSE(model.GetFlag("kept"));
    model.SetCurrentObjective("OBJ_ROW");
    EXPECT_EQ(model.GetCurrentObjective(), "OBJ_ROW");
    model.AddMajorChoice("c");
    model.AddMajorChoice("c");
    model.RemoveMinorChoice("waved");
    EXPECT_TRUE(model.HasMajorChoice("c"));
    EXPECT_FALSE(model.HasMinorChoice("waved"));
    // The old entry shows that the copy replaces what the caller's vector held and does not append
    // to it.
    std::vector<std::string> choices{"stale"};
    model.GetMajorChoiceListCopy(choices);
    EXPECT_EQ(choices, std::vector<std::string>{"c"});
    model.ModifyAddFloatDictValue("Tutorial", 3.0f);
    EXPECT_TRUE(model.HasFloatDictValue("tutorial"));
    EXPECT_EQ(model.GetFloatDictValue("TUTORIAL", 0.0f), 3.0f);
    EXPECT_EQ(model.GetFloatDictValue("other", 0.5f), 0.5f);
    model.ModifyAddInfoCastValue("en", "Fog");
    EXPECT_EQ(model.GetInfoCastValue("en", "none"), "Fog");
    model.SetGameTime(12.0f);
    model.SetTimeInGame(4.0f);
    EXPECT_EQ(model.GetGameTime(), 12.0f);
    EXPECT_EQ(model.GetTimeInGame(), 4.0f);
    model.SetEpisodeStateByName("E1", eState::kInProgress);
    // Unlike HasEpisodeForName, setting a state by name adds no record, so this call leaves
    // nothing in the queue for E5.
    model.SetEpisodeStateByName("E5", eState::kFinished);
    EXPECT_EQ(model.GetEpisodeStateByName("E1"), eState::kInProgress);
    EXPECT_EQ(model.GetEpisodeStateByNumber(1), eState::kInProgress);
    EXPECT_EQ(model.GetEpisodeStateByName("E5"), eState::kUnavailable) << "a name without a record records nothing";

    // Nothing committed has moved; the first flag write, the second choice and the unknown episode
    // were refused by the folded state, and the flag clears are recorded even for an unset flag.
    EXPECT_EQ(model.flags, std::vector<std::string>{"kept"});
    // The eleven are three for flags (f on, f off, kept off), two for choices, and one each for
    // the objective, the real value, the info-cast text, the two times and the state of E1.
    EXPECT_EQ(model.lockedModificationQueue().size(), 11u);
    EXPECT_EQ(model.gameTime, 0.0f);
    EXPECT_EQ(model.episodes[0]->episodeState, eState::kUnavailable);

    model.UnLockPropertyChanges();
    // Order matters for the flag f: it was switched on and then off, and applying those two the
    // other way round would leave it set.
    EXPECT_TRUE(model.flags.empty());
    EXPECT_EQ(model.currentObjective, "OBJ_ROW");
    EXPECT_EQ(model.majorChoiceVariables, std::vector<std::string>{"c"});
    EXPECT_TRUE(model.minorChoiceVariables.empty());
    EXPECT_EQ(model.floatValuesDict.at("tutorial"), 3.0f);
    EXPECT_EQ(model.infoCastCache.at("en"), "Fog");
    EXPECT_EQ(model.gameTime, 12.0f);
    EXPECT_EQ(model.timeInGame, 4.0f);
    EXPECT_EQ(model.episodes[0]->episodeState, eState::kInProgress);
}

// Under the lock the new owner is kept as a name and is looked up among the characters only when
// the change is applied. Without the lock the same gift would take the item from its owner at once
// and leave it to nobody.
TEST_F(GameStateModificationQueueTest, ALockedGiftToANameThatIsNoCharacterReadsThatNameUntilUnlock)
{
    GameStateModel& model = Model();
    model.LockOutPropertyChanges();
    EXPECT_EQ(model.Give("shell", "Stranger"), "mara");
    EXPECT_EQ(model.GetOwner("Shell"), "Stranger");
    EXPECT_TRUE(model.HasItem("stranger", "Shell"));
    EXPECT_EQ(model.Give("pebble", "tolvi"), "");
    // Take sees the gift that is still waiting, so it names tolvi as the previous owner although
    // the committed item never had one.
    EXPECT_EQ(model.Take("Pebble"), "tolvi");
    // The event for Shell already shows no owner, because Stranger matches no character, even
    // while GetOwner reads that name.
    EXPECT_EQ(m_events, (std::vector<std::string>{"Shell>", "Pebble>tolvi", "Pebble>"}));
    model.UnLockPropertyChanges();
    EXPECT_EQ(model.GetOwner("Shell"), "mara") << "an owner that cannot be resolved leaves the item where it was";
    EXPECT_TRUE(m_output.HasError("Could not apply GameStateItemModification because the new owner could not be resolved: Stranger"));
    EXPECT_EQ(model.GetOwner("Pebble"), "");
}

TEST_F(GameStateModificationQueueTest, LockedCheckpointChangesReadAtOnceAndApplyInOrder)
{
    GameStateModel& model = Model();
    model.AddModifyCheckpoint(BrimorTest::GameStateFixture::Checkpoint("E1_S01"));
    model.AddModifyCheckpoint(BrimorTest::GameStateFixture::Checkpoint("E1_S02"));
    model.SetCurrentCheckpoint(Current("E1_S03_MID", "E1"));
    model.LockOutPropertyChanges();

    // Removing the current checkpoint's identifier reads none at once and clears it on unlock.
    model.RemoveCheckpoint("E1_S03_MID");
    EXPECT_EQ(model.GetCurrentCheckpoint(), nullptr);
    // The getter reads none, but the committed checkpoint must stay in place, since a save could
    // still be reading it.
    EXPECT_NE(model.currentCheckpoint, nullptr);
    EXPECT_FALSE(model.HasCheckpoint("E1_S03_MID"));

    // Replacing a stored checkpoint records its removal and its addition; the new one ends last.
    std::unique_ptr<CheckpointModel> replacement = BrimorTest::GameStateFixture::Checkpoint("E1_S01");
    // The address is taken before the move, to show that the very object handed in is what the
    // list gives now and what the model stores after the unlock.
    CheckpointModel* replacementAt = replacement.get();
    model.AddModifyCheckpoint(std::move(replacement));
    std::vector<CheckpointModel*> list;
    model.GetCheckpointListCopy(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->pointIdentifier, "E1_S02");
    EXPECT_EQ(list[1], replacementAt);
    // The committed list still holds the old E1_S01 in first place; only the folded view has it
    // replaced.
    EXPECT_EQ(model.checkpoints.size(), 2u);
    EXPECT_EQ(model.checkpoints[0]->pointIdentifier, "E1_S01");

    // A new current checkpoint for episode 4 reads at once.
    model.SetE4CurrentCheckpoint(Current("E4_S01", "E4"));
    ASSERT_NE(model.GetE4CurrentCheckpoint(), nullptr);
    EXPECT_EQ(model.GetE4CurrentCheckpoint()->currentEpisode, "E4");
    EXPECT_TRUE(model.HasCheckpoint("E4_S01"));
    EXPECT_EQ(model.e4Checkpoint, nullptr);

    // The removal of E1_S01 has to be applied before the addition. Both carry the same identifier,
    // so a later removal could take the replacement away.
    model.UnLockPropertyChanges();
    EXPECT_EQ(model.currentCheckpoint, nullptr);
    ASSERT_EQ(model.checkpoints.size(), 2u);
    EXPECT_EQ(model.checkpoints[0]->pointIdentifier, "E1_S02");
    EXPECT_EQ(model.checkpoints[1].get(), replacementAt);
    ASSERT_NE(model.e4Checkpoint, nullptr);
    EXPECT_EQ(model.e4Checkpoint->stateCheckpoint->pointIdentifier, "E4_S01");
}

// Rebuilding calls and new records are treated differently under the lock: Bind, SyncStoryObjects
// and ResetToInitial are dropped for good, while new episode records are queued and added on
// unlock.
TEST_F(GameStateModificationQueueTest, BindSyncAndNewEpisodesWaitForTheUnlock)
{
    GameStateModel& model = Model();
    // The value 40 differs from the initial 2, so a binding that got through would show in GetVal.
    model.SetValue("Foo", 40, true);
    model.SetFlag("kept", true);
    model.HasEpisodeForName("E1");
    model.LockOutPropertyChanges();
    m_events.clear();

    model.Bind(&m_story);
    model.SyncStoryObjects(&m_story);
    model.ResetToInitial();
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(model.GetVal("Foo"), 40);
    EXPECT_EQ(model.flags, std::vector<std::string>{"kept"});

    // New play records wait in the queue, yet every episode read knows them.
    EXPECT_TRUE(model.HasEpisodeForName("E2"));
    model.AddEpisode("E3", eState::kFinished);
    // The E3 waiting in the queue already counts as existing, so this call is refused and the
    // state stays kFinished.
    model.AddEpisode("E3", eState::kNotPlayed);
    EXPECT_EQ(model.episodes.size(), 1u);
    EXPECT_EQ(model.GetEpisodeStateByName("E2"), eState::kUnavailable);
    EXPECT_EQ(model.GetEpisodeStateByNumber(3), eState::kFinished);
    // Number 2 belongs to a record that exists only in the queue, and its state can be changed
    // there all the same.
    model.SetEpisodeStateByNumber(2, eState::kInProgress);
    EXPECT_EQ(model.GetEpisodeStateByName("E2"), eState::kInProgress);
    // E2 is in progress and so comes before the finished E3, by the same rule as for committed
    // records.
    EXPECT_EQ(model.GetCurrentEpisodeName(), "E2");
    std::vector<EpisodePlaythroughModel*> records;
    model.GetEpisodeListCopy(records);
    // One committed record, E1, and two waiting ones, E2 and E3.
    EXPECT_EQ(records.size(), 3u);

    model.UnLockPropertyChanges();
    ASSERT_EQ(model.episodes.size(), 3u);
    // Queued records are appended in the order they were made, behind the committed E1.
    EXPECT_EQ(model.episodes[1]->name, "E2");
    EXPECT_EQ(model.episodes[1]->episodeState, eState::kInProgress);
    EXPECT_EQ(model.episodes[2]->episodeState, eState::kFinished);
    EXPECT_EQ(model.GetVal("Foo"), 40) << "a refused binding is not made up for on unlock";
}

TEST_F(GameStateModificationQueueTest, AChangeWhoseStateWentBeforeTheUnlockReportsInsteadOfWriting)
{
    GameStateModel& model = Model();
    model.LockOutPropertyChanges();
    model.SetValue("bar", 3);
    model.Give("Shell", "quenna");
    // The states go while the changes wait (only a test reaches in like this).
    model.variables.clear();
    model.items.clear();
    // The vectors were emptied directly, so the lookup tables must be rebuilt before the unlock,
    // or they would still lead to states that no longer exist.
    model.RebuildHashes();
    model.UnLockPropertyChanges();
    EXPECT_TRUE(m_output.HasError("Attempted to apply GameStateVariableModification but variableReference was null"));
    EXPECT_TRUE(m_output.HasError("Attempted to apply GameStateItemModification but itemReference was null"));

    // The base class only warns when it is applied, so a kind of list change has an effect only if
    // its own class overrides ApplyToGameState.
    GameStateModificationEntryListBase unimplemented(GameStateModificationEntryListBase::eListOperationType::kAddModify);
    unimplemented.ApplyToGameState();
    EXPECT_TRUE(m_output.HasWarning("GameStateModificationEntryListBase has attempted to Apply to Gamestate but it is not implemented"));
}

// Run by hand under ThreadSanitizer as well: the worker reads the saved members while the main thread
// keeps changing the state.
TEST_F(GameStateModificationQueueTest, ASaveReadsTheModelAsItWasLockedWhileTheGameGoesOn)
{
    GameStateModel& model = Model();
    // Enough states that the worker is still writing while the main thread works.
    for (int32_t i = 0; i < 2000; ++i)
        AddVariable("v" + std::to_string(i), i);
    model.SyncStoryObjects(&m_story);
    model.HasEpisodeForName("E1");
    // Taken before the lock, this text is what the background save has to match, whatever the main
    // thread does meanwhile.
    const std::string before = DataEditor::JsonSerializer::SerializeObject(model, DataEditor::JsonFormat::kStreamlined);
    ASSERT_FALSE(before.empty());

    std::optional<std::string> written;
    // The lock must come before Serialize: without it the writes below would change the members
    // while the worker reads them.
    model.LockOutPropertyChanges();
    ASSERT_TRUE(KZ_AsyncSerializer::Serialize(
        &model,
        [&written](KZ_AsyncSerializer::FinishedSerialization finished) {
            // A save without data is turned into an empty string. That ends the wait, and the
            // comparison then fails because the expected text is not empty.
            written = finished.m_serializedData ? std::string(finished.m_serializedData->begin(), finished.m_serializedData->end()) : "";
        },
        false));
    // The time limit makes a callback that never comes fail the assertion after the loop, where
    // the test would otherwise hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int32_t round = 0;
    while (!written && std::chrono::steady_clock::now() < giveUp)
    {
        // Both calls are refused under the lock, so they can be repeated each round without
        // touching what the worker reads.
        model.Bind(&m_story);
        model.SyncStoryObjects(&m_story);
        model.HasEpisodeForName("E2");
        // Only the first 50 rounds record changes. Reads fold the whole queue, so without a limit
        // each round would cost more than the one before.
        if (round < 50)
        {
            model.SetValue("v7", 1000 + round);
            model.SetFlag("f" + std::to_string(round), true);
            model.ModifyAddFloatDictValue("progress", static_cast<float>(round));
        }
        (void)model.GetVal("v7");
        (void)model.GetCurrentEpisodeName();
        ++round;
        // Update delivers the finished text to the callback, so without this call written would
        // stay empty until the time limit.
        KZ_AsyncSerializerCallbackHandler::Update();
    }
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, before) << "the save holds the model as it was when it was locked";
    // Unlocking waits until the text has arrived, because applying the queue writes to the members
    // the worker was reading.
    model.UnLockPropertyChanges();
    // The last writing round decides: after 3 rounds the value is 1002, and after 50 or more it is
    // 1049. Each writing round also set one flag of its own, which gives the count of flags below.
    EXPECT_EQ(model.GetVal("v7"), 1000 + std::min(round, 50) - 1);
    EXPECT_EQ(model.episodes.size(), 2u);
    EXPECT_EQ(model.flags.size(), static_cast<size_t>(std::min(round, 50)));
}

}  // namespace
