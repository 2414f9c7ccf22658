/*
 * Writes story records by hand as PBL bytes, reads them with PBLDeserializer and checks the
 * resulting objects. A record is a chain of sections, one per class from the most derived to the
 * root, and the root section holds the object's id. References between objects are stored as ids:
 * they stay null after reading until EditableDataObjectManager::FixupPointers finds their targets.
 * That manager is global, so the fixture clears it around each test.
 */
#include "foundation/pbl/PBLDeserializer.h"

#include "actors/ActorInstance.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "story/ActorConditional.h"
#include "story/BehaviorTimelineCommand.h"
#include "story/ChoiceObject.h"
#include "story/CustomizationGraphObject.h"
#include "story/DialogObject.h"
#include "story/EntryObject.h"
#include "story/FWGenericConditional.h"
#include "story/FreeroamObject.h"
#include "story/JournalObject.h"
#include "story/Sequence.h"
#include "story/VideoGraphObject.h"
#include "story/ZenMomentGraphObject.h"
#include "support/CaptureOutput.h"
#include "tests/foundation/pbl/PBLBytes.h"

#include <gtest/gtest.h>

#include <string>

using namespace ProtoBufLike;
using BrimorTest::PBLBytes;
using DataEditor::EditableDataObjectManager;

namespace {

// Clears the manager on both sides, so neither objects nor pending references pass from one test
// to the next, even when an ASSERT ends a test early. The captured output covers a whole test and
// is not cleared between its cases.
class PBLStoryRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { EditableDataObjectManager::Clear(); }
    void TearDown() override { EditableDataObjectManager::Clear(); }

    BrimorTest::CaptureOutput output;
};

// Ends an object: the root section with the id as property 1, then the end of the section chain.
// The caller still has to close whatever it opened around the object.
PBLBytes& Root(PBLBytes& b, std::string_view id) { return b.Section(4).String(1, id).EndSection().EndObject(); }

// A value object property: a sized value chain whose section holds the given float components.
PBLBytes& FloatValue(PBLBytes& b, uint32_t id, uint32_t valueClass, std::initializer_list<float> components)
{
    // OpenProperty and the final Close belong together, as do Section and EndSection; the value
    // object is nested between them and has no root section or id.
    b.OpenProperty(id).Section(valueClass);
    uint32_t property = 1;
    // Components are numbered from 1 in list order: {0.5, 0.25} becomes property 1 = 0.5 and
    // property 2 = 0.25.
    for (float component : components)
        b.Real(property++, component);
    return b.EndSection().EndObject().Close();
}

// A graph node's tail: the node base (37) with its mode object reference, then the root.
void GraphedTail(PBLBytes& b, std::string_view id, std::string_view mode = {})
{
    // The section is written even without a mode, since the chain needs the node base's level; it
    // is then empty.
    b.Section(37);
    if (!mode.empty())
        b.String(1, mode);
    b.EndSection();
    Root(b, id);
}

} // namespace

// Stored values go through the setters, so the object can hold something other than what was
// stored: a file name without an extension gains ".usm", and a negative fade time becomes 0.
TEST_F(PBLStoryRecordsTest, VideoNodeSettersRunWhileLoading)
{
    struct Case {
        const char* file;
        float fadeIn;
        float fadeOut;
        const char* expectedFile;
        float expectedIn;
        float expectedOut;
    };
    const Case cases[] = {
        {"E3_Montage", 1.5f, -2.0f, "E3_Montage.usm", 1.5f, 0.0f},
        {"intro.usm", 0.0f, 4.0f, "intro.usm", 0.0f, 4.0f},
    };
    for (const Case& c : cases) {
        // Both cases use the id "video", so each one starts with an empty registry.
        EditableDataObjectManager::Clear();
        PBLBytes b;
        b.Open().Section(339).String(1, c.file).Bool(2, true).Real(5, c.fadeIn).Real(6, c.fadeOut);
        // Stores components 1 and 4 of the colour alone. The two that are left out read as 0,
        // which gives (255, 0, 0, 128).
        b.OpenProperty(7).Section(69).Int(1, 255).Int(4, 128).EndSection().EndObject().Close().EndSection();
        GraphedTail(b, "video");
        b.Close();
        auto node = PBLDeserializer::DeserializeFromBytes<BrimorData::GraphObjects::VideoGraphObject>(b);
        ASSERT_NE(node, nullptr) << output.Dump();
        EXPECT_EQ(node->videoFile(), c.expectedFile);
        EXPECT_FLOAT_EQ(node->fadeInTime(), c.expectedIn);
        EXPECT_FLOAT_EQ(node->fadeOutTime(), c.expectedOut);
        EXPECT_TRUE(node->m_canSkip);
        EXPECT_EQ(node->m_fadeInColor, QuorvEngine::Color32(255, 0, 0, 128));
        EXPECT_EQ(node->m_fadeOutColor, QuorvEngine::Color32(0, 0, 0, 255));  // not stored: opaque black
    }

    // Nothing stored: the defaults of a new node.
    PBLBytes b;
    // The section is present but holds no properties. The fade-in time is then 3, whereas the
    // stored 0 of the second case above is kept as 0.
    b.Open().Section(339).EndSection();
    GraphedTail(b, "empty");
    b.Close();
    auto node = PBLDeserializer::DeserializeFromBytes<BrimorData::GraphObjects::VideoGraphObject>(b);
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->fadeInTime(), 3.0f);
    EXPECT_EQ(node->videoFile(), "");
}

