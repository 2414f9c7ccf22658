/*
 * Builds a small catalogue of story records byte by byte, reads it through PBLDeserializer and
 * checks the resulting object tree. The helpers write a record as a chain of class sections from
 * the derived class down to its bases. Reading registers objects by unique id and queues pointers
 * whose target has not been read yet, and FixupPointers resolves those afterwards. The registry is
 * shared between tests, so the fixture clears it before and after each one. The last test cuts the
 * same bytes short at every length and expects a failed read that leaves the registry empty.
 */
#include "foundation/pbl/PBLDeserializer.h"

#include "foundation/data/EditableDataObjectManager.h"
#include "story/FWCompareCommand.h"
#include "story/FWCompoundConditional.h"
#include "story/FWGenericConditional.h"
#include "storydata/AchivemementObject.h"
#include "storydata/EpisodeObject.h"
#include "storydata/HintObject.h"
#include "storydata/LevelGraffitiVarObject.h"
#include "storydata/LevelLocalizationObject.h"
#include "storydata/LevelObject.h"
#include "storydata/MenuLevelObject.h"
#include "storydata/OutfitObject.h"
#include "storydata/SongObject.h"
#include "storydata/VideoObject.h"
#include "support/CaptureOutput.h"
#include "tests/foundation/pbl/PBLBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace ProtoBufLike;
using BrimorTest::PBLBytes;
using DataEditor::EditableDataObjectManager;

namespace {

class PBLCatalogueRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { EditableDataObjectManager::Clear(); }
    void TearDown() override { EditableDataObjectManager::Clear(); }

    // Captures messages for the whole test, so the assertions can look for warnings and print the
    // reader's complaints when a read fails.
    BrimorTest::CaptureOutput output;
};

using Children = std::vector<std::function<void(PBLBytes&)>>;

// The tail of a catalogue record's chain: the record base (333), the tree section with the children
// and the node name, and the root section with the unique id.
void RecordTail(PBLBytes& b, std::string_view id, std::string_view name, const Children& children = {})
{
    // The caller must already have written and ended the record's own section, because the chain
    // runs from the derived class to the root, for example 335, 333, 5, 4.
    b.Section(333).EndSection().Section(5);
    if (!children.empty()) {
        // The list's value is its count followed by the child objects. With no children the
        // property is left out altogether instead of being written with a count of 0.
        b.OpenProperty(1).Varint(children.size());
        for (const auto& child : children)
            child(b);
        // Close inserts the byte size measured since OpenProperty, so it has to come after the
        // last child. Children may open parts of their own, as the open positions form a stack.
        b.Close();
    }
    b.String(2, name).EndSection().Section(4).String(1, id).EndSection().EndObject();
}

// A record with no properties of its own, named by its node name.
std::function<void(PBLBytes&)> NamedRecord(uint32_t classId, std::string id, std::string name)
{
    // The lambda runs after NamedRecord has returned, so it captures by value and owns its copies
    // of the id and the name.
    return [=](PBLBytes& b) {
        b.Section(classId).EndSection();
        RecordTail(b, id, name);
    };
}

// compare "Courage" >= 3, as the embedded condition of an achievement.
void CompareCondition(PBLBytes& b)
{
    // Property 1 is the operator, whose value 1 reads back as kGE; 2 is the left variable and 4
    // the right-hand value.
    b.Section(112).Int(1, 1).String(2, "Courage").Int(4, 3).EndSection();
    // No size is written here. The caller has to wrap this object in an opened property, as the
    // achievement and the compound condition do.
    b.Section(110).String(3, "cond").EndSection().Section(4).String(1, "cmp").EndSection().EndObject();
}

