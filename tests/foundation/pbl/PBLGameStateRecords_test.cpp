/*
 * Feeds hand-built PBL payloads for the saved records (game state, save slot header, preferences,
 * story export) to PBLDeserializer and checks the objects that come out. The helpers nest: a
 * checkpoint writes a variable state, which writes a variable definition, and each object is
 * finished by Root, which adds the data object section with the unique id. The fixture clears the
 * shared registry around each test, because reading registers objects by id and may leave
 * references pending until FixupPointers runs. The last test cuts and alters such payloads to
 * check that a failed read leaves neither objects nor pending references behind.
 */
#include "foundation/pbl/PBLDeserializer.h"

#include "foundation/data/EditableDataObjectManager.h"
#include "save/GameDataSave.h"
#include "save/OmbrelPrefs.h"
#include "story/GameStateModel.h"
#include "story/StoryExport.h"
#include "support/CaptureOutput.h"
#include "tests/foundation/pbl/PBLBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ProtoBufLike;
using BrimorTest::PBLBytes;
using DataEditor::EditableDataObjectManager;
using WT = ProtoBufLike::WireType;
using PlayState = EpisodePlaythroughModel::eEpisodePlayState;

namespace {

// Several tests reuse ids such as "model" and "def-jace", so the registry is emptied on both sides
// of each one. The capture is a member, so it is already in place when SetUp runs and still there
// in TearDown.
class PBLGameStateRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { EditableDataObjectManager::Clear(); }
    void TearDown() override { EditableDataObjectManager::Clear(); }

    BrimorTest::CaptureOutput output;
};

// The root section of a data object: its unique id and, when given, its node name.
PBLBytes& Root(PBLBytes& b, std::string_view id, std::string_view name = {})
{
    // Has to be the last call for an object: section 4 closes the chain of classes and EndObject
    // closes the object itself. An empty name leaves property 2 out altogether instead of storing
    // an empty string.
    b.Section(4).String(1, id);
    if (!name.empty())
        b.String(2, name);
    return b.EndSection().EndObject();
}

// A story variable definition as older saves embed it (107's states carry whole definitions).
void Variable(PBLBytes& b, std::string_view id, std::string_view name, int32_t initial)
{
    // The chain runs from the object's own class to its base: 109, 103, then 4 from Root. Section
    // 103 holds nothing here but still takes its place in the chain.
    b.Section(109).Int(1, initial).EndSection().Section(103).EndSection();
    Root(b, id, name);
}

// Writes one state: property 1 embeds the whole definition, property 2 is the current value. Root,
// called by Variable, has already ended the nested object, so Close only has to end the property
// before the value is written.
void VariableState(PBLBytes& b, std::string_view stateId, std::string_view defId, std::string_view name, int32_t initial,
                   int32_t value)
{
    b.Section(108).OpenProperty(1);
    Variable(b, defId, name, initial);
    b.Close().Int(2, value).EndSection().Section(101).EndSection();
    Root(b, stateId);
}

// Writes a checkpoint with one variable state and one flag. The state's id is derived from the
// checkpoint's, so "cp-1" gives "cp-1-v" and two checkpoints don't clash. The definition id is the
// same each time, which makes every further checkpoint another copy of "def-courage".
void CheckpointChain(PBLBytes& b, std::string_view id, std::string_view point, std::string_view flag, int32_t value)
{
    b.Section(330).String(1, point).OpenProperty(2).Varint(1);
    VariableState(b, std::string(id) + "-v", "def-courage", "Courage", 1, value);
    b.Close().OpenProperty(4).Varint(1).Text(flag).Close().String(5, "OBJ_CP").String(6, "node-7").EndSection();
    Root(b, id);
}