TEST_F(PBLStoryRecordsTest, FreeRoamModeReadsItsValuesAndReferences)
{
    // The mode section, then the mode object, scene object, asset node, tree and root sections.
    PBLBytes good;
    // Property ids may have gaps: what is left out keeps its default. The stored 2 in property 5
    // reads as kHead.
    good.Open().Section(168).Real(1, 0.75f).Bool(3, true).Int(5, 2);
    FloatValue(good, 6, 18, {1.0f, 2.0f, 3.0f});
    // Property 9 holds the id of the exit target, not the object itself, so this record can be
    // read before the node exists.
    good.Real(7, 35.0f).Bool(8, true).String(9, "exit-node");
    FloatValue(good, 11, 169, {0.5f, 0.25f});
    FloatValue(good, 15, 50, {-10.0f, 10.0f, -5.0f, 5.0f});
    good.Real(17, 2.0f).Bool(19, true).EndSection();
    // The base classes have nothing stored, yet each still takes its place in the chain, from
    // derived to base.
    good.Section(30).EndSection().Section(17).EndSection().Section(16).EndSection().Section(5).EndSection();
    Root(good, "roam");
    good.Close();

    auto roam = PBLDeserializer::DeserializeFromBytes<PlotloomData::FreeroamObject>(good);
    ASSERT_NE(roam, nullptr) << output.Dump();
    EXPECT_FLOAT_EQ(roam->transitionTime, 0.75f);
    EXPECT_TRUE(roam->isFreeLook);
    EXPECT_EQ(roam->lockTypeEnum, PlotloomData::FreeroamObject::eLockType::kHead);
    EXPECT_EQ(roam->lockPosition, QuorvEngine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(roam->focalLengthOverride, 35.0f);
    EXPECT_EQ(roam->mouseSensitivityOverride, QuorvEngine::Vector2(0.5f, 0.25f));
    EXPECT_EQ(roam->cameraAimLimits, QuorvEngine::Vector4(-10.0f, 10.0f, -5.0f, 5.0f));
    EXPECT_FLOAT_EQ(roam->momentumMax, 2.0f);
    EXPECT_TRUE(roam->hideUnusedVerbButtons);

    // The exit target is a graph node that is not loaded yet.
    EXPECT_EQ(roam->defaultExitTarget, nullptr);
    PBLBytes nodeBytes;
    nodeBytes.Open().Section(124).EndSection();
    // The node names "roam" as its mode, so the two objects refer to each other. Neither order of
    // reading could fill both pointers at once, which is why references wait for a later step.
    GraphedTail(nodeBytes, "exit-node", "roam");
    nodeBytes.Close();
    auto exitNode = PBLDeserializer::DeserializeFromBytes<PlotloomData::GraphObjects::SequenceGraphObject>(nodeBytes);
    ASSERT_NE(exitNode, nullptr) << output.Dump();
    // Has to come after both objects are read; it returns true once the waiting reference has
    // found its target.
    EXPECT_TRUE(EditableDataObjectManager::FixupPointers()) << output.Dump();
    EXPECT_EQ(roam->defaultExitTarget, exitNode.get());
    // The node goes first while roam still exists, so roam's destructor runs after its exit target
    // has gone.
    exitNode.reset();
}

TEST_F(PBLStoryRecordsTest, ScriptRecordsReadTheirOwnSectionsAndTheirBases)
{
    // A choice with its condition.
    PBLBytes c;
    // Property 4 opens a nested object with a section chain of its own, while section 164 of the
    // choice stays open around it.
    c.Open().Section(164).String(1, "Take the tape").Int(3, 2).OpenProperty(4).Section(377).String(1, "has_tape");
    c.EndSection().Section(110).EndSection();
    Root(c, "cond");
    // Close ends the nested condition, so the properties 6 and 9 belong to the choice's section
    // 164 again. The name "Take" follows in section 5, which belongs to a base class.
    c.Close().Bool(6, true).String(9, "CHOICE_TAKE").EndSection().Section(5).String(2, "Take").EndSection();
    Root(c, "choice");
    c.Close();
    auto choice = PBLDeserializer::DeserializeFromBytes<PlotloomData::ChoiceObject>(c);
    ASSERT_NE(choice, nullptr) << output.Dump();
    EXPECT_EQ(choice->text, "Take the tape");
    EXPECT_EQ(choice->preferredChoice, PlotloomData::ChoiceObject::eChoicePositions::kRight);
    EXPECT_TRUE(choice->isMinorChoice);
    EXPECT_EQ(choice->localizationKey, "CHOICE_TAKE");
    EXPECT_EQ(choice->nodeName, "Take");
    // The cast shows that the nested object was created as the class that its sections describe,
    // not just as the type that conditional is declared with.
    auto* generic = dynamic_cast<FWGenericConditional*>(choice->conditional.get());
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->flag, "has_tape");

    // A journal page: its section, then the entry script's with the data tags, then the script
    // step, imported object, tree and root sections.
    PBLBytes j;
    j.Open().Section(171).Int(2, 3).String(3, "dream_1").Bool(4, true).EndSection();
    // A map is stored as the number of pairs and then key and value in turn: 2 is followed by four
    // texts.
    j.Section(158).OpenProperty(2).Varint(2).Text("imageOverride").Text("poster_b").Text("tab").Text("people").Close();
    j.EndSection().Section(361).EndSection().Section(98).EndSection().Section(5).EndSection();
    Root(j, "page");
    j.Close();
    auto page = PBLDeserializer::DeserializeFromBytes<PlotloomData::JournalObject>(j);
    ASSERT_NE(page, nullptr) << output.Dump();
    // A wrong section order or an unexpected property might leave the values below intact, so the
    // absence of warnings is checked as well.
    EXPECT_TRUE(output.Warnings().empty()) << output.Dump();
    EXPECT_EQ(page->day, 3);
    EXPECT_EQ(page->dreamScene, "dream_1");
    EXPECT_TRUE(page->unlockedAtStart);
    EXPECT_EQ(page->dataTags.at("imageOverride"), "poster_b");
    EXPECT_EQ(page->dataTags.size(), 2u);

    // A zen moment reads its own section, then the sequence node's.
    PBLBytes z;
    // The two sections are separate levels of one object; GraphedTail adds the node base and the
    // root after them.
    z.Open().Section(240).Int(1, 2).Real(2, 1.5f).EndSection().Section(124).EndSection();
    GraphedTail(z, "zen");
    z.Close();
    auto zen = PBLDeserializer::DeserializeFromBytes<BrimorData::GraphObjects::ZenMomentGraphObject>(z);
    ASSERT_NE(zen, nullptr) << output.Dump();
    EXPECT_EQ(zen->numLoops, 2);
    EXPECT_FLOAT_EQ(zen->fadeTime, 1.5f);
    EXPECT_EQ(zen->m_zenMessage, "Leave");  // not stored: the default prompt
}