// The catalogue tree: a root node holding an episode (which names its menus, stored after it), its
// level with localisation and graffiti children, an outfit, a song, a video, an achievement and a hint.
PBLBytes Catalogue()
{
    PBLBytes b;
    // The count must match the records written below: one episode, two menus, an outfit, a song, a
    // video, an achievement and two hints make 9. The object and its child list both stay open
    // until the end of the function.
    b.Open().Section(5).OpenProperty(1).Varint(9);

    // Kept as a lambda because RecordTail must write it inside the episode's child list, after the
    // count. The location value 7 reads back as Campus.
    const auto level = [](PBLBytes& b) {
        b.Section(335).String(1, "LVL_E1_S01").String(2, "UI/keyart_s01").String(3, "LVL_E1_S01_DESC").Int(4, 7);
        b.Int(5, 60).EndSection();
        RecordTail(b, "lvl-s01", "E1_S01",
                   {NamedRecord(337, "loc-s01", "E1_S01_Dialogue"), NamedRecord(338, "graf-1", "GRAFFITI_E1_01"),
                    NamedRecord(338, "graf-2", "GRAFFITI_E1_02")});
    };
    // Properties 9 and 10 hold the unique ids of menus, not the menus themselves. They must equal
    // the ids given to the two 336 records below, or the pointers cannot be resolved.
    b.Section(334).String(1, "EP_1_NAME").String(2, "UI/keyart_e1").String(9, "menu-e1").String(10, "menu-e1-done");
    b.String(11, "keyart_e1_small").EndSection();
    RecordTail(b, "ep-1", "E1", {level});

    // NamedRecord merely returns a writer; the trailing call with b is what puts the bytes here,
    // after the episode that refers to them.
    NamedRecord(336, "menu-e1", "menu_e1")(b);
    NamedRecord(336, "menu-e1-done", "menu_e1_finished")(b);

    b.Section(341).String(1, "OUTFIT_HOODIE").String(2, "outfit_hoodie").Int(3, 2).String(4, "selda_hoodie");
    b.Bool(5, true).String(7, "HOODIE_UNLOCKED").Bool(11, true).EndSection();
    RecordTail(b, "outfit-1", "Hoodie");

    b.Section(360).String(1, "Song_Rain").String(2, "Music").String(3, "Rain").String(4, "The Mills").EndSection();
    RecordTail(b, "song-1", "Rain");

    // Video type 1 reads back as kDevDiaries, which differs from the default, so the test can tell
    // a value that was read from one left untouched.
    b.Section(343).String(1, "dev_diary_1").String(2, "VID_1").String(3, "VID_1_DESC").String(4, "UI/vid1");
    b.String(5, "UI/vid1_small").Bool(6, true).Int(7, 1).EndSection();
    RecordTail(b, "video-1", "DevDiary1");

    // Property 2 holds a complete object with its own chain and end mark, nested inside this still
    // open section.
    b.Section(347).String(1, "ach_brave").OpenProperty(2);
    CompareCondition(b);
    // The string list is a count and then texts with their lengths, without a header per item: 1 +
    // (1 + 7) + (1 + 4) gives a size of 14 bytes. The numbers around it are the trophy index 4 and
    // the achievement index 9.
    b.Close().Int(3, 4).OpenProperty(4).Varint(2).Text("courage").Text("tape").Close().Int(5, 9).EndSection();
    RecordTail(b, "ach-1", "Brave");

    b.Section(390).String(1, "e1_s01").String(2, "Look around.").String(3, "HINT_1").EndSection();
    RecordTail(b, "hint-1", "Hint1");

    b.Section(390).String(1, "global").EndSection();
    RecordTail(b, "hint-2", "Hint2");

    // The first Close ends the child list, and the root's tree and root sections follow. The last
    // Close inserts the size of the whole object right behind the magic, so nothing may be
    // appended after it.
    b.Close().EndSection().Section(4).String(1, "catalogue").EndSection().EndObject().Close();
    return b;
}

} // namespace