// A whole game-state payload in the older PBL form: every saved member of the model set.
PBLBytes OlderGameStatePayload()
{
    PBLBytes b;
    b.Open().Section(107);
    // A list starts with its element count, which has to match the entries written before Close:
    // two states follow here.
    b.OpenProperty(1).Varint(2);
    VariableState(b, "state-courage", "def-courage", "Courage", 1, 4);
    VariableState(b, "state-trust", "def-trust", "Trust", 0, -3);
    b.Close();

    b.OpenProperty(2).Varint(1);
    // The order inside this item matters. The definition of the tape names "def-jace" as its
    // owner, but that character is written only afterwards, as property 2, so the reference cannot
    // be resolved when it is read.
    b.Section(102).OpenProperty(1);
    b.Section(104).String(1, "def-jace").String(2, "tex_tape").EndSection().Section(103).EndSection();
    Root(b, "def-tape", "Tape");
    b.Close().OpenProperty(2);
    // Here the chain is four deep: 106, 105, 103 and then 4 from Root.
    b.Section(106).Int(1, 1).EndSection().Section(105).String(1, "jace.bytes").EndSection().Section(103).EndSection();
    Root(b, "def-jace", "Jace");
    b.Close().EndSection().Section(101).EndSection();
    Root(b, "state-tape");
    b.Close();

    b.OpenProperty(3).Varint(2).Text("met_jace").Text("saw_tape").Close();
    b.String(4, "OBJ_FIND_TAPE");
    b.OpenProperty(9).Varint(1);
    CheckpointChain(b, "cp-1", "E1_S10_B", "met_jace", 2);
    b.Close();

    // A single object, not a list, so no count precedes its first section. The same holds for the
    // checkpoint nested in its property 1.
    b.OpenProperty(10).Section(331).OpenProperty(1);
    CheckpointChain(b, "cp-now", "E2_S01_A", "saw_tape", 3);
    b.Close().Bool(2, true).String(3, "E2").String(4, "E2_S01").OpenProperty(5).Varint(2).Text("n1").Text("n2").Close();
    b.Bool(6, true).EndSection();
    Root(b, "mid-now");
    b.Close();

    b.OpenProperty(13).Varint(3);
    b.Section(342).String(1, "E1").Int(2, 2).EndSection();
    Root(b, "ep-1");
    b.Section(342).String(1, "E2").Int(2, 1).EndSection();
    Root(b, "ep-2");
    // A retired state, stored as an unsigned number: the reader takes it as it stands.
    b.Section(342).String(1, "E3").Header(2, WT::kVarint).Varint(0xFFFFFFFFu).EndSection();
    Root(b, "ep-3");
    b.Close();

    // A dictionary is stored as a count followed by keys and values in turn: 2, then "tutorial",
    // 0.5, "graffitiIndex", 3.0.
    b.OpenProperty(14).Varint(2).Text("tutorial").Float(0.5f).Text("graffitiIndex").Float(3.0f).Close();
    b.Real(23, 5400.25f).Real(24, 3600.0f);
    b.OpenProperty(25).Varint(1).Text("E1_MAJOR_A").Close();
    b.OpenProperty(26).Varint(2).Text("E1_MINOR_A").Text("E1_MINOR_B").Close();
    b.OpenProperty(27).Varint(1).Text("en").Text("Weather: rain").Close();
    b.Int(30, 3);
    b.EndSection().Section(103).String(2, "state").EndSection();
    Root(b, "model");
    b.Close();
    return b;
}

} // namespace

