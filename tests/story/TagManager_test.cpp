/*
 * Checks how the tag manager brings together named tags in the scene and story objects that ask
 * for them, whichever comes first. GetTag answers with an active tag or records the request in
 * m_failedLinkups; when a fitting tag registers, the manager calls LinkUpTaggedObject on the
 * asker, which writes the pair into linked. The fixture's Tag helper registers a tag by activating
 * its entity, so the order of Tag and GetTag calls in a test is what is being tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "story/FW_Tag.h"
#include "story/TagManager.h"
#include "storydata/SceneObject.h"
#include "tests/game/master/GameMasterFixture.h"

namespace {

// A story object that asks for tags and writes down what it was linked up with.
struct AskingObject : DataEditor::SceneObject
{
    std::vector<std::string> linked;
    bool LinkUpTaggedObject(EditableDataObject* record, QuorvEngine::Entity* node) override
    {
        // An entry reads record>entity, for example "Hotspot_Door>DoorNode", so one comparison
        // covers who asked, what was linked and how often.
        linked.push_back(record->nodeName + ">" + (node != nullptr ? node->name() : "none"));
        return true;
    }
};

class TagManagerTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        // Stops the set-up before the null master would be used on the next line.
        ASSERT_NE(m_master, nullptr);
        m_tags = m_master->m_tagManager.get();
        m_record.nodeName = "Hotspot_Door";
    }

    FW_Tag* Tag(const std::string& node, const std::string& name, bool forceUnique = false)
    {
        QuorvEngine::Entity* entity = QuorvEngine::Entity::Create(node, m_engine->entryScene());
        // The entity stays inactive until the tag's fields are filled, so that the tag registers
        // under its final name when the entity is switched on.
        entity->SetActive(false);
        auto* tag = entity->AddComponent<FW_Tag>();
        tag->friendlyName = name;
        tag->m_forceUnique = forceUnique;
        entity->SetActive(true);
        return tag;
    }

    GameMaster* m_master = nullptr;
    TagManager* m_tags = nullptr;
    AskingObject m_asker;
    DataEditor::EditableDataObject m_record;
};

TEST_F(TagManagerTest, AnEarlyRequestIsLinkedOnceWhenTheFirstTagOfItsNameRegisters)
{
    // Nothing carries the name yet, so the answer is null and the request waits. The repeat must
    // not add a second entry, or the asker would be linked twice later.
    EXPECT_EQ(m_tags->GetTag(&m_asker, &m_record, "Door"), nullptr);
    EXPECT_EQ(m_tags->GetTag(&m_asker, &m_record, "Door"), nullptr);
    EXPECT_EQ(m_tags->m_failedLinkups.size(), 1u) << "asked twice, recorded once";

    // Names are case-sensitive: another name's tag links nothing.
    FW_Tag* lower = Tag("DoorNodeLower", "door");
    EXPECT_TRUE(m_asker.linked.empty());
    EXPECT_EQ(m_tags->GetRawTag("Door"), nullptr);

    FW_Tag* door = Tag("DoorNode", "Door");
    EXPECT_EQ(m_asker.linked, (std::vector<std::string>{"Hotspot_Door>DoorNode"}));
    EXPECT_TRUE(m_tags->m_failedLinkups.empty());
    EXPECT_EQ(m_tags->GetRawTag("Door"), door);
    EXPECT_EQ(m_tags->GetRawTag("door"), lower);
    EXPECT_EQ(m_tags->GetTag(&m_asker, &m_record, "Door"), door);

    // A second tag of a known name joins its list; the first active one answers.
    FW_Tag* second = Tag("DoorNode2", "Door");
    // The waiting request was used up by the first tag, so the second tag links nothing.
    EXPECT_EQ(m_asker.linked.size(), 1u);
    EXPECT_EQ(m_tags->m_currentLinkedTags["Door"].size(), 2u);
    EXPECT_EQ(m_tags->GetRawTag("Door"), door);
    // An inactive tag keeps its place in the list and is only passed over. That is why it answers
    // first again once it is switched back on.
    door->entity()->SetActive(false);
    EXPECT_EQ(m_tags->GetRawTag("Door"), second);
    door->entity()->SetActive(true);
    EXPECT_EQ(m_tags->GetRawTag("Door"), door);
    EXPECT_TRUE(m_output.HasWarning("TagManager.GetRawTag() - Multiple active tags found for the name:Door\n the first will be returned"));
    second->entity()->SetActive(false);
    door->entity()->SetActive(false);
    EXPECT_EQ(m_tags->GetRawTag("Door"), nullptr);
    EXPECT_FALSE(m_tags->RegisterTag(door)) << "registered already";
}

TEST_F(TagManagerTest, AKnownNameWithoutTagsRelinksALaterRequestWhenATagReturns)
{
    FW_Tag* door = Tag("DoorNode", "Door");
    QuorvEngine::DestroyImmediate(door->entity());
    // Destroying the last tag empties the list but keeps the name. A request for such a name must
    // still be recorded, and the next tag must serve it although the name is not new.
    EXPECT_TRUE(m_tags->m_currentLinkedTags.contains("Door"));
    EXPECT_EQ(m_tags->GetTag(&m_asker, &m_record, "Door"), nullptr);
    ASSERT_EQ(m_tags->m_failedLinkups.size(), 1u);
    Tag("DoorNodeAgain", "Door");
    EXPECT_EQ(m_asker.linked, (std::vector<std::string>{"Hotspot_Door>DoorNodeAgain"}));
    EXPECT_TRUE(m_tags->m_failedLinkups.empty());
}

TEST_F(TagManagerTest, ARequestWhoseRecordUnloadedIsDroppedAndALevelUnloadForgetsAll)
{
    {
        // Lives only to the end of this block, so its request is still waiting when the record is
        // destroyed.
        DataEditor::EditableDataObject gone;
        gone.nodeName = "Hotspot_Gone";
        m_tags->GetTag(&m_asker, &gone, "Gate");
    }
    m_tags->GetTag(&m_asker, &m_record, "Gate");
    Tag("GateNode", "Gate");
    // Two requests named "Gate", yet only the one whose record still exists is linked.
    EXPECT_EQ(m_asker.linked, (std::vector<std::string>{"Hotspot_Door>GateNode"}));

    // Leaves one request open, so that ClearTags has both a waiting request and a registered tag
    // to forget.
    m_tags->GetTag(&m_asker, &m_record, "Well");
    m_tags->ClearTags();
    EXPECT_TRUE(m_tags->m_failedLinkups.empty());
    EXPECT_EQ(m_tags->GetRawTag("Gate"), nullptr);
}

TEST_F(TagManagerTest, PrefixesListEveryKnownNameInOrderAndATagLeavesItsListWhenDestroyed)
{
    FW_Tag* north = Tag("N", "Lamp_North");
    Tag("S1", "Lamp_South")->entity()->SetActive(false);
    Tag("S2", "Lamp_South")->entity()->SetActive(false);
    Tag("W", "Well");
    // The result has one entry for each matching name, not for each tag: Lamp_North gives its
    // active tag, and Lamp_South, with two inactive tags, gives a single null.
    EXPECT_EQ(m_tags->GetTagsFromPrefix("Lamp_"), (std::vector<FW_Tag*>{north, nullptr}));
    EXPECT_TRUE(m_tags->GetTagsFromPrefix("Gate").empty());

    // Activation inside Tag has already registered it, so a second registration is refused.
    EXPECT_FALSE(m_tags->RegisterTag(north));
    FW_Tag* unique = Tag("U", "Lamp_North", true);
    EXPECT_EQ(unique->m_friendlyName, "Lamp_North") << "a free name is kept";
    EXPECT_TRUE(m_tags->HasRegisteredTag(unique));
    QuorvEngine::DestroyImmediate(unique->entity());
    // Only the destroyed tag leaves the list; north remains under the shared name.
    EXPECT_EQ(m_tags->m_currentLinkedTags["Lamp_North"].size(), 1u);
}

}  // namespace