TEST_F(PBLCatalogueRecordsTest, CatalogueTreeReadsWithItsMenuReferencesFixedUp)
{
    auto root = PBLDeserializer::DeserializeFromBytes<DataEditor::EditableDataObjectTreed>(Catalogue());
    ASSERT_NE(root, nullptr) << output.Dump();
    EXPECT_TRUE(output.Warnings().empty()) << output.Dump();
    ASSERT_EQ(root->m_children.size(), 9u);

    auto* episode = dynamic_cast<BrimorData::EpisodeObject*>(root->m_children[0].get());
    ASSERT_NE(episode, nullptr);
    EXPECT_EQ(episode->nodeName, "E1");
    EXPECT_EQ(episode->parent, root.get());
    EXPECT_EQ(episode->nameKey, "EP_1_NAME");
    EXPECT_EQ(episode->keyArt, "UI/keyart_e1");
    EXPECT_EQ(episode->keyArtSmall, "keyart_e1_small");
    // The menus come later in the file: none until the fix-up pass.
    EXPECT_EQ(episode->initialMenu, nullptr);
    EXPECT_EQ(episode->finishedEpisodeMenu, nullptr);
    // One entry for each of the episode's two menu pointers; nothing else in the catalogue refers
    // to another record by id.
    EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 2u);
    EXPECT_TRUE(EditableDataObjectManager::FixupPointers()) << output.Dump();
    ASSERT_NE(episode->initialMenu, nullptr);
    EXPECT_EQ(episode->initialMenu, root->m_children[1].get());
    EXPECT_EQ(episode->initialMenu->nodeName, "menu_e1");
    EXPECT_EQ(episode->finishedEpisodeMenu, root->m_children[2].get());

    std::vector<BrimorData::LevelObject*> levels;
    // The level is a direct child of the episode. One hit also shows that its localisation and
    // graffiti children are not taken for levels.
    episode->GetChildrenOfTypeRecursively(levels);
    ASSERT_EQ(levels.size(), 1u);
    const BrimorData::LevelObject& level = *levels[0];
    EXPECT_EQ(level.parent, episode);
    EXPECT_EQ(level.nameKey, "LVL_E1_S01");
    EXPECT_EQ(level.descriptionKey, "LVL_E1_S01_DESC");
    EXPECT_EQ(level.location, BrimorData::LevelObject::eLocation::Campus);
    EXPECT_EQ(level.highFPS, 60);
    std::vector<BrimorData::LevelLocalizationObject*> sheets;
    std::vector<BrimorData::LevelGraffitiVarObject*> graffiti;
    // The object behind the const reference is not const itself, so casting const away to call the
    // lookup is well defined.
    const_cast<BrimorData::LevelObject&>(level).GetChildrenOfType(sheets);
    const_cast<BrimorData::LevelObject&>(level).GetChildrenOfType(graffiti);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->nodeName, "E1_S01_Dialogue");
    // The level's three children split by type into one sheet and two graffiti records, and the
    // lookup keeps their stored order.
    ASSERT_EQ(graffiti.size(), 2u);
    EXPECT_EQ(graffiti[1]->nodeName, "GRAFFITI_E1_02");
    EXPECT_EQ(graffiti[1]->parent, &level);

    auto* outfit = dynamic_cast<BrimorData::OutfitObject*>(root->m_children[3].get());
    ASSERT_NE(outfit, nullptr);
    EXPECT_EQ(outfit->variableValue, 2);
    EXPECT_EQ(outfit->bundleName, "selda_hoodie");
    EXPECT_TRUE(outfit->dlc);
    EXPECT_EQ(outfit->optionalVarName, "HOODIE_UNLOCKED");
    EXPECT_TRUE(outfit->overridesDLC);  // the outfit's own section sets the data object's flag

    auto* song = dynamic_cast<BrimorData::SongObject*>(root->m_children[4].get());
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->cueName, "Song_Rain");
    EXPECT_EQ(song->sheetName, "Music");
    EXPECT_EQ(song->artist, "The Mills");

    auto* video = dynamic_cast<BrimorData::VideoObject*>(root->m_children[5].get());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->filename, "dev_diary_1");
    EXPECT_EQ(video->keyArtSmall, "UI/vid1_small");
    EXPECT_TRUE(video->available);
    EXPECT_EQ(video->videoType, BrimorData::VideoObject::eVideoTab::kDevDiaries);

    auto* achievement = dynamic_cast<BrimorData::AchivemementObject*>(root->m_children[6].get());
    ASSERT_NE(achievement, nullptr);
    EXPECT_EQ(achievement->idKey, "ach_brave");
    EXPECT_EQ(achievement->TrophyIndex, 4);
    EXPECT_EQ(achievement->AchievementIndex, 9);
    EXPECT_EQ(achievement->UnlockRelevantValues, (std::vector<std::string>{"courage", "tape"}));
    // The condition is held through a base pointer, so the cast proves that section 112 created
    // the right class.
    auto* condition = dynamic_cast<FWCompareCommand*>(achievement->UnlockCondition.get());
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->thisOp, FWCompareCommand::eCompareOp::kGE);
    EXPECT_EQ(condition->leftVariable, "Courage");
    EXPECT_EQ(condition->rightVal, 3);
    EXPECT_EQ(condition->objectName, "cond");

    // The hint key goes through its setter while loading, which upper-cases it.
    auto* hint = dynamic_cast<BrimorData::HintObject*>(root->m_children[7].get());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->hintkey(), "E1_S01");
    EXPECT_EQ(hint->HintText, "Look around.");
    EXPECT_EQ(hint->localizedKey, "HINT_1");
    // The stored text "global" has to come out equal to GLOBAL_HINT after passing through the same
    // setter.
    EXPECT_EQ(static_cast<BrimorData::HintObject*>(root->m_children[8].get())->hintkey(), BrimorData::HintObject::GLOBAL_HINT);

    // This record sits three levels below the root, under the episode and its level, so nested
    // children are registered as well.
    EXPECT_EQ(EditableDataObjectManager::GetRegisteredObject("graf-2"), graffiti[1]);
    // Destroying the root destroys the tree and takes its objects out of the registry. The raw
    // pointers gathered above dangle from here on.
    root.reset();
    EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 0u);
}