// Three kinds of object name "actor-1" before it has been read. They must load quietly with null
// pointers and all be connected by one later call.
TEST_F(PBLStoryRecordsTest, StepsAndNodesNamingAnActorAreFixedUpOnceItIsRead)
{
    // A dialogue line: its section, the audio step's, then the script step, imported object, tree
    // and root sections.
    PBLBytes d;
    d.Open().Section(163).String(2, "actor-1").Real(3, 0.5f).EndSection().Section(161).EndSection();
    d.Section(361).EndSection().Section(98).EndSection().Section(5).EndSection();
    Root(d, "line");
    d.Close();
    // The wardrobe node names the main character among its cutscenes.
    PBLBytes w;
    w.Open().Section(241).String(7, "actor-1").Bool(15, true).EndSection();
    GraphedTail(w, "wardrobe");
    w.Close();
    // A condition bound to the actor: its section, then the conditional step's.
    PBLBytes c;
    // The active flag is in section 165, which belongs to the base class, so the condition is
    // complete only when both sections are read.
    c.Open().Section(386).String(1, "actor-1").EndSection().Section(165).Bool(2, false).EndSection();
    c.Section(361).EndSection().Section(98).EndSection().Section(5).EndSection();
    Root(c, "actor-cond");
    c.Close();

    auto line = PBLDeserializer::DeserializeFromBytes<PlotloomData::DialogObject>(d);
    auto wardrobe = PBLDeserializer::DeserializeFromBytes<BrimorData::GraphObjects::CustomizationGraphObject>(w);
    auto condition = PBLDeserializer::DeserializeFromBytes<PlotloomData::ActorConditional>(c);
    ASSERT_NE(line, nullptr) << output.Dump();
    ASSERT_NE(wardrobe, nullptr) << output.Dump();
    ASSERT_NE(condition, nullptr) << output.Dump();
    // A reference whose target is still to come is normal while loading and gives no message.
    EXPECT_EQ(output.Count(), 0u) << output.Dump();
    EXPECT_FLOAT_EQ(line->strength, 0.5f);
    EXPECT_TRUE(wardrobe->ReverseLinearControls);
    EXPECT_FALSE(condition->m_active);
    EXPECT_EQ(line->target, nullptr);
    EXPECT_EQ(wardrobe->mainCharacter, nullptr);
    EXPECT_EQ(condition->actor, nullptr);

    // The actor: its section, then the scene object, asset node, tree and root sections.
    PBLBytes a;
    a.Open().Section(156).Bool(10, true).EndSection().Section(17).EndSection().Section(16).EndSection();
    a.Section(5).EndSection();
    // This id is what the three waiting references are matched with; with another spelling they
    // would stay unresolved.
    Root(a, "actor-1");
    a.Close();
    auto actor = PBLDeserializer::DeserializeFromBytes<PlotloomData::ActorInstance>(a);
    ASSERT_NE(actor, nullptr) << output.Dump();

    EXPECT_TRUE(EditableDataObjectManager::FixupPointers()) << output.Dump();
    // Resolved entries leave the list, so a second call would not set these pointers again.
    EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 0u);
    EXPECT_EQ(line->target, actor.get());
    EXPECT_EQ(wardrobe->mainCharacter, actor.get());
    EXPECT_EQ(condition->actor, actor.get());
}

