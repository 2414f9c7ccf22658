/*
 * Registers the data classes of the JSON tests with the reflection system, then checks how
 * JsonSerializer writes objects and reads them back. The registrations supply the names that the
 * text uses in "$type" and as keys, so the inline JSON of the tests depends on them. Registered
 * objects, waiting pointer fix-ups and active groups are state shared between tests, which is why
 * the fixture resets them around each one. Most tests read a text, then check the fields, what the
 * manager holds and which messages were captured.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "JsonFormTestSupport.h"
#include "JsonFormTestTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "support/CaptureOutput.h"

namespace JsonTest {

using DataEditor::EditDeprecateAttribute;
using DataEditor::EditFilename;
using DataEditor::EditGroupsAttribute;
using DataEditor::EditIgnoreAttribute;
using DataEditor::EditIgnorePropertiesAttribute;
using DataEditor::EditPointer;

// These names are what the reader matches, so "mood":"kSad" finds its value. A field also takes
// the number, as 1 or "1", while a dictionary key must be a name: the entry "2" of moods is
// refused.
QUORV_REGISTER_ENUM(eMood, "JsonTest.eMood")
{
    type.Add("kCalm", eMood::kCalm).Add("kAngry", eMood::kAngry).Add("kSad", eMood::kSad);
}

// A record in the text must name this type in its "$type". One without it is reported, and the
// member ends up as a default Span.
QUORV_REGISTER_RECORD(Span, "JsonTest.Span")
{
    type.Field("start", &Span::start);
    type.Field("end", &Span::end);
    type.Field("mood", &Span::mood);
}

QUORV_REGISTER_TYPE(Leaf, "JsonTest.Leaf", DataEditor::EditableDataObject)
{
    type.Field("text", &Leaf::text);
}

QUORV_REGISTER_TYPE(Node, "JsonTest.Node", DataEditor::EditableDataObjectTreed)
{
    type.Field("count", &Node::count);
    type.Field("big", &Node::big);
    type.Field("weight", &Node::weight);
    type.Field("precise", &Node::precise);
    type.Field("flag", &Node::flag);
    type.Field("label", &Node::label);
    // The mark turns a path below a registered base folder into one relative to it: with Data at
    // C:/game/data, "C:/game/data/Scenes/a.txt" is written as "{Data}/Scenes/a.txt". Reading
    // leaves this single name relative.
    type.Field("file", &Node::file).Mark(std::string(EditFilename::c_name));
    // Marked like the single name, but the elements of an array come back as absolute paths.
    type.Array("files", &Node::files).Mark(std::string(EditFilename::c_name));
    type.Field("mood", &Node::mood);
    type.Field("position", &Node::position);
    type.Field("tint", &Node::tint);
    type.Field("span", &Node::span);
    // The mark makes the text hold the target's id instead of the target itself. Reading looks the
    // id up among the registered objects, and one that is not there yet waits for
    // Manager::FixupPointers.
    type.Field("target", &Node::target).Mark(std::string(EditPointer::c_name));
    type.Field("targets", &Node::targets).Mark(std::string(EditPointer::c_name));
    type.Field("tags", &Node::tags);
    // Array and Field differ when an element cannot be read. An array keeps its length, so
    // [1,"x",1e39,3] gives 1, 0, 0, 3; the list counts, registered with Field, keeps just 1 from
    // [1,"x",3].
    type.Array("samples", &Node::samples);
    type.Field("grid", &Node::grid);
    // The keys are pointers to objects owned elsewhere, so this dictionary is complete only once
    // the fix-up pass has run.
    type.Field("scores", &Node::scores);
    type.Field("named", &Node::named);
    type.Field("moods", &Node::moods);
    type.Field("detail", &Node::detail);
    // These are owned objects without a pointer mark, so each is written in full with its "$type"
    // and members, even when it is registered under its id.
    type.Array("leaves", &Node::leaves);
    type.Field("rows", &Node::rows);
    type.Field("anything", &Node::anything);
    type.Field("window", &Node::window);
    type.Field("counts", &Node::counts);
    type.Field("spans", &Node::spans);
}

QUORV_REGISTER_TYPE(Marked, "JsonTest.Marked", DataEditor::EditableDataObject)
{
    // The class mark holds a comma-separated list of member names to leave out of the text. Here
    // "hidden" matches a member and "other" matches none.
    type.Mark(std::string(EditIgnorePropertiesAttribute::c_name), "hidden,other");
    type.Field("ignored", &Marked::ignored).Mark(std::string(EditIgnoreAttribute::c_name));
    type.Field("deprecated", &Marked::deprecated).Mark(std::string(EditDeprecateAttribute::c_name));
    // One active group out of the list is enough for the member to be written: with "Extra" active
    // it appears, with no active group it does not.
    type.Field("grouped", &Marked::grouped).Mark(std::string(EditGroupsAttribute::c_name), "Debug,Extra");
    type.Field("hidden", &Marked::hidden);
    // Registered with its prefix, yet the key "speed" finds it as well as "m_speed" does.
    type.Field("m_speed", &Marked::m_speed);
    type.Field("objectName", &Marked::objectName);
    // Without a setter the property cannot be read back: a key for it in the text gives a warning
    // and the read goes on.
    type.Property("readOnly", &Marked::readOnly);
}

QUORV_REGISTER_TYPE(Bag, "JsonTest.Bag", QuorvEngine::Reflected)
{
    type.Field("items", &Bag::items);
    type.Field("shelf", &Bag::shelf);
}

// The getter of Gated sets this flag when a write reaches it, which tells a test that the worker
// is now inside the write.
std::atomic<bool> Gated::s_entered{false};
// The gate starts open, because the getter spins until it is: a Gated written by a test that never
// touches the gate would otherwise hang.
std::atomic<bool> Gated::s_open{true};

// Both members are reached through getter and setter alone, so the reader has no address to write
// into and must build the whole value before handing it over. The setters count their calls to
// show this.
QUORV_REGISTER_TYPE(Placed, "JsonTest.Placed", DataEditor::EditableDataObject)
{
    type.Property("place", &Placed::place, &Placed::SetPlace);
    type.Property("label", &Placed::label, &Placed::SetLabel);
}

QUORV_REGISTER_TYPE(Gated, "JsonTest.Gated", DataEditor::EditableDataObject)
{
    // Writing the value goes through the getter, and that is where a write waits while the gate is
    // closed.
    type.Property("value", &Gated::value, &Gated::SetValue);
}

}  // namespace JsonTest

namespace {

using namespace JsonTest;
using DataEditor::JsonFormat;
using DataEditor::JsonSerializer;
using Manager = DataEditor::EditableDataObjectManager;

// Gives each test an empty object registry and captured messages. The manager is cleared before
// the test as well as after it, so ids and waiting fix-ups left by other code in the process
// cannot change the result.
class JsonFormTest : public ::testing::Test
{
protected:
    void SetUp() override { Manager::Clear(); }
    void TearDown() override
    {
        Manager::Clear();
        // Active groups outlive a test, and one left active would add members to the text that
        // later tests write.
        JsonSerializer::SetActiveGroups({});
    }

    // Builds a node below the parent and returns a plain pointer to it. The parent owns the node,
    // so the pointer is good only while the tree keeps it.
    template <class T>
    static T* Add(DataEditor::EditableDataObjectTreed& parent, const std::string& name, const std::string& id)
    {
        auto node = std::make_unique<T>();
        node->nodeName = name;
        node->uniqueId = id;
        node->parent = &parent;
        // Taken before the move, since node is empty after AddChild.
        T* raw = node.get();
        parent.AddChild(std::move(node));
        return raw;
    }

    // Sets the id and text and nothing more. A test that needs the leaf in the registry has to
    // call Manager::RegisterObject itself.
    static std::unique_ptr<Leaf> MakeLeaf(const std::string& id, const std::string& text)
    {
        auto leaf = std::make_unique<Leaf>();
        leaf->uniqueId = id;
        leaf->text = text;
        return leaf;
    }

    // Collects the warnings and errors reported during the test. Counts run on until Clear is
    // called, so loops over several inputs clear it before each one.
    BrimorTest::CaptureOutput m_output;
};

TEST_F(JsonFormTest, ATreeRoundTripsThroughWriteAndReadToAnEqualTree)
{
    // Backslashes and a trailing separator are given on purpose: the folder must still match file
    // names written with forward slashes.
    JsonSerializer::ReplaceRegisteredBaseFolder("Data", "C:\\game\\data\\");
    auto root = std::make_unique<Node>();
    root->nodeName = "root";
    root->uniqueId = "id-root";
    Node* a = Add<Node>(*root, "a", "id-a");
    Node* b = Add<Node>(*root, "b", "id-b");
    a->target = b;  // read before b exists: a forward reference
    b->target = a;
    a->targets = {b, a, root.get()};  // the root registers last of all
    a->scores = {{b, 3}, {a, 1}};
    a->named = {{"x", 1.5f}, {"y", -2.0f}};
    a->moods = {{eMood::kSad, "down"}, {eMood::kCalm, ""}};
    a->mood = eMood::kAngry;
    a->position = QuorvEngine::Vector3(1.5f, -2.25f, 3.0f);
    a->tint = QuorvEngine::Color(0.5f, 0.25f, 1.0f, 1.0f);
    a->span = Span{0.125f, 2.5f, eMood::kSad};
    a->file = "C:/game/data/Scenes/a.txt";
    // The first path lies below the Data folder and the second below no registered folder, so the
    // second has to come through unchanged.
    a->files = {"C:/game/data/x.txt", "/elsewhere/y.txt"};
    a->tags = {"one", "two"};
    a->samples = {0.5f, 1.25f};
    a->grid = QuorvEngine::Array2D<int32_t>(2, 3);
    // The dimensions differ and the value sits in the last cell, so a read that swapped rows and
    // columns would not find 7 at (1, 2).
    a->grid(1, 2) = 7;
    a->detail = MakeLeaf("id-d", "caf\xc3\xa9 \"quoted\"\n");
    a->leaves.push_back(MakeLeaf("id-l1", "first"));
    a->leaves.push_back(MakeLeaf("id-l2", "second"));
    a->rows = {{1, 2}, {3}};
    a->anything = QuorvEngine::Value(2.5);
    a->count = 7;
    // Too large for 32 bits, whose signed maximum is 2147483647, so a value narrowed on the way
    // would show.
    a->big = 1234567890123;
    a->weight = 0.25f;
    a->precise = 0.125;
    a->flag = true;
    a->label = "A";

    const std::string text = JsonSerializer::SerializeObject(*root, JsonFormat::kStreamlined);
    ASSERT_FALSE(text.empty()) << m_output.Dump();
    EXPECT_NE(text.find("\"{Data}/Scenes/a.txt\""), std::string::npos);
    EXPECT_NE(text.find("caf\\u00e9 \\\"quoted\\\"\\n"), std::string::npos);
    EXPECT_NE(text.find("\"$type\":\"JsonTest.Node\""), std::string::npos);
    root.reset();  // the ids are free again, so the read objects register
    ASSERT_EQ(Manager::RegisteredObjectCount(), 0u);

    std::unique_ptr<Node> read = JsonSerializer::DeserializeJsonObject<Node>(text);
    ASSERT_NE(read, nullptr) << m_output.Dump();
    ASSERT_EQ(read->m_children.size(), 2u);
    auto* ra = dynamic_cast<Node*>(read->m_children[0].get());
    auto* rb = dynamic_cast<Node*>(read->m_children[1].get());
    ASSERT_TRUE(ra != nullptr && rb != nullptr);
    EXPECT_EQ(ra->parent, read.get());

    // A plain pointer to a later sibling is found once the list holding both is read; references to
    // what is not read yet (the root, still open) wait for the fix-up pass.
    EXPECT_EQ(ra->target, rb);
    EXPECT_EQ(rb->target, ra);
    ASSERT_EQ(ra->targets.size(), 3u);
    // The list keeps a null in the place of the id it cannot find yet, so that the fix-up pass can
    // fill in that very element and the order holds.
    EXPECT_EQ(ra->targets[2], nullptr);
    // A map cannot keep several unresolved keys apart as a list can. How much of it stands before
    // the pass is therefore left open, and the full content is checked afterwards.
    EXPECT_TRUE(ra->scores.empty() || ra->scores.size() == 1u);
    // Each id in the text now belongs to a registered object, the root included, so nothing may be
    // left unresolved.
    EXPECT_TRUE(Manager::FixupPointers());
    EXPECT_EQ(ra->target, rb);
    EXPECT_EQ(ra->targets, (std::vector<DataEditor::EditableDataObject*>{rb, ra, read.get()}));
    EXPECT_EQ(ra->scores, (std::map<DataEditor::EditableDataObject*, int32_t>{{rb, 3}, {ra, 1}}));

    EXPECT_EQ(ra->mood, eMood::kAngry);
    EXPECT_EQ(ra->span.mood, eMood::kSad);
    EXPECT_FLOAT_EQ(ra->position.y, -2.25f);
    EXPECT_EQ(ra->detail->text, "caf\xc3\xa9 \"quoted\"\n");
    // Compares addresses: the registry must hold the very leaf that the node owns, not another
    // object with the same id.
    EXPECT_EQ(ra->detail.get(), Manager::GetRegisteredObject("id-d"));
    EXPECT_EQ(ra->leaves.size(), 2u);
    EXPECT_EQ(ra->grid(1, 2), 7);
    EXPECT_EQ(ra->rows, (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
    EXPECT_EQ(ra->moods.at(eMood::kCalm), "");
    EXPECT_EQ(ra->big, 1234567890123);
    EXPECT_TRUE(ra->anything == QuorvEngine::Value(2.5));
    // A single file name stays relative (its users expand it); an array of them comes back expanded.
    EXPECT_EQ(ra->file, "{Data}/Scenes/a.txt");
    EXPECT_EQ(ra->files, (std::vector<std::string>{"C:/game/data/x.txt", "/elsewhere/y.txt"}));

    // Compared as JSON and not as strings, because scores is sorted by pointer. The new objects
    // have other addresses, so its entries may be written in another order.
    EXPECT_TRUE(SameJsonText(JsonSerializer::SerializeObject(*read, JsonFormat::kStreamlined), text));
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

// The plain pointers of an object wait for the end of its object or of the list that holds it; an
// object read again (a second "$type", the last one counting) or not kept (an element of another
// class) must leave neither a pointer to fill nor a fix-up behind.
TEST_F(JsonFormTest, PointersOfObjectsThatAreNotKeptAreDropped)
{
    // The element c1 is begun twice: its first part points to the root, its second to c2. A
    // pointer left over from the first part could overwrite the right target later.
    auto root = JsonSerializer::DeserializeJsonObject<Node>(R"({"$type":"JsonTest.Node","uniqueId":"root","m_children":[
        {"$type":"JsonTest.Node","uniqueId":"c1","target":"root","$type":"JsonTest.Node","target":"c2"},
        {"$type":"JsonTest.Node","uniqueId":"c2","target":"c1"}]})");
    ASSERT_NE(root, nullptr) << m_output.Dump();
    ASSERT_EQ(root->m_children.size(), 2u);
    auto* c1 = dynamic_cast<Node*>(root->m_children[0].get());
    auto* c2 = dynamic_cast<Node*>(root->m_children[1].get());
    ASSERT_TRUE(c1 != nullptr && c2 != nullptr);
    EXPECT_TRUE(Manager::FixupPointers());
    EXPECT_EQ(c1->target, c2);  // the later of the repeated key
    EXPECT_EQ(c2->target, c1);
    // The root, c1 and c2. A fourth registration would mean that the object begun first for c1 had
    // stayed behind.
    EXPECT_EQ(Manager::RegisteredObjectCount(), 3u);

    m_output.Clear();
    // The second element of each list is of another class. The one in the second bag registers a
    // child of its own and reads a value the general way first (which brings the registry up to date
    // in the middle of the element).
    for (const char* second : {R"({"$type":"JsonTest.Node","uniqueId":"stray","target":"kept"})",
                               R"({"$type":"JsonTest.Node","uniqueId":"stray","anything":1,"target":"kept",
                                   "m_children":[{"$type":"JsonTest.Node","uniqueId":"inner"}]})"})
    {
        m_output.Clear();
        const std::string json =
            std::string(R"({"$type":"JsonTest.Bag","items":[{"$type":"JsonTest.Leaf","uniqueId":"kept","text":"t"},)") +
            second + "]}";
        auto bag = JsonSerializer::DeserializeJsonObject<Bag>(json);
        ASSERT_NE(bag, nullptr) << m_output.Dump();
        // An element of another class is dropped and takes no place in the list, unlike a null or
        // an element without "$type", which leaves a hole.
        ASSERT_EQ(bag->items.size(), 1u);
        EXPECT_EQ(m_output.Errors().size(), 1u) << m_output.Dump();
        EXPECT_EQ(Manager::GetRegisteredObject("kept"), bag->items[0].get());
        EXPECT_EQ(Manager::GetRegisteredObject("stray"), nullptr);
        EXPECT_EQ(Manager::GetRegisteredObject("inner"), nullptr);
        // The id "kept" does exist, so a fix-up left behind by the dropped node would find its
        // target and write into memory already freed.
        EXPECT_EQ(Manager::PendingFixupCount(), 0u);
        EXPECT_TRUE(Manager::FixupPointers());
    }
}

// A dictionary that owns its objects keeps the entries whose objects fit; one under a key already
// taken, one of another class and one naming no class are reported and left out, and what they built
// is not registered.
TEST_F(JsonFormTest, ADictionaryOfOwnedObjectsLeavesOutWhatDoesNotFit)
{
    // The "$type" inside the shelf is not taken as an entry. Its value "x" names no class, and
    // still just the three bad entries are reported.
    auto bag = JsonSerializer::DeserializeJsonObject<Bag>(R"({"$type":"JsonTest.Bag","shelf":{"$type":"x",
        "a":{"$type":"JsonTest.Leaf","uniqueId":"la","text":"first"},
        "a":{"$type":"JsonTest.Leaf","uniqueId":"la2","text":"again"},
        "b":{"$type":"JsonTest.Node","uniqueId":"nb"},
        "c":{"$type":"JsonTest.Missing"},
        "d":{"$type":"JsonTest.Leaf","uniqueId":"ld","text":"last"}}})");
    ASSERT_NE(bag, nullptr) << m_output.Dump();
    ASSERT_EQ(bag->shelf.size(), 2u) << m_output.Dump();
    ASSERT_TRUE(bag->shelf.at("a") != nullptr && bag->shelf.at("d") != nullptr);
    // For an owned entry the first of two equal keys wins. This is the reverse of a repeated
    // member such as target, where the later one counts.
    EXPECT_EQ(bag->shelf.at("a")->text, "first");
    EXPECT_EQ(bag->shelf.at("d")->text, "last");
    EXPECT_TRUE(m_output.HasError("JsonTest.Bag.shelf cannot take the entry a")) << m_output.Dump();
    EXPECT_TRUE(m_output.HasError("JsonTest.Bag.shelf cannot take the entry b")) << m_output.Dump();
    EXPECT_TRUE(m_output.HasError("with type JsonTest.Missing. There is no matching type"));
    EXPECT_EQ(m_output.Errors().size(), 3u) << m_output.Dump();
    EXPECT_EQ(Manager::GetRegisteredObject("la"), bag->shelf.at("a").get());
    EXPECT_EQ(Manager::GetRegisteredObject("ld"), bag->shelf.at("d").get());
    EXPECT_EQ(Manager::GetRegisteredObject("la2"), nullptr);
    EXPECT_EQ(Manager::GetRegisteredObject("nb"), nullptr);

    // What was kept writes and reads back the same.
    const std::string text = JsonSerializer::SerializeObject(*bag, JsonFormat::kMinimal);
    // Destroying the bag frees the ids of its leaves, so the objects of the second read can
    // register under them.
    bag.reset();
    auto again = JsonSerializer::DeserializeJsonObject<Bag>(text);
    ASSERT_NE(again, nullptr) << text << m_output.Dump();
    ASSERT_EQ(again->shelf.size(), 2u) << text;
    EXPECT_EQ(again->shelf.at("d")->text, "last");
}

// A record or text property takes the whole value the text describes through one call of its setter,
// whether the value is plain or needs converting.
TEST_F(JsonFormTest, ARecordPropertyTakesTheWholeRecordThroughItsSetter)
{
    // The first case needs no conversion. The second has a text for x and a number for the label.
    // The third has an empty label, which must still reach the setter and replace the initial
    // "unset".
    const struct
    {
        const char* place;
        const char* label;
        const char* expectedLabel;
    } cases[] = {
        {R"({"$type":"QuorvEngine.Vector3","x":1,"y":2})", R"("abc")", "abc"},
        {R"({"$type":"QuorvEngine.Vector3","x":"1","y":2})", "5", "5"},
        {R"({"$type":"QuorvEngine.Vector3","x":1,"y":2})", R"("")", ""},
    };
    for (const auto& c : cases)
    {
        const std::string json = std::string(R"({"$type":"JsonTest.Placed","uniqueId":"p","place":)") + c.place +
                                 R"(,"label":)" + c.label + "}";
        auto placed = JsonSerializer::DeserializeJsonObject<Placed>(json);
        ASSERT_NE(placed, nullptr) << json << m_output.Dump();
        // Placed starts with z at 5. Reading 0 here shows that the record is built from its own
        // defaults and not from what the getter returns.
        EXPECT_EQ(placed->place(), QuorvEngine::Vector3(1.0f, 2.0f, 0.0f)) << json;  // z: the record's default
        // Setting x and y one after the other through the setter would count 2.
        EXPECT_EQ(placed->setCalls, 1) << json;
        EXPECT_EQ(placed->label(), c.expectedLabel) << json;
        EXPECT_EQ(placed->labelCalls, 1) << json;
    }
}

TEST_F(JsonFormTest, TheThreeLayoutsDifferInWhiteSpaceOnly)
{
    // No string in this node may hold white space: the minimal text is checked for having none,
    // and strip below would remove it from values as well as from the layout.
    Node node;
    node.uniqueId = "n";
    node.tags = {"x", "y"};
    const std::string minimal = JsonSerializer::SerializeObject(node, JsonFormat::kMinimal);
    const std::string streamlined = JsonSerializer::SerializeObject(node, JsonFormat::kStreamlined);
    const std::string pretty = JsonSerializer::SerializeObject(node, JsonFormat::kPretty);
    EXPECT_EQ(minimal.find_first_of(" \n\t"), std::string::npos);
    // The streamlined layout breaks the line after the opening brace and after each comma, without
    // indentation or a space after the colon. The pretty layout adds a tab per level and that
    // space.
    EXPECT_NE(streamlined.find("{\n\"$type\":\"JsonTest.Node\",\n\"uniqueId\":\"n\""), std::string::npos) << streamlined;
    EXPECT_NE(pretty.find("{\n\t\"$type\": \"JsonTest.Node\",\n\t\"uniqueId\": \"n\""), std::string::npos) << pretty;
    auto strip = [](std::string text) {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
        return text;
    };
    EXPECT_EQ(strip(streamlined), minimal);
    EXPECT_EQ(strip(pretty), minimal);
}

TEST_F(JsonFormTest, ReadingRules)
{
    // The key without its "m_" prefix finds the prefixed member; "objectName" also sets nodeName; the
    // version keys and unknown keys are ignored.
    auto marked = JsonSerializer::DeserializeJsonObject<Marked>(
        R"({"$type":"JsonTest.Marked","$dataVersion":3,"speed":"fast","objectName":"obj","nosuch":1,"uniqueId":"m"})");
    ASSERT_NE(marked, nullptr) << m_output.Dump();
    EXPECT_EQ(marked->m_speed, "fast");
    EXPECT_EQ(marked->objectName, "obj");
    EXPECT_EQ(marked->nodeName, "obj");

    struct Case
    {
        const char* json;
        bool flag;
        eMood mood;
    };
    // The table pins down conversions that are easy to get wrong: for a flag, the text "true"
    // gives false, while "1", a plain true and the number 2 give true. An empty mood gives the
    // default. None of these is reported.
    const Case cases[] = {
        {R"({"$type":"JsonTest.Node","uniqueId":"u","flag":"true"})", false, eMood::kCalm},
        {R"({"$type":"JsonTest.Node","uniqueId":"u","flag":"1"})", true, eMood::kCalm},
        {R"({"$type":"JsonTest.Node","uniqueId":"u","flag":true})", true, eMood::kCalm},
        {R"({"$type":"JsonTest.Node","uniqueId":"u","flag":2,"mood":"kSad"})", true, eMood::kSad},
        {R"({"$type":"JsonTest.Node","uniqueId":"u","mood":""})", false, eMood::kCalm},
        // Short type names: "DataEditor." and "QuorvEngine." are tried for a name without a dot.
        {R"({"$type":"JsonTest.Node","uniqueId":"u","position":{"$type":"Vector3","x":1,"y":2,"z":3}})", false, eMood::kCalm},
    };
    for (const Case& c : cases)
    {
        m_output.Clear();
        auto node = JsonSerializer::DeserializeJsonObject<Node>(c.json);
        ASSERT_NE(node, nullptr) << c.json << m_output.Dump();
        EXPECT_EQ(node->flag, c.flag) << c.json;
        EXPECT_EQ(node->mood, c.mood) << c.json;
        // Count covers more than errors, so a case that merely warns fails too.
        EXPECT_EQ(m_output.Count(), 0u) << c.json << m_output.Dump();
    }
    // A short name works for the root object as well as for a record inside it.
    auto shortNamed = JsonSerializer::DeserializeJsonObject<DataEditor::EditableDataObjectTreed>(
        R"({"$type":"EditableDataObjectTreed","nodeName":"short"})");
    ASSERT_NE(shortNamed, nullptr);
    EXPECT_EQ(shortNamed->nodeName, "short");
}

// Values the field takes as they stand are written straight into it; every other value goes through
// the general conversion. Both ways must give what the conversion rules say, and report alike.
TEST_F(JsonFormTest, PlainValuesReadByTheConversionRulesWhicheverWayTheyTake)
{
    using Check = std::function<bool(const Node&)>;
    // One case gives the members to put into a node's text, the check that must hold afterwards
    // and whether the read must report an error.
    struct Case
    {
        const char* members;
        Check holds;
        bool reported;
    };
    // Compares floats exactly, which works because the expected values, such as 1, 2 and 5, have
    // exact float forms.
    auto span = [](const Span& value, float start, float end, eMood mood) {
        return value.start == start && value.end == end && value.mood == mood;
    };
    // Halves go to the even neighbour, so 2.5 reads as 2 and 3.5 as 4. A number out of range is
    // reported and leaves the default: 2147483648 is one above the int32 maximum,
    // 18446744073709551615 is above that of int64, and 1e39 is beyond float. For window, whose
    // class default is 1, 2, kSad, a record of another type leaves that default standing, while
    // one without "$type" resets the member to the plain record default 0, 0, kCalm.
    const Case cases[] = {
        {R"("count":7)", [](const Node& n) { return n.count == 7; }, false},
        {R"("count":2147483647)", [](const Node& n) { return n.count == INT32_MAX; }, false},
        {R"("count":2147483648)", [](const Node& n) { return n.count == 0; }, true},
        {R"("count":-2147483649)", [](const Node& n) { return n.count == 0; }, true},
        {R"("count":2.5)", [](const Node& n) { return n.count == 2; }, false},
        {R"("count":3.5)", [](const Node& n) { return n.count == 4; }, false},
        {R"("count":"12")", [](const Node& n) { return n.count == 12; }, false},
        {R"("count":true)", [](const Node& n) { return n.count == 1; }, false},
        {R"("big":9223372036854775807)", [](const Node& n) { return n.big == INT64_MAX; }, false},
        {R"("big":18446744073709551615)", [](const Node& n) { return n.big == 0; }, true},
        {R"("weight":3)", [](const Node& n) { return n.weight == 3.0f; }, false},
        {R"("weight":0.1)", [](const Node& n) { return n.weight == 0.1f; }, false},
        {R"("weight":1e39)", [](const Node& n) { return n.weight == 0.0f; }, true},
        {R"("weight":"1.5")", [](const Node& n) { return n.weight == 1.5f; }, false},
        {R"("precise":1)", [](const Node& n) { return n.precise == 1.0; }, false},
        {R"("flag":2)", [](const Node& n) { return n.flag; }, false},
        {R"("mood":"kSad")", [](const Node& n) { return n.mood == eMood::kSad; }, false},
        {R"("mood":" kSad ")", [](const Node& n) { return n.mood == eMood::kSad; }, false},
        {R"("mood":"1")", [](const Node& n) { return n.mood == eMood::kAngry; }, false},
        {R"("mood":1)", [](const Node& n) { return n.mood == eMood::kAngry; }, false},
        {R"("mood":"kFurious")", [](const Node& n) { return n.mood == eMood::kCalm; }, true},
        {R"("label":5)", [](const Node& n) { return n.label == "5"; }, false},
        // A record member takes the whole record the text describes: what the text leaves out is the
        // record's default, not the member's previous value.
        {R"("window":{"$type":"JsonTest.Span","end":5})",
         [span](const Node& n) { return span(n.window, 0.0f, 5.0f, eMood::kCalm); }, false},
        {R"("window":{"$type":"QuorvEngine.Vector3","x":1})",
         [span](const Node& n) { return span(n.window, 1.0f, 2.0f, eMood::kSad); }, true},
        {R"("window":{"end":5})", [span](const Node& n) { return span(n.window, 0.0f, 0.0f, eMood::kCalm); }, true},
        {R"("position":{"$type":"QuorvEngine.Vector3","x":1,"y":"2","z":true})",
         [](const Node& n) { return n.position == QuorvEngine::Vector3(1.0f, 2.0f, 1.0f); }, false},
        // Keys out of their declared order, unknown or repeated find their members all the same.
        {R"("position":{"$type":"QuorvEngine.Vector3","z":3,"w":9,"x":1,"z":4})",
         [](const Node& n) { return n.position == QuorvEngine::Vector3(1.0f, 0.0f, 4.0f); }, false},
        {R"("position":{"$type":"QuorvEngine.Vector3","x":1e39,"y":2})",
         [](const Node& n) { return n.position.y == 2.0f && n.position.x == 0.0f; }, true},
        {R"("counts":[1,2.5,"3",true])", [](const Node& n) { return n.counts == std::vector<int32_t>{1, 2, 3, 1}; }, false},
        {R"("counts":[1,"x",3])", [](const Node& n) { return n.counts == std::vector<int32_t>{1}; }, true},
        // An array keeps its length: what does not fit stays at its default.
        {R"("samples":[1,"2.5",null,true])",
         [](const Node& n) { return n.samples == std::vector<float>{1.0f, 2.5f, 0.0f, 1.0f}; }, false},
        {R"("samples":[1,"x",1e39,3])",
         [](const Node& n) { return n.samples == std::vector<float>{1.0f, 0.0f, 0.0f, 3.0f}; }, true},
        {R"("tags":["a",1])", [](const Node& n) { return n.tags == std::vector<std::string>{"a", "1"}; }, false},
        {R"("spans":[{"$type":"JsonTest.Span","start":1},{"start":2},{"$type":"JsonTest.Span","end":3,"mood":"kAngry"}])",
         [span](const Node& n) {
             // The untyped element in the middle is reported and left out, so the third element of
             // the text ends up second.
             return n.spans.size() == 2 && span(n.spans[0], 1.0f, 0.0f, eMood::kCalm) &&
                    span(n.spans[1], 0.0f, 3.0f, eMood::kAngry);
         },
         true},
    };
    for (const Case& c : cases)
    {
        m_output.Clear();
        const std::string text = std::string(R"({"$type":"JsonTest.Node","uniqueId":"u",)") + c.members + "}";
        auto node = JsonSerializer::DeserializeJsonObject<Node>(text);
        ASSERT_NE(node, nullptr) << c.members << m_output.Dump();
        EXPECT_TRUE(c.holds(*node)) << c.members;
        // Checks for errors alone; a reported case may give warnings besides.
        EXPECT_EQ(!m_output.Errors().empty(), c.reported) << c.members << m_output.Dump();
        // An unreported case must be wholly silent, without even a warning.
        if (!c.reported)
        {
            EXPECT_EQ(m_output.Count(), 0u) << c.members << m_output.Dump();
        }
    }
}

TEST_F(JsonFormTest, ValuesThatDoNotFitAreReportedAndTheReadGoesOn)
{
    // Bad members stand before good ones on purpose: label follows count, and a proper child
    // follows two bad ones, so a read that stopped at the first problem would miss them.
    auto node = JsonSerializer::DeserializeJsonObject<Node>(
        R"({"$type":"JsonTest.Node","count":"many","label":"kept","mood":"kFurious",)"
        R"("grid":[[1,2],[3]],"m_children":[{"nodeName":"no type"},{"$type":"JsonTest.Missing"},)"
        R"({"$type":"JsonTest.Node","nodeName":"child"}]})");
    ASSERT_NE(node, nullptr) << m_output.Dump();
    EXPECT_EQ(node->count, 0);
    EXPECT_EQ(node->label, "kept");
    EXPECT_EQ(node->mood, eMood::kCalm);
    // One failed conversion gives several messages: warnings that name the member and the two
    // types, then the error itself.
    EXPECT_TRUE(m_output.HasWarning("Attempting to set value: JsonTest.Node - Member: count"));
    EXPECT_TRUE(m_output.HasWarning("JsonVal: String - ElementType: Int32"));
    EXPECT_TRUE(m_output.HasError("Error converting type"));
    EXPECT_TRUE(m_output.HasError("Error, 2D array with different sized rows"));
    // The rows [1,2] and [3] differ in length, so the grid stays empty instead of being filled in
    // part.
    EXPECT_TRUE(node->grid.empty());
    // A table without "$type" and one naming no class are kept as holes; the rest of the list is read.
    EXPECT_TRUE(m_output.HasError("Error, encountered a JSON object with no $type identifier. Can't serialize it"));
    EXPECT_TRUE(m_output.HasError(
        "Error, encountered a JSON object with type JsonTest.Missing. There is no matching type in your code"));
    ASSERT_EQ(node->m_children.size(), 3u);
    EXPECT_EQ(node->m_children[0], nullptr);
    EXPECT_EQ(node->m_children[1], nullptr);
    ASSERT_NE(node->m_children[2], nullptr);
    EXPECT_EQ(node->m_children[2]->nodeName, "child");
    // A child that comes after holes still gets the enclosing node as its parent.
    EXPECT_EQ(node->m_children[2]->parent, node.get());
}

TEST_F(JsonFormTest, TheFourCasesTheStoredDataNeverHoldsAreReportedAndTheReadGoesOn)
{
    // The list for named, two fields of span and one key of moods do not fit. In a record an empty
    // mood is an error, although the same empty text is taken quietly by a node's own mood field.
    auto node = JsonSerializer::DeserializeJsonObject<Node>(
        R"({"$type":"JsonTest.Node","named":[1,2],"span":{"$type":"JsonTest.Span","start":"soon","end":2,"mood":""},)"
        R"("moods":{"$type":"x","kSad":"a","2":"b"},"label":"after"})");
    ASSERT_NE(node, nullptr) << m_output.Dump();
    EXPECT_TRUE(m_output.HasError("JsonTest.Node.named is a dictionary, but the text holds no object for it"));
    EXPECT_TRUE(m_output.HasError("the field JsonTest.Span.start cannot be read"));
    EXPECT_TRUE(m_output.HasError("the field JsonTest.Span.mood cannot be read"));
    // The end field stands between two bad ones and must still be read.
    EXPECT_FLOAT_EQ(node->span.end, 2.0f);
    EXPECT_TRUE(m_output.HasError("JsonTest.Node.moods cannot take the entry 2"));
    // The entry named kSad stays; refusing "2" costs just that one entry.
    EXPECT_EQ(node->moods, (std::map<eMood, std::string>{{eMood::kSad, "a"}}));
    EXPECT_EQ(node->label, "after");

    // The read-only key comes first, so that m_speed shows the read went on after the warning.
    auto marked = JsonSerializer::DeserializeJsonObject<Marked>(R"({"$type":"JsonTest.Marked","readOnly":"x","m_speed":"s"})");
    ASSERT_NE(marked, nullptr);
    EXPECT_TRUE(m_output.HasWarning("JsonTest.Marked.readOnly has no public setter"));
    EXPECT_EQ(marked->m_speed, "s");
}

TEST_F(JsonFormTest, WritingLeavesOutWhatTheMarkingsAndAbsentValuesSay)
{
    Marked marked;
    marked.uniqueId = "m";
    marked.ignored = marked.deprecated = marked.grouped = marked.hidden = "x";
    const std::string text = JsonSerializer::SerializeObject(marked, JsonFormat::kMinimal);
    // The whole text is compared. The marked members are absent although they hold "x", and so are
    // the read-only property and the empty strings; the false value is written.
    EXPECT_EQ(text, R"({"$type":"JsonTest.Marked","uniqueId":"m","overridesDLC":false})");

    JsonSerializer::SetActiveGroups({"Extra"});
    EXPECT_NE(JsonSerializer::SerializeObject(marked, JsonFormat::kMinimal).find(R"("grouped":"x")"), std::string::npos);
    // The parts of a group list are not trimmed: " Extra" is no "Extra".
    JsonSerializer::SetActiveGroups({"Debug,Extra"});
    // An active group is compared whole with each part of the member's list, so "Debug,Extra"
    // matches neither "Debug" nor "Extra".
    EXPECT_EQ(JsonSerializer::SerializeObject(marked, JsonFormat::kMinimal).find("grouped"), std::string::npos);

    // A tree node's parent is in the "Parents" group, so it is never written; a missing value is left out.
    JsonSerializer::SetActiveGroups({});
    Node parent;
    Node* child = Add<Node>(parent, "c", "c");
    std::string childText = JsonSerializer::SerializeObject(*child, JsonFormat::kMinimal);
    EXPECT_EQ(childText.find("parent"), std::string::npos);
    // The child has a null target and no detail, and such members are left out instead of being
    // written as null.
    EXPECT_EQ(childText.find("\"target\""), std::string::npos);
    EXPECT_EQ(childText.find("\"detail\""), std::string::npos);
}

TEST_F(JsonFormTest, AStoredParentNeverOverridesTheNodeThatHoldsIt)
{
    // A node naming itself, its own child and a stranger as parent: taken from the text, each would
    // leave the tree with a loop or a node outside the list that owns it. Naming the enclosing node,
    // as text written with the "Parents" group active does, is quiet.
    auto stranger = std::make_unique<Node>();
    stranger->uniqueId = "stranger";
    // Registered so that the id can be found. Otherwise the parent "stranger" might stay unset
    // merely because no such object exists.
    Manager::RegisterObject(stranger.get());
    // The parent of "up" comes after its children, so "down" already exists when it is read. The
    // last node repeats the id "self" and names its true parent, which must give a warning for the
    // id but none for the parent.
    auto root = JsonSerializer::DeserializeJsonObject<Node>(
        R"({"$type":"JsonTest.Node","uniqueId":"root","nodeName":"root","m_children":[)"
        R"({"$type":"JsonTest.Node","uniqueId":"self","nodeName":"self","parent":"self"},)"
        R"({"$type":"JsonTest.Node","uniqueId":"up","nodeName":"up","m_children":[)"
        R"({"$type":"JsonTest.Node","uniqueId":"down","nodeName":"down"}],"parent":"down"},)"
        R"({"$type":"JsonTest.Node","uniqueId":"away","nodeName":"away","parent":"stranger"},)"
        R"({"$type":"JsonTest.Node","uniqueId":"self","nodeName":"again","parent":"root"}]})");
    ASSERT_NE(root, nullptr) << m_output.Dump();
    // Runs before the parents are checked, because a stored parent kept as a waiting fix-up would
    // take effect only here.
    EXPECT_TRUE(Manager::FixupPointers());
    ASSERT_EQ(root->m_children.size(), 4u);
    // Asserted before any walk up the tree, which a loop would never let end.
    for (const auto& child : root->m_children)
        ASSERT_EQ(child->parent, root.get()) << child->nodeName;
    ASSERT_EQ(root->m_children[1]->m_children[0]->parent, root->m_children[1].get());
    EXPECT_EQ(root->m_children[0]->FullPathName(), "root|self");
    EXPECT_EQ(root->m_children[1]->m_children[0]->FullPathName(), "root|up|down");
    // The first object with an id keeps it; the later node named "again" stays in the tree but
    // does not replace it in the registry.
    EXPECT_EQ(Manager::GetRegisteredObject("self"), root->m_children[0].get());
    EXPECT_EQ(m_output.Warnings().size(), 4u) << m_output.Dump();  // three parents and the repeated id
    EXPECT_TRUE(m_output.HasWarning("the stored parent self of self is not read"));
    EXPECT_TRUE(m_output.HasWarning("the stored parent down of up is not read"));
    EXPECT_TRUE(m_output.HasWarning("the stored parent stranger of away is not read"));
}

TEST_F(JsonFormTest, ObjectsWithoutIdAreReportedOncePerRead)
{
    // Three children lack an id. The message names the first by its path and counts the other two,
    // so a large text does not give one error per object.
    auto root = JsonSerializer::DeserializeJsonObject<Node>(
        R"({"$type":"JsonTest.Node","uniqueId":"root","nodeName":"root","m_children":[)"
        R"({"$type":"JsonTest.Node","nodeName":"first"},{"$type":"JsonTest.Node","nodeName":"second"},)"
        R"({"$type":"JsonTest.Node","nodeName":"third"}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(m_output.Errors(),
              (std::vector<std::string>{"Error, object root|first has no uniqueid. This probably means that it's an "
                                        "editabledataobject on game side, but not on tool side (and 2 more objects "
                                        "of this read have none)"}));
    // Only the root has an id, and an object without one is not registered.
    EXPECT_EQ(Manager::RegisteredObjectCount(), 1u);

    m_output.Clear();
    // With a single object the message carries no count of further ones.
    auto single = JsonSerializer::DeserializeJsonObject<Leaf>(R"({"$type":"JsonTest.Leaf","nodeName":"alone"})");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(m_output.Errors(),
              (std::vector<std::string>{"Error, object alone has no uniqueid. This probably means that it's an "
                                        "editabledataobject on game side, but not on tool side"}));
}

TEST_F(JsonFormTest, DataObjectsInArraysAreWrittenInFullAndTheRegistryKeepsItsEarlierObject)
{
    Node node;
    node.uniqueId = "holder";
    node.leaves.push_back(MakeLeaf("leaf-1", "original"));
    // The original holds the id "leaf-1" while the copy is read, so the copy's leaf meets an id
    // that is already taken.
    Manager::RegisterObject(node.leaves[0].get());
    const std::string text = JsonSerializer::SerializeObject(node, JsonFormat::kMinimal);
    EXPECT_NE(text.find(R"("leaves":[{"$type":"JsonTest.Leaf","uniqueId":"leaf-1")"), std::string::npos) << text;
    auto copy = JsonSerializer::DeserializeJsonObject<Node>(text);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->leaves.size(), 1u);
    // The array must own a new leaf of its own. Pointing to the registered one would give a single
    // object two owners.
    EXPECT_NE(copy->leaves[0].get(), node.leaves[0].get());
    EXPECT_EQ(copy->leaves[0]->text, "original");
    // Reading the copy must not move the id to the new leaf, as pointers looked up by id would
    // then lead to another object.
    EXPECT_EQ(Manager::GetRegisteredObject("leaf-1"), node.leaves[0].get());
}

TEST_F(JsonFormTest, AWriteThatCannotBeCompletedFailsAsAWhole)
{
    Node root;
    NestDeeperThanTheWriterGoes(root);
    // A marker value: a failed write must leave the caller's string as it was, with no
    // half-written text in it.
    std::string out = "untouched";
    std::string error;
    EXPECT_FALSE(JsonSerializer::TrySerializeObject(root, JsonFormat::kStreamlined, out, &error));
    EXPECT_EQ(out, "untouched");
    EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;
    EXPECT_EQ(m_output.Count(), 0u);  // the quiet form says nothing; the worker relies on that
    // The plain form has no error result, so it returns an empty text and reports the failure as
    // an error. A caller has to check for the empty text.
    EXPECT_EQ(JsonSerializer::SerializeObject(root, JsonFormat::kStreamlined), "");
    EXPECT_TRUE(m_output.HasError("JsonSerializer.SerializeObject: JsonTest.Node cannot be written"));
}

// A hole in a list (an object of a class the PBL readers do not know, an element without "$type") is
// written as null and read back as a hole, so that the elements after it keep their places.
TEST_F(JsonFormTest, HolesInAListKeepTheirPlaces)
{
    Bag bag;
    bag.items.push_back(MakeLeaf("one", "x"));
    bag.items.push_back(nullptr);
    bag.items.push_back(MakeLeaf("three", "z"));
    const std::string text = JsonSerializer::SerializeObject(bag, JsonFormat::kMinimal);
    EXPECT_NE(text.find(R"("text":"x"},null,{)"), std::string::npos) << text;

    // The first input has a null as its second element, the second an object without "$type". Both
    // must give the same three places.
    const char* inputs[] = {
        text.c_str(),
        R"({"$type":"JsonTest.Bag","items":[{"$type":"JsonTest.Leaf","uniqueId":"one"},{"uniqueId":"untyped"},{"$type":"JsonTest.Leaf","uniqueId":"three"}]})",
    };
    for (const char* input : inputs)
    {
        SCOPED_TRACE(input);
        // Both inputs use the ids "one" and "three", so the registry is emptied between them.
        Manager::Clear();
        m_output.Clear();
        auto read = JsonSerializer::DeserializeJsonObject<Bag>(input);
        ASSERT_NE(read, nullptr) << m_output.Dump();
        ASSERT_EQ(read->items.size(), 3u);
        ASSERT_NE(read->items[0], nullptr);
        EXPECT_EQ(read->items[0]->uniqueId, "one");
        EXPECT_EQ(read->items[1], nullptr);
        ASSERT_NE(read->items[2], nullptr);
        EXPECT_EQ(read->items[2]->uniqueId, "three");
        EXPECT_EQ(Manager::GetRegisteredObject("untyped"), nullptr);
    }
    // The messages were cleared at the start of each pass, so this sees those of the last input,
    // the one with the untyped element.
    EXPECT_TRUE(m_output.HasError("Error, encountered a JSON object with no $type identifier")) << m_output.Dump();

    // A hole in a list of pointers is none as well, not a pointer waiting for an id.
    Node node;
    node.uniqueId = "holder";
    node.targets = {nullptr, bag.items[0].get()};
    const std::string pointers = JsonSerializer::SerializeObject(node, JsonFormat::kMinimal);
    EXPECT_NE(pointers.find(R"("targets":[null,"one"])"), std::string::npos) << pointers;
    // Takes away all registered objects, so that the id "one" cannot be found during the next read
    // and has to wait.
    Manager::Clear();
    auto read = JsonSerializer::DeserializeJsonObject<Node>(pointers);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->targets.size(), 2u);
    // Before the fix-up pass a null element and an unresolved one may look alike, so the count of
    // waiting fix-ups below is what tells them apart.
    EXPECT_EQ(read->targets[0], nullptr);
    EXPECT_EQ(Manager::PendingFixupCount(), 1u) << "only the id waits";
}

TEST_F(JsonFormTest, BadTextReportsAndReadsNothing)
{
    // A hundred thousand objects, each opened inside the one before. The reader must give up with
    // an error here; following such a text by plain recursion could exhaust the stack.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += R"({"$type":"JsonTest.Node","detail":)";
    // Besides broken JSON, the list has valid texts that cannot give an object: a root that is a
    // list or a string, one without "$type", an unknown class, a record, an enum, and a label with
    // bytes that are not UTF-8.
    const std::string inputs[] = {
        "",
        "{",
        R"({"$type":"JsonTest.Node","count":1)",
        "[1,2,3]",
        "\"text\"",
        R"({"count":3})",
        R"({"$type":"JsonTest.Nowhere"})",
        R"({"$type":"JsonTest.Span","start":1})",
        R"({"$type":"JsonTest.eMood"})",
        deep,
        std::string(R"({"$type":"JsonTest.Node","label":")") + std::string("\xff\xfe", 2) + "\"}",
    };
    for (const std::string& input : inputs)
    {
        m_output.Clear();
        // The message shows the first 60 characters, since the deep input would otherwise flood
        // the log.
        EXPECT_EQ(JsonSerializer::DeserializeJsonObject(input.data()), nullptr) << input.substr(0, 60);
        EXPECT_FALSE(m_output.Errors().empty()) << input.substr(0, 60);
        EXPECT_EQ(Manager::RegisteredObjectCount(), 0u);
    }
}

TEST_F(JsonFormTest, ARootOfAnotherClassIsRefusedAndLeavesNothingRegistered)
{
    // The child has an id and the target names an object that does not exist, so the read builds
    // both a registration and a waiting pointer before the result is refused.
    const std::string text =
        R"({"$type":"JsonTest.Node","uniqueId":"root","target":"later","m_children":[{"$type":"JsonTest.Node","uniqueId":"kid"}]})";
    EXPECT_EQ(JsonSerializer::DeserializeJsonObject<Leaf>(text), nullptr);
    EXPECT_TRUE(m_output.HasError("the document holds JsonTest.Node, not JsonTest.Leaf"));
    // The class asked for does not match, so the whole tree is thrown away, and the ids of its
    // nodes must go with it.
    EXPECT_EQ(Manager::RegisteredObjectCount(), 0u);
    EXPECT_EQ(Manager::PendingFixupCount(), 0u);
}

TEST_F(JsonFormTest, FilesAndBaseFolders)
{
    const std::string folder = (std::filesystem::temp_directory_path() / "brimor-json-test").string();
    // Does nothing if the folder is already there, so one left by an earlier run is no obstacle.
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/node.json";
    Node node;
    node.uniqueId = "file-node";
    node.label = "saved";
    ASSERT_TRUE(JsonSerializer::SerializeObject(node, path, true));
    // Frees the id "file-node", so the object read from the file starts with an empty registry.
    Manager::Clear();
    auto read = JsonSerializer::DeserializeObject<Node>(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->label, "saved");
    // A missing file gives null, not an exception.
    EXPECT_EQ(JsonSerializer::DeserializeObject(folder + "/missing.json"), nullptr);
    // The file is replaced whole, never rewritten in place: another name of the old file keeps the
    // old text. A name that leaves its folder is refused and nothing is written.
    std::filesystem::create_directories(folder + "/inner");
    {
        // The stream lives for this one statement, so the text is written out and the file closed
        // before the link is made.
        std::ofstream(path) << "old text";
    }
    // A hard link is a second name for the same stored file. Writing into it in place would change
    // what kept.json shows, while putting a new file under the old name leaves kept.json alone.
    std::filesystem::create_hard_link(path, folder + "/kept.json");
    node.label = "replaced";
    ASSERT_TRUE(JsonSerializer::SerializeObject(node, path, false));
    std::ifstream kept(folder + "/kept.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old text");
    Manager::Clear();
    EXPECT_EQ(JsonSerializer::DeserializeObject<Node>(path)->label, "replaced");
    Manager::Clear();
    // Both kinds of slash have to count as separators, or "..\\" would pass as part of a plain
    // file name.
    for (const std::string& outside : {folder + "/inner/../../escaped.json", folder + "/inner/..\\escaped.json",
                                       folder + std::string("/inner/nul\0.json", 15)})
    {
        SCOPED_TRACE(outside);
        m_output.Clear();
        EXPECT_FALSE(JsonSerializer::SerializeObject(node, outside, false));
        EXPECT_TRUE(m_output.HasError("JsonSerializer.SerializeObject: refusing a file name that leaves its folder")) << m_output.Dump();
    }
    // Where "/inner/../../escaped.json" would have ended up: two steps up from inner is the parent
    // of the test folder.
    EXPECT_FALSE(std::filesystem::exists(folder + "/../escaped.json"));
    // Where the backslash form would have ended up if its ".." had been followed.
    EXPECT_FALSE(std::filesystem::exists(folder + "/escaped.json"));
    // A default-made directory_iterator is the end iterator, so equality means that inner is
    // empty, without even a temporary file.
    EXPECT_EQ(std::filesystem::directory_iterator(folder + "/inner"), std::filesystem::directory_iterator());
    std::filesystem::remove_all(folder);

    // The key may be given with or without braces, and the separator at the end of the folder is
    // dropped: the checks below find it as STORY_PATH with "/data/Prototype/scene".
    JsonSerializer::ReplaceRegisteredBaseFolder("{STORY_PATH}", "/data/Prototype/scene/");
    EXPECT_TRUE(JsonSerializer::HasBaseFolder("STORY_PATH"));
    EXPECT_EQ(JsonSerializer::GetBaseFolder("STORY_PATH"), "/data/Prototype/scene");
    // Registering a key again gives a warning and keeps the first folder; replacing it, as further
    // down, is how a folder is changed.
    JsonSerializer::RegisterBaseFolder("STORY_PATH", "/other");
    EXPECT_EQ(JsonSerializer::GetBaseFolder("STORY_PATH"), "/data/Prototype/scene");
    EXPECT_TRUE(m_output.HasWarning("Registering multiple values for the same root folder"));
    EXPECT_EQ(JsonSerializer::MakeAbsoluteFilename("{STORY_PATH}/a.json"), "/data/Prototype/scene/a.json");
    // Backslashes in the file name are matched against the folder as forward slashes, and the
    // result uses forward slashes as well.
    EXPECT_EQ(JsonSerializer::MakeRelativeFilename("\\data\\Prototype\\scene\\a.json"), "{STORY_PATH}/a.json");
    // An empty name stays empty and is not turned into a folder path.
    EXPECT_EQ(JsonSerializer::MakeAbsoluteFilename(""), "");
    JsonSerializer::ReplaceRegisteredBaseFolder("STORY_PATH", "/next");
    // The folder is looked up at the time of the call, so a relative name made earlier leads to
    // the new folder.
    EXPECT_EQ(JsonSerializer::MakeAbsoluteFilename("{STORY_PATH}/a.json"), "/next/a.json");
}

}  // namespace