// Reads the payload once and walks through the model in the order in which it was written. The
// fix-up in the middle and the reset at the end change shared state, so checks that depend on the
// registry have to stay on their side of those calls.
TEST_F(PBLGameStateRecordsTest, OlderPayloadReadsIntoTheWholeModel)
{
    auto model = PBLDeserializer::DeserializeFromBytes<GameStateModel>(OlderGameStatePayload());
    ASSERT_NE(model, nullptr) << output.Dump();
    EXPECT_EQ(model->uniqueId, "model");
    EXPECT_EQ(model->objectName, "state");

    ASSERT_EQ(model->variables.size(), 2u);
    ASSERT_NE(model->variables[0]->storyVariable, nullptr);
    EXPECT_EQ(model->variables[0]->storyVariable->nodeName, "Courage");
    EXPECT_EQ(model->variables[0]->storyVariable->initialValue, 1);
    EXPECT_EQ(model->variables[0]->currentValue, 4);
    EXPECT_EQ(model->variables[1]->storyVariable->uniqueId, "def-trust");
    EXPECT_EQ(model->variables[1]->currentValue, -3);

    ASSERT_EQ(model->items.size(), 1u);
    const GameStateItemModel& tape = *model->items[0];
    ASSERT_NE(tape.storyItem, nullptr);
    EXPECT_EQ(tape.storyItem->nodeName, "Tape");
    EXPECT_EQ(tape.storyItem->textureName, "tex_tape");
    ASSERT_NE(tape.currentOwnedBy, nullptr);
    EXPECT_EQ(tape.currentOwnedBy->nodeName, "Jace");
    EXPECT_EQ(tape.currentOwnedBy->sex, StoryCharacter::eSex::kMale);
    EXPECT_EQ(tape.currentOwnedBy->assetFilename, "jace.bytes");
    // The item's definition names its initial owner, read after it: the fix-up pass resolves it.
    EXPECT_EQ(tape.storyItem->initalOwnedBy, nullptr);
    // One reference is open: the tape's initial owner. The embedded definitions and the current
    // owner are stored whole inside their parents and need no lookup.
    EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 1u);
    EXPECT_TRUE(EditableDataObjectManager::FixupPointers()) << output.Dump();
    EXPECT_EQ(tape.storyItem->initalOwnedBy, tape.currentOwnedBy);

    EXPECT_EQ(model->flags, (std::vector<std::string>{"met_jace", "saw_tape"}));
    EXPECT_EQ(model->currentObjective, "OBJ_FIND_TAPE");

    ASSERT_EQ(model->checkpoints.size(), 1u);
    const CheckpointModel& stored = *model->checkpoints[0];
    EXPECT_EQ(stored.pointIdentifier, "E1_S10_B");
    ASSERT_EQ(stored.variables.size(), 1u);
    EXPECT_EQ(stored.variables[0]->currentValue, 2);
    EXPECT_EQ(stored.flags, std::vector<std::string>{"met_jace"});
    EXPECT_EQ(stored.currentObjective, "OBJ_CP");
    EXPECT_EQ(stored.m_nodeUID, "node-7");
    // Each checkpoint state embeds its own copy of the definition; the first one read keeps the id.
    ASSERT_NE(stored.variables[0]->storyVariable, nullptr);
    // Different objects with the same id. Code that compares definitions by address would
    // therefore treat the checkpoint's variable as another one.
    EXPECT_NE(stored.variables[0]->storyVariable, model->variables[0]->storyVariable);
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("def-courage"), model->variables[0]->storyVariable);
    // "def-courage" is stored three times: in the model's own state, in "cp-1" and in "cp-now".
    // The first is registered and each of the other two gives a warning, which makes 2.
    EXPECT_EQ(output.Warnings().size(), 2u) << output.Dump();

    ASSERT_NE(model->currentCheckpoint, nullptr);
    const MidLevelCheckpointModel& current = *model->currentCheckpoint;
    ASSERT_NE(current.stateCheckpoint, nullptr);
    EXPECT_EQ(current.stateCheckpoint->pointIdentifier, "E2_S01_A");
    EXPECT_TRUE(current.hasMidLevelData);
    EXPECT_EQ(current.currentEpisode, "E2");
    EXPECT_EQ(current.currentScene, "E2_S01");
    EXPECT_EQ(current.visitedNodes, (std::vector<std::string>{"n1", "n2"}));
    EXPECT_TRUE(current.goToNext);
    // Nothing was stored for this checkpoint, so it has to stay null beside the one that was read.
    EXPECT_EQ(model->e4Checkpoint, nullptr);

    ASSERT_EQ(model->episodes.size(), 3u);
    EXPECT_EQ(model->episodes[0]->name, "E1");
    EXPECT_EQ(model->episodes[0]->episodeState, PlayState::kFinished);
    EXPECT_EQ(model->episodes[1]->episodeState, PlayState::kInProgress);
    // The retired state was written as 0xFFFFFFFF, a plain varint of five bytes, and must still
    // arrive as its own enum value.
    EXPECT_EQ(model->episodes[2]->episodeState, PlayState::kUnavailableOLD);

    EXPECT_EQ(model->floatValuesDict.size(), 2u);
    EXPECT_FLOAT_EQ(model->floatValuesDict.at("tutorial"), 0.5f);
    EXPECT_FLOAT_EQ(model->floatValuesDict.at("graffitiIndex"), 3.0f);
    EXPECT_FLOAT_EQ(model->GetGameTime(), 5400.25f);
    EXPECT_FLOAT_EQ(model->GetTimeInGame(), 3600.0f);
    EXPECT_EQ(model->majorChoiceVariables, std::vector<std::string>{"E1_MAJOR_A"});
    EXPECT_EQ(model->minorChoiceVariables, (std::vector<std::string>{"E1_MINOR_A", "E1_MINOR_B"}));
    EXPECT_EQ(model->infoCastCache.at("en"), "Weather: rain");
    EXPECT_EQ(model->versionFlags, 3);

    // Every data object of the payload is registered: the model, its states, the embedded
    // definitions, the checkpoints and the episode records.
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("model"), model.get());
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("def-jace"), tape.currentOwnedBy);
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("ep-3"), model->episodes[2].get());
    // Destroying the model has to take its nested objects out of the registry too. The count is
    // read before TearDown clears the registry, so an object left behind would be seen.
    model.reset();
    EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 0u);
}