TEST_F(PBLStoryRecordsTest, BehaviourTimelineStepReadsItsTypeAsTheMarkersEnumeration)
{
    using Type = PlotloomData::BehaviorSequenceEvent::BehaviorSeqEventType;
    struct Case {
        int stored;  // -1: not stored
        Type expected;
    };
    // A stored 0 and a missing value differ: 0 reads as PlayOnce, while a step without the
    // property keeps its default PlayLoop.
    for (const Case& k : {Case{2, Type::StopNow}, Case{0, Type::PlayOnce}, Case{-1, Type::PlayLoop}}) {
        // Adds the stored value to a failure message, which would otherwise not tell the three
        // cases apart.
        SCOPED_TRACE(k.stored);
        // Also drops the reference left waiting by the case before; otherwise the count checked at
        // the end would grow with each case.
        EditableDataObjectManager::Clear();
        PBLBytes b;
        b.Open().Section(349).String(1, "seq-1");
        if (k.stored >= 0)
            b.Int(2, k.stored);
        b.EndSection().Section(5).EndSection();
        Root(b, "behaviour-step");
        b.Close();
        auto step = PBLDeserializer::DeserializeFromBytes<BehaviorTimelineCommand>(b);
        ASSERT_NE(step, nullptr) << output.Dump();
        EXPECT_EQ(step->Type, k.expected);
        // The step's "seq-1" is the one reference left, and it stays pending because FixupPointers
        // is not called here.
        EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 1u);  // the sequence is not loaded
    }
}
