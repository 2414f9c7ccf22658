/*
 * Checks the static registry that finds data objects by unique id, and the queue of pointer
 * fix-ups waiting for ids that are not registered yet. The tests build objects by hand, enter them
 * with RegisterObject or RegisterObjectSoon, queue entries made by the Entry factories and run
 * FixupPointers, which returns true once nothing is left waiting. Registry and queue are static
 * state shared by the tests, so the fixture holds a RegistryScope next to the output capture.
 * Destroying an object takes its registration and its queued entries with it, which is why many
 * tests reset a pointer and then look at the counts. Later tests cover removal of whole projects
 * and trees, the listing, and the restart.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "support/CaptureOutput.h"

namespace {

using namespace DataEditor;
using namespace DataTest;
using Manager = EditableDataObjectManager;
using Entry = EditableDataObjectManager::FixupEntry;

// The name has to be one that Holder's type description knows, because the pointer from FindMember
// is dereferenced directly.
const QuorvEngine::MemberInfo& HolderMember(const char* name)
{
    return *Holder::StaticType().FindMember(name);
}

// Objects local to a test body are destroyed before these members, so their destructors still find
// the registry scope and the output capture in place.
class ManagerTest : public ::testing::Test
{
protected:
    // Declared first, so it is built before the capture and destroyed after it.
    RegistryScope m_registry;
    BrimorTest::CaptureOutput m_output;
};

// The node comes back unregistered and without a parent, owned by the caller. The name is what
// messages print; the id is what the registry looks up.
std::unique_ptr<EditableDataObjectTreed> Node(const std::string& name, const std::string& id)
{
    auto node = std::make_unique<EditableDataObjectTreed>();
    node->nodeName = name;
    node->uniqueId = id;
    return node;
}

TEST_F(ManagerTest, TheFirstRegistrationOfAnIdWins)
{
    auto first = Node("first", "same");
    auto second = Node("second", "same");
    Manager::RegisterObject(first.get());
    Manager::RegisterObject(second.get());
    EXPECT_EQ(Manager::GetRegisteredObject("same"), first.get());
    // The newcomer is named first and the holder of the id second; as both share the id, the node
    // names are what tells them apart.
    EXPECT_TRUE(m_output.HasWarning("the unique id same of second is registered already for first"));

    // The duplicate never got in, so taking it out leaves the original registered.
    Manager::UnregisterObject(second.get());
    // Removal has to compare the object and not just the id: second carries the id same as well,
    // and going by the id alone would have thrown first out.
    EXPECT_EQ(Manager::GetRegisteredObject("same"), first.get());
    // And destroying the original leaves no entry behind.
    first.reset();
    EXPECT_EQ(Manager::GetRegisteredObject("same"), nullptr);
    EXPECT_EQ(Manager::RegisteredObjectCount(), 0u);
}

// A registration that waits is done, in order, before anything asks the registry: the first of two
// objects with one id still wins, against a direct registration too, and one destroyed while it waits
// never registers and leaves the others in place.
TEST_F(ManagerTest, WaitingRegistrationsKeepTheirOrderAndGoWithTheirObjects)
{
    auto first = Node("first", "same");
    auto second = Node("second", "same");
    auto gone = Node("gone", "gone");
    auto after = Node("after", "after");
    // The caller supplies the hash, made here from the same text as the object's uniqueId.
    Manager::RegisterObjectSoon(first.get(), Manager::HashId("same"));
    Manager::RegisterObjectSoon(gone.get(), Manager::HashId("gone"));
    Manager::RegisterObjectSoon(after.get(), Manager::HashId("after"));
    gone.reset();
    // This call has to work off the waiting registrations before its own. Otherwise second would
    // take the id and first would turn into the duplicate.
    Manager::RegisterObject(second.get());  // directly, after the waiting ones
    EXPECT_EQ(Manager::GetRegisteredObject("same"), first.get());
    EXPECT_TRUE(m_output.HasWarning("the unique id same of second is registered already for first"));
    EXPECT_EQ(Manager::GetRegisteredObject("gone"), nullptr);
    EXPECT_EQ(Manager::GetRegisteredObject("after"), after.get());
    // The two are first and after: second was refused as a duplicate and gone was destroyed while
    // it waited.
    EXPECT_EQ(Manager::RegisteredObjectCount(), 2u);

    // Many at once register in bounded batches, all of them findable; IsRegistered asks too.
    std::vector<std::unique_ptr<EditableDataObjectTreed>> many;
    for (int i = 0; i < 200; ++i)
    {
        many.push_back(Node("n", "id" + std::to_string(i)));
        Manager::RegisterObjectSoon(many.back().get(), Manager::HashId(many.back()->uniqueId));
    }
    // Asking the last of the 200 has to bring in the whole batch, and with first and after that
    // makes 202.
    EXPECT_TRUE(many[199]->IsRegistered());
    EXPECT_EQ(Manager::RegisteredObjectCount(), 202u);
    // Steps of 37 sample ids 0, 37, 74, 111, 148 and 185, so early, middle and late parts of the
    // batch are looked up.
    for (int i = 0; i < 200; i += 37)
        EXPECT_EQ(Manager::GetRegisteredObject("id" + std::to_string(i)), many[static_cast<size_t>(i)].get());
    many.clear();
    EXPECT_EQ(Manager::RegisteredObjectCount(), 2u);
}

TEST_F(ManagerTest, AnObjectWithoutIdIsReportedByItsPath)
{
    // The path in the message is built from the node names of the tree, joined by a bar, giving
    // root|child. The plain object stands in no tree, so its own name is the whole path.
    EditableDataObjectTreed root;
    root.nodeName = "root";
    auto* child = AddNode<EditableDataObjectTreed>(root, "child");
    Manager::RegisterObject(child);
    EditableDataObject plain;
    plain.nodeName = "plain";
    Manager::RegisterObject(&plain);
    EXPECT_EQ(m_output.Errors(),
              (std::vector<std::string>{
                  "Error, object root|child has no uniqueid. This probably means that it's an editabledataobject on "
                  "game side, but not on tool side",
                  "Error, object plain has no uniqueid. This probably means that it's an editabledataobject on game "
                  "side, but not on tool side"}));
    EXPECT_EQ(Manager::RegisteredObjectCount(), 0u);
    EXPECT_EQ(Manager::GetRegisteredObject(""), nullptr);
}

TEST_F(ManagerTest, AnIdChangedAfterRegistrationLeavesNoStaleEntry)
{
    auto record = Node("record", "old");
    Manager::RegisterObject(record.get());
    record->GenerateUniqueId();
    // Registering again has to remove the entry under old, although uniqueId no longer holds that
    // text. Left behind, the entry would outlive record and hand out a dangling pointer.
    Manager::RegisterObject(record.get());
    EXPECT_EQ(Manager::GetRegisteredObject("old"), nullptr);
    EXPECT_EQ(Manager::GetRegisteredObject(record->uniqueId), record.get());
    record.reset();
    EXPECT_EQ(Manager::RegisteredObjectCount(), 0u);
}

// Every kind of entry, read before its target, resolves in the pass after the target is read.
TEST_F(ManagerTest, EveryKindOfEntryResolvesOnceItsTargetIsRead)
{
    Holder holder;
    holder.nodeName = "holder";
    // The slots the entries write to are made first: index 2 needs three targets, inner index 1 of
    // list 1 needs two elements there, and cell (1, 0) lies in a 2 by 2 grid.
    holder.targets.resize(3);
    holder.nested = {{nullptr}, {nullptr, nullptr}};
    holder.grid.Resize(2, 2);
    Manager::AddPendingFixup(Entry::Member("t", holder, HolderMember("target")));
    Manager::AddPendingFixup(Entry::Element("t", holder, HolderMember("targets"), 2));
    Manager::AddPendingFixup(Entry::InnerElement("t", holder, HolderMember("nested"), 1, 1));
    Manager::AddPendingFixup(Entry::InnerElement("t", holder, HolderMember("grid"), 1, 0));
    // Here the missing object is the key, not the value. The value waits inside the entry and is
    // converted when the pair goes in, so the list holding 7 becomes a vector of int32_t with one
    // element.
    Manager::AddPendingFixup(Entry::DictionaryKey("t", holder, HolderMember("byKey"),
                                                  QuorvEngine::Value(QuorvEngine::ValueList{QuorvEngine::Value(7)})));
    // Nothing is registered under t, so the pass resolves none of the five and keeps them queued.
    EXPECT_FALSE(Manager::FixupPointers());
    EXPECT_EQ(Manager::PendingFixupCount(), 5u);

    // One registration serves all five entries, since they wait for the same id.
    auto target = Node("target", "t");
    Manager::RegisterObject(target.get());
    EXPECT_TRUE(Manager::FixupPointers());
    EXPECT_EQ(holder.target, target.get());
    EXPECT_EQ(holder.targets, (std::vector<EditableDataObject*>{nullptr, nullptr, target.get()}));
    EXPECT_EQ(holder.nested[1], (std::vector<EditableDataObject*>{nullptr, target.get()}));
    // Cell (1, 0) is filled while (0, 0) stays null, so the entry wrote to the place it named.
    EXPECT_EQ(holder.grid(1, 0), target.get());
    EXPECT_EQ(holder.grid(0, 0), nullptr);
    ASSERT_EQ(holder.byKey.count(target.get()), 1u);
    EXPECT_EQ(holder.byKey.at(target.get()), (std::vector<int32_t>{7}));
    // The dictionary entry logged once, in the pass where its key was missing.
    EXPECT_EQ(m_output.Errors().size(), 1u);
}

TEST_F(ManagerTest, WhatCannotResolveWaitsForALaterPass)
{
    Holder holder;
    holder.nodeName = "holder";
    // The three entries write to the same member, so holder.target shows which of them resolved
    // last.
    Manager::AddPendingFixup(Entry::Member("later", holder, HolderMember("target")));
    Manager::AddPendingFixup(Entry::Member("never", holder, HolderMember("target")));
    auto now = Node("now", "now");
    Manager::RegisterObject(now.get());
    Manager::AddPendingFixup(Entry::Member("now", holder, HolderMember("target")));

    // The entry queued last resolves although two before it cannot: an unresolved entry does not
    // stop the pass. With later and never still waiting, the result is false.
    EXPECT_FALSE(Manager::FixupPointers());
    EXPECT_EQ(holder.target, now.get());
    EXPECT_EQ(Manager::PendingFixupCount(), 2u);
    EXPECT_TRUE(m_output.Errors().empty());  // member entries wait silently

    auto later = Node("later", "later");
    Manager::RegisterObject(later.get());
    EXPECT_FALSE(Manager::FixupPointers());
    // The second pass overwrites the pointer to now, because the entry for later resolves after
    // it.
    EXPECT_EQ(holder.target, later.get());

    // Lists what is still queued, naming the object and member first and then the id that was not
    // found. By now that is the single entry for never.
    Manager::ShowFailedFixups();
    EXPECT_EQ(m_output.Warnings(), (std::vector<std::string>{"Failed to fixup holder.target  never"}));
}

TEST_F(ManagerTest, DictionaryEntriesWithoutKey)
{
    Holder holder;
    // An empty value goes with its missing key, silently; a real one waits and says so every pass.
    Manager::AddPendingFixup(Entry::DictionaryKey("missing", holder, HolderMember("byKey"),
                                                  QuorvEngine::Value(QuorvEngine::ValueList{})));
    Manager::AddPendingFixup(Entry::DictionaryKey("missing", holder, HolderMember("byKey"),
                                                  QuorvEngine::Value(QuorvEngine::ValueList{QuorvEngine::Value(1)})));
    // The first pass drops the entry with the empty list and reports the other; the second pass
    // reports that one again. That makes two errors and one entry left.
    EXPECT_FALSE(Manager::FixupPointers());
    EXPECT_FALSE(Manager::FixupPointers());
    EXPECT_EQ(Manager::PendingFixupCount(), 1u);
    EXPECT_EQ(m_output.Errors(),
              (std::vector<std::string>(2, "Error during dictionary pointer fixup - the fixup entry was missing data or "
                                           "the object pointed to could not be found.")));
    EXPECT_TRUE(holder.byKey.empty());
}

TEST_F(ManagerTest, TwoDictionaryEntriesForOneKeyKeepTheLaterRead)
{
    Holder holder;
    auto key = Node("key", "k");
    Manager::RegisterObject(key.get());
    Manager::AddPendingFixup(Entry::DictionaryKey("k", holder, HolderMember("byKey"),
                                                  QuorvEngine::Value(QuorvEngine::ValueList{QuorvEngine::Value(1)})));
    Manager::AddPendingFixup(Entry::DictionaryKey("k", holder, HolderMember("byKey"),
                                                  QuorvEngine::Value(QuorvEngine::ValueList{QuorvEngine::Value(2)})));
    // Both entries resolve in one pass. The second finds the key taken, logs that and replaces {1}
    // with {2}, so neither is left waiting and the result is true.
    EXPECT_TRUE(Manager::FixupPointers());
    EXPECT_EQ(holder.byKey.at(key.get()), (std::vector<int32_t>{2}));
    EXPECT_EQ(m_output.Errors(),
              (std::vector<std::string>{
                  "Error during dictionary pointer fixup - the dictionary already contained an entry with this key: k."}));
}

TEST_F(ManagerTest, AnEntryWithoutObjectOrMemberIsRefused)
{
    // A default entry names no object and no member. It is turned away when it is added, so a pass
    // has no entry to work on that lacks a place to write to.
    Entry entry;
    entry.m_objectId = "x";
    Manager::AddPendingFixup(entry);
    EXPECT_EQ(Manager::PendingFixupCount(), 0u);
    EXPECT_TRUE(m_output.HasError("the entry for x names no object or no member"));
}

TEST_F(ManagerTest, ATargetOfTheWrongClassIsReportedAndTheEntryDropped)
{
    // parent takes tree nodes only; a plain data object cannot go there.
    Holder holder;
    holder.nodeName = "holder";
    auto group = std::make_unique<EditableDataObject>();
    group->uniqueId = "g";
    Manager::RegisterObject(group.get());
    const QuorvEngine::MemberInfo& parent = *Holder::StaticType().FindMember("parent");
    Manager::AddPendingFixup(Entry::Member("g", holder, parent));
    // The id is found but its object does not fit the member. Waiting longer would not change
    // that, so the entry counts as done and the pass returns true with parent left null.
    EXPECT_TRUE(Manager::FixupPointers());
    EXPECT_EQ(holder.parent, nullptr);
    EXPECT_TRUE(m_output.HasError("holder.parent cannot take g"));
}

TEST_F(ManagerTest, ATreeDestroyedWithFixupsIntoItIsReportedAndNeverWrittenTo)
{
    auto root = Node("root", "root");
    Holder* holder = AddNode<Holder>(*root, "holder", "holder-id");
    Manager::RegisterObject(holder);
    // Both entries write into holder, which root owns, so destroying root must remove them. They
    // are counted together in one warning that names holder.
    Manager::AddPendingFixup(Entry::Member("late", *holder, HolderMember("target")));
    Manager::AddPendingFixup(Entry::Element("late", *holder, HolderMember("targets"), 0));
    // A dictionary value that refers to a data object that goes too.
    Holder outside;
    auto valueObject = Node("value", "");
    // This entry writes into outside, which stays alive, but its value points at valueObject. It
    // has to go with valueObject too, or a later pass would put a dangling pointer into the
    // dictionary.
    Manager::AddPendingFixup(Entry::DictionaryKey("late", outside, HolderMember("byKey"),
                                                  QuorvEngine::Value(static_cast<QuorvEngine::Reflected*>(valueObject.get()))));

    root.reset();
    valueObject.reset();
    EXPECT_EQ(Manager::PendingFixupCount(), 0u);
    EXPECT_TRUE(m_output.HasWarning("2 unresolved pointer fix-up(s) of holder dropped"));
    EXPECT_TRUE(m_output.HasWarning("1 unresolved pointer fix-up(s) of value dropped"));
    EXPECT_EQ(Manager::GetRegisteredObject("holder-id"), nullptr);

    // Registers the id the dropped entries were waiting for. If one of them were still queued,
    // this pass would use memory already freed; true shows there was nothing left to resolve.
    auto late = Node("late", "late");
    Manager::RegisterObject(late.get());
    EXPECT_TRUE(Manager::FixupPointers());
}

// Enough objects, with ids long enough, that the registry's table grows several times and its copies
// of the ids are moved while objects keep coming and going.
TEST_F(ManagerTest, ObjectsComingAndGoingInNumbersStayFindableByTheirIds)
{
    // The ids run from 48 characters, for one digit, to 51, for four. The lookups below build them
    // afresh instead of reading them from the objects.
    auto idOf = [](int32_t i) { return "object-" + std::to_string(i) + std::string(40, 'x'); };
    constexpr int32_t c_first = 4000;
    constexpr int32_t c_second = 2000;
    std::vector<std::unique_ptr<EditableDataObject>> objects;
    // Registering before the move is fine: moving the unique_ptr hands over ownership and leaves
    // the object at the same address, so the registered pointer stays valid.
    auto add = [&](int32_t i) {
        auto object = std::make_unique<EditableDataObject>();
        object->uniqueId = idOf(i);
        Manager::RegisterObject(object.get());
        objects.push_back(std::move(object));
    };
    for (int32_t i = 0; i < c_first; ++i)
        add(i);
    // Two of every three go, in the opposite order to the one they came in.
    for (int32_t i = c_first - 1; i >= 0; --i)
        if (i % 3 != 0)
            objects[static_cast<size_t>(i)].reset();
    for (int32_t i = c_first; i < c_first + c_second; ++i)
        add(i);

    // Of the first 4000, the multiples of 3 from 0 to 3999 remain, which is 1334. With the 2000
    // added later, alive ends at 3334.
    size_t alive = 0;
    for (int32_t i = 0; i < c_first + c_second; ++i)
    {
        const EditableDataObject* object = objects[static_cast<size_t>(i)].get();
        // A destroyed object's slot holds null, so the same comparison checks that live ids are
        // found and that ids of destroyed objects find nothing. ASSERT stops at the first mismatch
        // instead of reporting thousands.
        ASSERT_EQ(Manager::GetRegisteredObject(idOf(i)), object) << i;
        alive += object != nullptr ? 1 : 0;
    }
    EXPECT_EQ(Manager::RegisteredObjectCount(), alive);

    // An object registered again under a new id is found only under that one.
    EditableDataObject& moved = *objects[3];
    // Index 3 is a multiple of 3, so this object survived the removals. Its entry moves to the new
    // id, and the count therefore stays the same.
    moved.uniqueId = "moved";
    Manager::RegisterObject(&moved);
    EXPECT_EQ(Manager::GetRegisteredObject(idOf(3)), nullptr);
    EXPECT_EQ(Manager::GetRegisteredObject("moved"), &moved);
    EXPECT_EQ(Manager::GetRegisteredObject(idOf(6)), objects[6].get());
    EXPECT_EQ(Manager::RegisteredObjectCount(), alive);
    // No warning also means that no id was taken for a duplicate, neither after the removals nor
    // when the moved object was registered again.
    EXPECT_TRUE(m_output.Warnings().empty()) << m_output.Dump();
}

// Each object's destruction drops exactly its own queued entries, however many others are queued and
// whichever order the objects go in; what stays still resolves.
TEST_F(ManagerTest, ObjectsDroppedOneByOneTakeOnlyTheirOwnEntries)
{
    constexpr int32_t c_holders = 300;
    std::vector<std::unique_ptr<Holder>> holders;
    for (int32_t i = 0; i < c_holders; ++i)
    {
        auto holder = std::make_unique<Holder>();
        holder->nodeName = "h" + std::to_string(i);
        holder->targets.resize(1);
        // The holders wait for different ids, so a pointer written into the wrong holder would
        // show up below as a mismatch.
        const std::string id = "t" + std::to_string(i);
        Manager::AddPendingFixup(Entry::Member(id, *holder, HolderMember("target")));
        Manager::AddPendingFixup(Entry::Element(id, *holder, HolderMember("targets"), 0));
        holders.push_back(std::move(holder));
    }
    // Starts at 299 and steps by 2, so the 150 holders with odd numbers go. Of the 600 queued
    // entries 300 remain, and there are 150 warnings, one for each destroyed holder.
    for (int32_t i = c_holders - 1; i >= 0; i -= 2)
        holders[static_cast<size_t>(i)].reset();
    EXPECT_EQ(Manager::PendingFixupCount(), static_cast<size_t>(c_holders));
    EXPECT_EQ(m_output.Warnings().size(), static_cast<size_t>(c_holders / 2));
    EXPECT_TRUE(m_output.HasWarning("2 unresolved pointer fix-up(s) of h299 dropped"));
    EXPECT_FALSE(m_output.HasWarning("of h298 dropped"));

    std::vector<std::unique_ptr<EditableDataObjectTreed>> targets;
    // Targets are registered for the destroyed holders as well. Nothing waits for those ids any
    // more, so the pass must not write through them.
    for (int32_t i = 0; i < c_holders; ++i)
    {
        targets.push_back(Node("target", "t" + std::to_string(i)));
        Manager::RegisterObject(targets.back().get());
    }
    EXPECT_TRUE(Manager::FixupPointers());
    for (int32_t i = 0; i < c_holders; i += 2)
    {
        const Holder& holder = *holders[static_cast<size_t>(i)];
        EXPECT_EQ(holder.target, targets[static_cast<size_t>(i)].get()) << i;
        EXPECT_EQ(holder.targets[0], targets[static_cast<size_t>(i)].get()) << i;
    }
}

TEST_F(ManagerTest, UnregisterProjectTakesOnlyThatProjectsObjects)
{
    ProjectObject project;
    project.uniqueId = "project";
    auto* mine = AddNode<Holder>(project, "mine", "mine");
    ProjectObject other;
    other.uniqueId = "other";
    auto* theirs = AddNode<Holder>(other, "theirs", "theirs");
    EditableDataObjectTreed loose;
    loose.uniqueId = "loose";
    for (EditableDataObject* object : std::vector<EditableDataObject*>{&project, mine, &other, theirs, &loose})
        Manager::RegisterObject(object);
    // PostLoadLate leaves the objects of each tree with their owning project, the mark that
    // separates them from loose, which belongs to no project.
    project.PostLoadLate();
    other.PostLoadLate();
    // One queued pointer writes into each project.
    Manager::AddPendingFixup(Entry::Member("elsewhere", *mine, HolderMember("target")));
    Manager::AddPendingFixup(Entry::Member("elsewhere", *theirs, HolderMember("target")));

    // Despite its name, this call unregisters the project's objects and clears their owner but
    // frees nothing: project lives on the stack, and mine is still read below.
    EditableDataObjectFactory::DestroyObjects(&project);
    EXPECT_EQ(Manager::GetRegisteredObject("project"), nullptr);
    EXPECT_EQ(Manager::GetRegisteredObject("mine"), nullptr);
    EXPECT_EQ(mine->m_owningProject, nullptr);
    EXPECT_EQ(project.m_owningProject, nullptr);
    EXPECT_EQ(Manager::GetRegisteredObject("theirs"), theirs);
    EXPECT_EQ(theirs->m_owningProject, &other);
    EXPECT_EQ(Manager::GetRegisteredObject("loose"), &loose);
    // The entry into mine went with its project and the one into theirs stays, though both wait
    // for the same id.
    EXPECT_EQ(Manager::PendingFixupCount(), 1u);
    EXPECT_TRUE(m_output.HasWarning("1 unresolved pointer fix-up(s) into project"));

    // A new copy of the project can now register under the same ids.
    ProjectObject copy;
    copy.uniqueId = "project";
    Manager::RegisterObject(&copy);
    EXPECT_EQ(Manager::GetRegisteredObject("project"), &copy);

    // The owner of loose is null, so matching owners alone would sweep it out here.
    Manager::UnregisterProject(nullptr);  // unowned objects stay
    EXPECT_EQ(Manager::GetRegisteredObject("loose"), &loose);
}

TEST_F(ManagerTest, DestroyTreedObjectTakesTheNodeOutOfItsParent)
{
    EditableDataObjectTreed root;
    auto* doomed = AddNode<Recorder>(root, "doomed", "doomed");
    auto* below = AddNode<EditableDataObjectTreed>(*doomed, "below", "below");
    auto* stays = AddNode<EditableDataObjectTreed>(root, "stays", "stays");
    Manager::RegisterObject(doomed);
    Manager::RegisterObject(below);
    Manager::RegisterObject(stays);
    CallLog log;
    doomed->log = &log;
    // The token shows whether the node is still alive without touching it. After the destroy call
    // doomed dangles, so the test reads only the log and this token to learn what happened to it.
    std::weak_ptr<const void> alive = doomed->LifeToken();

    Manager::DestroyTreedObject("doomed");
    // UnloadEarly still reaches the node before it is destroyed. The log belongs to the test, so
    // the record outlives the node that wrote it.
    EXPECT_EQ(log, (CallLog{"doomed:UnloadEarly"}));
    EXPECT_TRUE(alive.expired());
    ASSERT_EQ(root.m_children.size(), 1u);
    EXPECT_EQ(root.m_children[0].get(), stays);
    // Its whole subtree left the registry with it.
    EXPECT_EQ(Manager::GetRegisteredObject("doomed"), nullptr);
    EXPECT_EQ(Manager::GetRegisteredObject("below"), nullptr);
    EXPECT_EQ(Manager::RegisteredObjectCount(), 1u);

    Manager::DestroyTreedObject("unknown");  // nothing happens
    // A root has no owner here: it is unregistered and marked, not destroyed.
    Manager::RegisterObject(&root);
    root.uniqueId = "root";
    Manager::RegisterObject(&root);
    // root lives on this test's stack, so nothing here may free it, and its flag can still be read
    // afterwards.
    Manager::DestroyTreedObject("root");
    EXPECT_TRUE(root.Destroying);
    EXPECT_EQ(Manager::GetRegisteredObject("root"), nullptr);
}

TEST_F(ManagerTest, ListingsOfRegisteredObjects)
{
    ProjectObject project;
    project.nodeName = "proj";
    project.uniqueId = "p";
    EditableDataObject orphan;
    orphan.nodeName = "orphan";
    orphan.uniqueId = "o";
    Manager::RegisterObject(&project);
    Manager::RegisterObject(&orphan);
    // Run for project and not for orphan, which is why the listing shows an owner for one and none
    // for the other.
    project.PostLoadLate();

    std::vector<EditableDataObject*> all = Manager::GetAllRegisteredObjects();
    EXPECT_EQ(all.size(), 2u);
    Manager::PrintRegisteredObjects();
    std::vector<std::string> lines = m_output.Infos();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Objects still loaded: 2");
    // The test does not rely on the order in which objects are listed, so it sorts the lines after
    // the heading; orphan then comes before proj.
    std::sort(lines.begin() + 1, lines.end());
    EXPECT_EQ(lines[1], " - orphan EditableDataObject --- NO OWNING PROJECT");
    EXPECT_EQ(lines[2], " - proj ProjectObject --- proj");

    // Both objects are still alive, yet the registry is emptied, and an object's IsRegistered
    // follows the registry.
    Manager::UnloadingSolution();
    EXPECT_EQ(Manager::RegisteredObjectCount(), 0u);
    EXPECT_FALSE(project.IsRegistered());
}

TEST_F(ManagerTest, RestartEmptiesRegistryAndQueue)
{
    Holder holder;
    holder.uniqueId = "h";
    Manager::RegisterObject(&holder);
    Manager::AddPendingFixup(Entry::Member("x", holder, HolderMember("target")));
    // The address serves merely as a value that is not null. Restart must clear it without reading
    // through it, since holder is no CLoadedAsset.
    EditableDataObjectFactory::m_currentLoadedAsset = reinterpret_cast<CLoadedAsset*>(&holder);
    // Restarting the factory empties the manager's registry and queue too, while holder is still
    // alive.
    EditableDataObjectFactory::Restart();
    EXPECT_EQ(Manager::RegisteredObjectCount(), 0u);
    EXPECT_EQ(Manager::PendingFixupCount(), 0u);
    EXPECT_EQ(EditableDataObjectFactory::m_currentLoadedAsset, nullptr);
}

}  // namespace