// The payload holds the chain of sections 107, 103 and 4 without a single property, not even a
// unique id. Reading it must succeed, with empty lists, null pointers and zero numbers.
TEST_F(PBLGameStateRecordsTest, AModelWithNothingStoredKeepsItsDefaults)
{
    PBLBytes b;
    b.Open().EmptyChain({107, 103, 4}).Close();
    auto model = PBLDeserializer::DeserializeFromBytes<GameStateModel>(b);
    ASSERT_NE(model, nullptr) << output.Dump();
    EXPECT_TRUE(model->variables.empty());
    EXPECT_EQ(model->currentCheckpoint, nullptr);
    EXPECT_EQ(model->versionFlags, 0);
    EXPECT_EQ(model->GetGameTime(), 0.0f);
}

// The header caches the play state of each episode next to the date and the scene. Its two arrays
// are encoded differently, the date with zigzag varints and the states with plain ones, so a
// reader that treated them alike would get one of them wrong.
TEST_F(PBLGameStateRecordsTest, SaveSlotHeaderReadsItsDateAndCachedEpisodes)
{
    PBLBytes b;
    b.Open().Section(315).String(1, "E2").String(2, "E2_S03");
    // The date is an array of numbers: rank, length, then zigzag varints.
    b.OpenProperty(3).Varint(1).Varint(6);
    // Zigzag doubles a non-negative number, so the year 2026 goes out as 4052 and the month 12 as
    // 24. Read as plain varints, the parts would come back twice as large.
    for (int64_t part : {2026, 12, 27, 15, 36, 5})
        b.Varint(PBLFormat::ZigZagEncode(part));
    b.Close();
    // The cached play states are plain varints, the retired state as its unsigned form.
    b.OpenProperty(9).Varint(4).Varint(2).Varint(1).Varint(0).Varint(0xFFFFFFFFu).Close();
    b.EndSection();
    Root(b, "slot-1");
    b.Close();

    auto save = PBLDeserializer::DeserializeFromBytes<GameDataSave>(b);
    ASSERT_NE(save, nullptr) << output.Dump();
    EXPECT_EQ(save->currentEpisode, "E2");
    EXPECT_EQ(save->currentScene, "E2_S03");
    EXPECT_EQ(save->saveDate, (std::vector<int32_t>{2026, 12, 27, 15, 36, 5}));
    EXPECT_EQ(save->cachedEpisodes, (std::vector<PlayState>{PlayState::kFinished, PlayState::kInProgress,
                                                             PlayState::kNotPlayed, PlayState::kUnavailableOLD}));
}

