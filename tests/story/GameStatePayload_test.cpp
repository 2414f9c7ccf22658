/*
 * Checks that a game state survives the trip out to a save and back. The running model is written
 * to a JSON buffer, read into a temporary model, and merged into the running one by
 * SetFromExisting, which also migrates poster flags and repairs a lost episode end. Saved states
 * refer to story definitions by unique id, so the fixture registers the definitions before a test
 * body runs. The last test covers the separate binary record form, where an id without a matching
 * definition leaves a null pointer and an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/files/MyBinaryReader.h"
#include "foundation/files/MyBinaryWriter.h"
#include "foundation/json/JsonUtil.h"
#include "screens/LocationTabUI.h"
#include "screens/PosterWindow.h"
#include "tests/story/GameStateFixture.h"

namespace {

using eState = EpisodePlaythroughModel::eEpisodePlayState;
using DataEditor::EditableDataObjectManager;

// The small story of the game-state fixture with its definitions registered, as the initial story
// data's are, so that saved states find them again by unique id.
class GameStatePayloadTest : public BrimorTest::GameStateFixture
{
protected:
    // The base SetUp runs after construction, so the option has to be set here to be in place by
    // then.
    GameStatePayloadTest() { m_withStartUpUIBundles = true; }

    void SetUp() override
    {
        GameStateFixture::SetUp();
        // The id comes first, because the registry looks an object up by its unique id. The
        // definitions stay owned by m_story.
        auto enter = [](DataEditor::EditableDataObject& definition) {
            definition.GenerateUniqueId();
            EditableDataObjectManager::RegisterObject(&definition);
        };
        for (auto& variable : m_story.variables)
            enter(*variable);
        for (auto& item : m_story.items)
            enter(*item);
        for (auto& character : m_story.characters)
            enter(*character);
    }

    void TearDown() override
    {
        // Both tables are static and outlive a test. The poster table holds the address of a
        // poster local to its test body and already gone by now, so an entry left behind would
        // dangle in the next test.
        PosterWindow::s_posterData.clear();
        LocationTabUI::s_locations.clear();
        GameStateFixture::TearDown();
    }

    static std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

    // The length goes along with the pointer, so zero bytes inside the text reach the reader too.
    // The result is null when the payload cannot be read.
    static std::unique_ptr<GameStateModel> Read(std::string_view text)
    {
        return GameStateModel::ReadFromBuffer(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }

    // A save of the running model as it is now, read back as a temporary model.
    std::unique_ptr<GameStateModel> SaveAndRead() const { return Read(Text(Model().WriteToBuffer())); }

    static std::unique_ptr<EpisodePlaythroughModel> Record(const std::string& name, eState state)
    {
        auto record = std::make_unique<EpisodePlaythroughModel>(name);
        record->episodeState = state;
        return record;
    }
};

TEST_F(GameStatePayloadTest, AFreshlyBoundModelWritesEveryListAndTheDataObjectMembers)
{
    const std::string text = Text(Model().WriteToBuffer());
    const QuorvEngine::Value decoded = DataEditor::JsonUtil::Decode(text);
    ASSERT_TRUE(decoded.IsTable()) << text;
    const QuorvEngine::ValueTable* root = decoded.AsTable();
    EXPECT_EQ(DataEditor::JsonUtil::JsonString(root, "$type", ""), "GameStateModel");
    for (std::string_view list : {"variables", "items", "flags", "checkpoints", "episodes", "majorChoiceVariables", "minorChoiceVariables"})
        EXPECT_NE(DataEditor::JsonUtil::JsonArray(root, list), nullptr) << list;
    // An unset checkpoint is left out of the object instead of being written as a null member.
    EXPECT_EQ(root->Find(std::string_view("currentCheckpoint")), nullptr);
    // The fallback of -1 differs from the expected 0, so a missing member fails the check too. The
    // Destroying checks fall back to true for the same reason.
    EXPECT_EQ(DataEditor::JsonUtil::JsonInt(root, "versionFlags", -1), 0);
    EXPECT_NE(root->Find(std::string_view("overridesDLC")), nullptr);
    EXPECT_NE(root->Find(std::string_view("uniqueId")), nullptr);
    EXPECT_FALSE(DataEditor::JsonUtil::JsonBool(root, "Destroying", true));

    // The pebble belongs to nobody: no owner member, and none after reading.
    const QuorvEngine::ValueList* items = DataEditor::JsonUtil::JsonArray(root, "items");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_NE(DataEditor::JsonUtil::JsonEntry(items, 0)->Find(std::string_view("currentOwnedBy")), nullptr);
    EXPECT_EQ(DataEditor::JsonUtil::JsonEntry(items, 1)->Find(std::string_view("currentOwnedBy")), nullptr);
    EXPECT_FALSE(DataEditor::JsonUtil::JsonBool(DataEditor::JsonUtil::JsonEntry(items, 0), "Destroying", true));
    std::unique_ptr<GameStateModel> read = Read(text);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->items.size(), 2u);
    EXPECT_EQ(read->items[1]->currentOwnedBy, nullptr);
    // Compared by address: the temporary model points at the registered character itself, not at a
    // copy.
    EXPECT_EQ(read->items[0]->currentOwnedBy, m_story.characters[2].get());
}

TEST_F(GameStatePayloadTest, WriteReadAndMergeRestoreTheWholeState)
{
    GameStateModel& model = Model();
    model.SetValue("Foo", 7);
    model.SetValue("bar", -3);
    model.Give("Pebble", "tolvi");
    model.Take("Shell");
    model.SetFlag("Met_Mara", true);
    model.SetCurrentObjective("OBJ_\xC3\xA9TOILE");  // a non-ASCII objective key
    model.AddMajorChoice("saved_the_gull");
    model.AddMinorChoice("waved");
    model.ModifyAddFloatDictValue("Tutorial", 0.5f);
    model.ModifyAddInfoCastValue("cast", "text");
    model.episodes.push_back(Record("E2", eState::kInProgress));
    auto checkpoint = Checkpoint("E2_S01");
    checkpoint->GenerateUniqueId();
    checkpoint->m_nodeUID = "node-7";
    model.AddModifyCheckpoint(std::move(checkpoint));

    const std::vector<uint8_t> bytes = model.WriteToBuffer();
    // The two bytes of the accented letter, C3 A9, lie above 127, so the writer has to escape them
    // for the whole buffer to stay ASCII.
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte < 128; }));
    const std::string text = Text(bytes);
    // The field m_nodeUID is saved under the name nodeUID. The quotes in the search text keep the
    // longer name from matching the shorter one.
    EXPECT_NE(text.find("\"nodeUID\""), std::string::npos);
    EXPECT_EQ(text.find("\"m_nodeUID\""), std::string::npos);

    std::unique_ptr<GameStateModel> read = Read(text);
    ASSERT_NE(read, nullptr);
    // Resetting puts Foo back from 7 to its initial 2, so the 7 found afterwards must have come
    // from the merge.
    model.ResetToInitial();
    ASSERT_EQ(model.GetVal("Foo"), 2);
    int loads = 0;
    GameStateManager::s_onModelLoadChanged.Subscribe(this, [&loads] { ++loads; });
    EXPECT_TRUE(model.SetFromExisting(read.get()));
    // Destroying the temporary model before the checks shows that the running one does not depend
    // on it; a checkpoint still borrowed from it would now dangle.
    read.reset();
    // The handler refers to the local counter, so it must be gone before this scope ends.
    GameStateManager::s_onModelLoadChanged.Unsubscribe(this);

    EXPECT_EQ(loads, 1);
    EXPECT_EQ(model.GetVal("Foo"), 7);
    EXPECT_EQ(model.GetVal("bar"), -3);
    EXPECT_EQ(model.GetOwner("Pebble"), "tolvi");
    EXPECT_EQ(model.GetOwner("Shell"), "");
    EXPECT_EQ(model.flags, std::vector<std::string>{"Met_Mara"});
    EXPECT_EQ(model.GetCurrentObjective(), "OBJ_\xC3\xA9TOILE");
    EXPECT_TRUE(model.HasMajorChoice("saved_the_gull"));
    EXPECT_TRUE(model.HasMinorChoice("waved"));
    // Stored as Tutorial and asked for as TUTORIAL: the key is matched without regard to case.
    EXPECT_FLOAT_EQ(model.GetFloatDictValue("TUTORIAL", 0.0f), 0.5f);
    EXPECT_EQ(model.GetInfoCastValue("cast", ""), "text");
    EXPECT_EQ(model.GetEpisodeStateByName("E2"), eState::kInProgress);
    ASSERT_EQ(model.checkpoints.size(), 1u);
    EXPECT_EQ(model.checkpoints[0]->m_nodeUID, "node-7");
    // Once merged, the model carries both migration bits, 1 + 2 = 3, even though no poster flag
    // was there to rename.
    EXPECT_EQ(model.versionFlags, 3);
    // The taken-over checkpoint is registered once, under its own id, and owned by the running model.
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject(model.checkpoints[0]->uniqueId), model.checkpoints[0].get());
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(GameStatePayloadTest, OlderSavesReadTheirRetiredNamesAndStates)
{
    const std::string text = Text(Model().WriteToBuffer());
    std::string older = text;
    const std::string episodes = "\"episodes\":[]";
    // If the writer's spacing changed, find would give npos and replace would throw, so this is
    // asserted first with the text shown.
    ASSERT_NE(older.find(episodes), std::string::npos) << older;
    older.replace(older.find(episodes), episodes.size(),
                  "\"episodes\":[{\"$type\":\"EpisodePlaythroughModel\",\"name\":\"E3\",\"episodeState\":\"kUnavailableOLD\"}]");
    const std::string checkpoints = "\"checkpoints\":[]";
    older.replace(older.find(checkpoints), checkpoints.size(),
                  "\"checkpoints\":[{\"$type\":\"CheckpointModel\",\"pointIdentifier\":\"E3_S01\",\"m_nodeUID\":\"old-node\"}]");
    std::unique_ptr<GameStateModel> read = Read(older);
    ASSERT_NE(read, nullptr) << m_output.Dump();
    ASSERT_EQ(read->episodes.size(), 1u);
    EXPECT_EQ(read->episodes[0]->episodeState, eState::kUnavailable);
    ASSERT_EQ(read->checkpoints.size(), 1u);
    // The old member name with its prefix is still accepted, though saves are now written with
    // nodeUID.
    EXPECT_EQ(read->checkpoints[0]->m_nodeUID, "old-node");
}

TEST_F(GameStatePayloadTest, BadPayloadsGiveNoneAndNeverAHalfMergedModel)
{
    // Four ways to be unreadable: no text, no JSON, JSON cut off inside a list, and sound JSON
    // whose root is a list rather than an object.
    for (std::string_view bad : {"", "not json", "{\"$type\":\"GameStateModel\",\"variables\":[", "[1,2]"})
    {
        m_output.Clear();
        EXPECT_EQ(Read(bad), nullptr) << bad;
        const std::vector<std::string> errors = m_output.Errors();
        EXPECT_NE(std::find(errors.begin(), errors.end(), "GameStateModel: Could not Deserialize Data: "), errors.end()) << m_output.Dump();
    }
    // PBL holding another class gives none.
    const std::string otherClass = std::string("PBL\xAA", 4) + std::string(8, '\0');
    EXPECT_EQ(Read(otherClass), nullptr);

    // A readable model that lacks the flags list is not merged.
    Model().SetValue("Foo", 9);
    std::unique_ptr<GameStateModel> partial = Read("{\"$type\":\"GameStateModel\",\"variables\":[],\"items\":[]}");
    ASSERT_NE(partial, nullptr);
    EXPECT_FALSE(Model().SetFromExisting(partial.get()));
    EXPECT_FALSE(Model().SetFromExisting(nullptr));
    // A merge that had begun would have reset Foo to its initial 2. The 9 still there shows that
    // the refusal comes before the variables are touched.
    EXPECT_EQ(Model().GetVal("Foo"), 9);
}

TEST_F(GameStatePayloadTest, ASaveWithFewerVariablesResetsTheRunningOnesFirst)
{
    Model().SetValue("Foo", 5);
    std::unique_ptr<GameStateModel> read = SaveAndRead();
    ASSERT_NE(read, nullptr);
    read->variables.erase(read->variables.begin());  // the save knows no "Foo"
    read->variables[0]->currentValue = 4;             // "bar"
    Model().SetValue("Foo", 6);
    EXPECT_TRUE(Model().SetFromExisting(read.get()));
    // Foo was 5 when saved and 6 when the merge began, yet ends at its initial 2: the merge resets
    // the variables, then applies the ones the save holds.
    EXPECT_EQ(Model().GetVal("Foo"), 2);
    EXPECT_EQ(Model().GetVal("bar"), 4);

    // While a background save holds the lock, the merge is skipped and reported as done.
    std::unique_ptr<GameStateModel> again = SaveAndRead();
    again->variables[1]->currentValue = 11;
    Model().LockOutPropertyChanges();
    EXPECT_TRUE(Model().SetFromExisting(again.get()));
    Model().UnLockPropertyChanges();
    // Still 4 and not 11. A true result therefore does not prove that the saved values were taken
    // over.
    EXPECT_EQ(Model().GetVal("bar"), 4);
}

TEST_F(GameStatePayloadTest, PosterFlagsAreMigratedOnceToOneLowerCaseFlagPerLocation)
{
    PlotloomData::PosterObject poster;
    poster.nodeName = "HarbourPoster";
    poster.textureName = "Harbour_MAP";
    poster.location = "Old Pier";
    // The table keeps the address, so the poster must outlive the merges below. Its key is the
    // node name in lower case.
    PosterWindow::s_posterData.emplace("harbourposter", &poster);
    LocationTabUI::s_locations = {"Old Pier"};

    Model().SetFlag("Show_PosterHarbour_MAP", true);
    Model().checkpoints.push_back(Checkpoint("E1_S02"));
    // A checkpoint carries a flag list of its own, which has to be migrated along with the
    // model's.
    Model().checkpoints.back()->flags = {"Show_PosterHarbour_MAP"};
    std::unique_ptr<GameStateModel> read = SaveAndRead();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->versionFlags, 0);
    m_events.clear();
    EXPECT_TRUE(Model().SetFromExisting(read.get()));
    // The texture name is lowered, and the location follows with its space turned into an
    // underscore: Harbour_MAP at Old Pier gives harbour_map and Old_Pier behind the unchanged
    // prefix.
    EXPECT_EQ(Model().flags, std::vector<std::string>{"Show_Posterharbour_map_Old_Pier"});
    EXPECT_EQ(Model().checkpoints[0]->flags, std::vector<std::string>{"Show_Posterharbour_map_Old_Pier"});
    EXPECT_EQ(Model().versionFlags, 3);
    EXPECT_NE(std::find(m_events.begin(), m_events.end(), "flag Show_Posterharbour_map_Old_Pier on"), m_events.end());

    // The second load finds both bits set and renames nothing.
    Model().flags = {"Show_PosterHarbour_MAP"};
    std::unique_ptr<GameStateModel> second = SaveAndRead();
    EXPECT_TRUE(Model().SetFromExisting(second.get()));
    EXPECT_EQ(Model().flags, std::vector<std::string>{"Show_PosterHarbour_MAP"});

    // An image override names the flag instead of the texture.
    poster.dataTags["imageOverride"] = "Gull_Sketch";
    EXPECT_EQ(poster.GetTextureName(), "Gull_Sketch");
    // The name is lowered and has no location added: Gull_Sketch gives Show_Postergull_sketch.
    EXPECT_EQ(poster.ShouldShowSaveName(), "Show_Postergull_sketch");
}

TEST_F(GameStatePayloadTest, TheEpisodeOneEndIsRepairedFromTheLastSceneWithListsOfItsOwn)
{
    GameStateModel& model = Model();
    // The setting for the repair: E1 is finished and the checkpoint of its last scene exists, but
    // none is named Episode1End.
    model.episodes.push_back(Record("E1", eState::kFinished));
    auto lastScene = Checkpoint("E1_S10_B");
    lastScene->m_nodeUID = "node-10";
    lastScene->flags = {"Met_Mara"};
    lastScene->currentObjective = "OBJ_HOME";
    lastScene->variables.push_back(std::make_unique<GameStateVariableModel>(m_story.variables[0].get(), 8));
    model.checkpoints.push_back(std::move(lastScene));
    std::unique_ptr<GameStateModel> read = SaveAndRead();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(model.SetFromExisting(read.get()));
    read.reset();
    ASSERT_EQ(model.checkpoints.size(), 2u);
    const CheckpointModel& end = *model.checkpoints[1];
    const CheckpointModel& source = *model.checkpoints[0];
    EXPECT_EQ(end.pointIdentifier, "Episode1End");
    // The node id is not copied: the source has node-10, the repaired end has none.
    EXPECT_EQ(end.m_nodeUID, "");
    EXPECT_EQ(end.flags, source.flags);
    EXPECT_EQ(end.currentObjective, "OBJ_HOME");
    ASSERT_EQ(end.variables.size(), 1u);
    // A different state object with the same value and definition. With a shared one, a change to
    // either checkpoint would show in the other.
    EXPECT_NE(end.variables[0].get(), source.variables[0].get());
    EXPECT_EQ(end.variables[0]->currentValue, 8);
    EXPECT_EQ(end.variables[0]->storyVariable, m_story.variables[0].get());

    // With neither checkpoint, the repair reports and changes nothing.
    model.checkpoints.clear();
    model.checkpoints.push_back(Checkpoint("E1_S03"));
    // E1 is still finished, but neither the list nor the current checkpoint offers the last scene
    // to copy from.
    model.SetCurrentCheckpoint(Current("E1_S04", "E1"));
    std::unique_ptr<GameStateModel> other = SaveAndRead();
    m_output.Clear();
    EXPECT_TRUE(model.SetFromExisting(other.get()));
    EXPECT_EQ(model.checkpoints.size(), 1u);
    EXPECT_EQ(m_output.Errors(), std::vector<std::string>{"Failed to fix EP1 end save after it wasn't written out"});
}

TEST_F(GameStatePayloadTest, TheRecordFormOfAStateNamesItsDefinitionsByIdAndReportsIdsThatNameNone)
{
    Model().SetValue("Foo", 7);
    // Records are written one after another and must be read back in the same order: Foo, the two
    // items, then the hand-made pair.
    MyBinaryWriter writer;
    State("Foo")->Serialize(writer);
    for (const std::unique_ptr<GameStateItemModel>& item : Model().items)
        item->Serialize(writer);  // Shell is Mara's, Pebble nobody's
    // Hand-made records: a definition id nobody registered, and a character's id where a variable's belongs.
    writer.WriteString("state-x");
    writer.WriteString("no-such-id");
    writer.WriteInt32(3);
    writer.WriteString("state-y");
    // This id is registered, so the lookup finds an object, and its class is what makes it
    // unusable.
    writer.WriteString(m_story.characters[0]->uniqueId);
    writer.WriteInt32(-1);

    m_output.Clear();
    MyBinaryReader reader(writer.bytes());
    GameStateVariableModel foo;
    foo.Deserialize(reader);
    EXPECT_EQ(foo.uniqueId, State("Foo")->uniqueId);
    EXPECT_EQ(foo.storyVariable, m_story.variables[0].get());
    EXPECT_EQ(foo.currentValue, 7);
    GameStateItemModel shell;
    GameStateItemModel pebble;
    shell.Deserialize(reader);
    pebble.Deserialize(reader);
    EXPECT_EQ(shell.storyItem, m_story.items[0].get());
    EXPECT_EQ(shell.currentOwnedBy, m_story.characters[2].get());
    EXPECT_EQ(pebble.storyItem, m_story.items[1].get());
    EXPECT_EQ(pebble.currentOwnedBy, nullptr);
    EXPECT_TRUE(m_output.Errors().empty()) << "an empty id is none without a message: " << m_output.Dump();

    GameStateVariableModel unknown;
    GameStateVariableModel wrongClass;
    unknown.Deserialize(reader);
    wrongClass.Deserialize(reader);
    // An unresolved id is no read failure: the reader goes on, and the value behind the id still
    // arrives as 3.
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(unknown.storyVariable, nullptr);
    EXPECT_EQ(unknown.readID, "no-such-id");
    EXPECT_EQ(unknown.currentValue, 3);
    EXPECT_EQ(wrongClass.storyVariable, nullptr);
    EXPECT_EQ(wrongClass.readID, m_story.characters[0]->uniqueId);
    // One message per failed lookup, in reading order. Comparing the whole list also rules out
    // further errors.
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{"GameStateVariableModel: Failed to fixup pointer no-such-id",
                                                           "GameStateVariableModel: Failed to fixup pointer " + m_story.characters[0]->uniqueId}));
}

}  // namespace