TEST_F(PBLCatalogueRecordsTest, ARecordOmittingItsPropertiesKeepsTheDefaults)
{
    PBLBytes b;
    // The record's own section is present but empty, so the values checked below can only come
    // from the class's defaults.
    b.Open().Section(359).EndSection();
    RecordTail(b, "line", "Line");
    b.Close();
    auto credit = PBLDeserializer::DeserializeFromBytes<BrimorData::BrimorCreditsObject>(b);
    ASSERT_NE(credit, nullptr) << output.Dump();
    EXPECT_EQ(credit->m_creditsType, BrimorData::BrimorCreditsObject::CreditType::kBody);

    PBLBytes v;
    v.Open().Section(343).EndSection();
    RecordTail(v, "video", "Video");
    v.Close();
    auto video = PBLDeserializer::DeserializeFromBytes<BrimorData::VideoObject>(v);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->videoType, BrimorData::VideoObject::eVideoTab::kAfterTheVellmar);
    EXPECT_FALSE(video->available);
}

TEST_F(PBLCatalogueRecordsTest, CompoundConditionsOwnBothSides)
{
    PBLBytes b;
    // Properties 1 and 2 each hold a whole condition object, and property 3 is the operator, where
    // 1 reads back as kOr.
    b.Open().Section(113).OpenProperty(1);
    CompareCondition(b);
    b.Close().OpenProperty(2).Section(377).String(1, "met_jace").EndSection().Section(110).EndSection();
    b.Section(4).String(1, "flag").EndSection().EndObject().Close().Int(3, 1).EndSection();
    // Property 1 of section 110 names the unique id "flag" of the right-hand condition. That
    // object was read earlier, inside section 113, so the link resolves at once and the test needs
    // no FixupPointers call.
    b.Section(110).String(1, "flag").EndSection().Section(4).String(1, "both").EndSection().EndObject().Close();

    auto both = PBLDeserializer::DeserializeFromBytes<FWCompoundConditional>(b);
    ASSERT_NE(both, nullptr) << output.Dump();
    EXPECT_EQ(both->compoundOp, FWCompoundConditional::eCompoundOp::kOr);
    ASSERT_NE(dynamic_cast<FWCompareCommand*>(both->lhs.get()), nullptr);
    auto* rhs = dynamic_cast<FWGenericConditional*>(both->rhs.get());
    ASSERT_NE(rhs, nullptr);
    EXPECT_EQ(rhs->flag, "met_jace");
    // The chain link names the right-hand side, registered by the same read.
    EXPECT_EQ(both->prev, rhs);
}

TEST_F(PBLCatalogueRecordsTest, DamagedCatalogueFailsWholeAndLeavesNothingBehind)
{
    const PBLBytes good = Catalogue();
    // Runs over every proper prefix, from no bytes at all to one byte short. The root's size stays
    // as written, so a cut behind it leaves fewer bytes than the size claims.
    for (std::size_t length = 0; length < good.bytes().size(); ++length) {
        // A capture per round makes sure that an error found below was reported for this length
        // and not for an earlier one.
        BrimorTest::CaptureOutput captured;
        const std::vector<uint8_t> cut(good.bytes().begin(), good.bytes().begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(PBLDeserializer::DeserializeFromBytes(cut), nullptr) << length;
        EXPECT_FALSE(captured.Errors().empty()) << length;
        // These two checks stop the test at once, because an object or queued pointer left behind
        // would also spoil the counts for the lengths that follow.
        ASSERT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 0u) << length;
        ASSERT_EQ(EditableDataObjectManager::PendingFixupCount(), 0u) << length;
    }
}