// Covers two unrelated records. The story part is the counterpart to the older game state: there
// the owner follows the item that names it, here it comes first.
TEST_F(PBLGameStateRecordsTest, PreferencesAndInitialStoryDataRead)
{
    PBLBytes prefs;
    prefs.Open().Section(329).OpenProperty(1).Varint(1).Text("BUNDLE_VERSION_e1").Float(4.0f).Close();
    prefs.OpenProperty(2).Varint(1).Text("PF_LANG_CODE").Text("fr").Close().EndSection();
    Root(prefs, "prefs");
    prefs.Close();
    auto record = PBLDeserializer::DeserializeFromBytes<OmbrelPrefs>(prefs);
    ASSERT_NE(record, nullptr) << output.Dump();
    EXPECT_FLOAT_EQ(record->m_floatValues.at("BUNDLE_VERSION_e1"), 4.0f);
    EXPECT_EQ(record->m_stringValues.at("PF_LANG_CODE"), "fr");

    // The initial data: definitions in lists; an item naming its owner, defined earlier in the file,
    // is resolved at once.
    PBLBytes good;
    // Property 3, the characters, is deliberately written before property 2, the items. The
    // registry then already knows "def-jace" when the tape refers to it, and no fix-up is left
    // over.
    good.Open().Section(116).OpenProperty(3).Varint(1).Section(106).Int(1, 0).EndSection().Section(105).EndSection();
    good.Section(103).EndSection();
    Root(good, "def-jace", "Jace");
    good.Close().OpenProperty(2).Varint(1).Section(104).String(1, "def-jace").EndSection().Section(103).EndSection();
    Root(good, "def-tape", "Tape");
    good.Close().OpenProperty(5).Varint(1).Section(118).Int(1, 2).Int(2, 2).EndSection();
    Root(good, "verb-look");
    good.Close().EndSection().Section(103).String(1, "authored").EndSection();
    Root(good, "export");
    good.Close();

    auto story = PBLDeserializer::DeserializeFromBytes<StoryExport>(good);
    ASSERT_NE(story, nullptr) << output.Dump();
    EXPECT_EQ(story->comment, "authored");
    ASSERT_EQ(story->characters.size(), 1u);
    ASSERT_EQ(story->items.size(), 1u);
    // Checked without a call to FixupPointers, so the pointer must have been set during the read
    // itself.
    EXPECT_EQ(story->items[0]->initalOwnedBy, story->characters[0].get());
    EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 0u);
    EXPECT_EQ(story->characters[0]->sex, StoryCharacter::eSex::kFemale);
    ASSERT_EQ(story->verbs.size(), 1u);
    EXPECT_EQ(story->verbs[0]->interactionLocation, StoryVerb::eInteractionLoc::kTop);
    // Masking with the flag compares that one bit and leaves room for others in the same value.
    EXPECT_EQ(story->verbs[0]->flags & StoryVerb::StoryVerbFlag::kBoundary, StoryVerb::StoryVerbFlag::kBoundary);
}

// Covers three ways to fail: bytes that end too early, a dictionary with a repeated key, and a
// sound payload of a class other than the one asked for.
TEST_F(PBLGameStateRecordsTest, DamagedPayloadsFailWholeAndLeaveNothingRegistered)
{
    const PBLBytes good = OlderGameStatePayload();
    // Every prefix of the payload is refused and leaves the registry as it was.
    for (std::size_t length = 0; length < good.bytes().size(); ++length) {
        // A fresh capture per length, so that an error from a shorter cut cannot satisfy the check
        // for this one. It is gone when the loop ends, and later messages reach the fixture's
        // capture.
        BrimorTest::CaptureOutput captured;
        const std::vector<uint8_t> cut(good.bytes().begin(), good.bytes().begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(PBLDeserializer::DeserializeFromBytes(cut), nullptr) << length;
        EXPECT_FALSE(captured.Errors().empty()) << length;
        // Asserted rather than expected: an object left behind would still be registered at the
        // next length and make the failures after it meaningless.
        ASSERT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 0u) << length;
        ASSERT_EQ(EditableDataObjectManager::PendingFixupCount(), 0u) << length;
    }

    // A named real value stored twice.
    PBLBytes twice;
    twice.Open().Section(107).OpenProperty(1).Varint(1);
    VariableState(twice, "s", "d", "V", 0, 1);
    // The key "k" appears with 1.0 and then with 2.0. The read has to fail as a whole instead of
    // keeping either value, although the variable state before it was complete.
    twice.Close().OpenProperty(14).Varint(2).Text("k").Float(1.0f).Text("k").Float(2.0f).Close().EndSection();
    twice.Section(103).EndSection();
    Root(twice, "model");
    twice.Close();
    EXPECT_EQ(PBLDeserializer::DeserializeFromBytes(twice), nullptr);
    EXPECT_TRUE(output.HasError("Error deserializing from bytes")) << output.Dump();
    EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 0u);

    // A payload of another class is no model.
    PBLBytes other;
    other.Open().Section(342).String(1, "E1").EndSection();
    Root(other, "ep");
    other.Close();
    // Record 342 is complete and readable; the null comes from asking for a GameStateModel.
    EXPECT_EQ(PBLDeserializer::DeserializeFromBytes<GameStateModel>(other), nullptr);
}
