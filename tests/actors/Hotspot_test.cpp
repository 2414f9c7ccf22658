/*
 * Binds scene hotspots to records built in code and checks what approaching, choosing a verb and
 * walking away do to the game. AttachToHotspotObject turns the record's tree of conditionals and
 * verbs into menu slots and trigger lists; Interact then takes one of these verbs, counts it,
 * consumes its conditions and runs its script or leaves through its exit. The fixture adds a
 * free-roam node without making it current, so tests that need a working interaction call
 * EnterFreeRoam first. The HUD's state is static in FreeRoamWindow, and failures are recognised by
 * the text of the captured errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "actors/FW_Hotspot.h"
#include "actors/FW_ParallelHighlight.h"
#include "actors/HighlightableObject.h"
#include "actors/HotspotObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/data/ProjectObject.h"
#include "game/master/GameModeManager.h"
#include "screens/FreeRoamWindow.h"
#include "screens/HotSpotUI.h"
#include "story/AmbientManager.h"
#include "story/ConditionalObject.h"
#include "story/EntryObject.h"
#include "story/FW_Tag.h"
#include "story/FreeroamGraphObject.h"
#include "story/FreeroamObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/StoryVerb.h"
#include "story/TimeDelayObject.h"
#include "story/VOObject.h"
#include "story/VerbObject.h"
#include "tests/story/GraphFixture.h"

namespace {

using PlotloomData::ConditionalObject;
using PlotloomData::EntryObject;
using PlotloomData::FreeroamObject;
using PlotloomData::VerbObject;
using PlotloomData::GraphObjects::FreeroamGraphObject;
using Loc = VerbObject::eInteractionLoc;
using Verbs = std::vector<VerbObject*>;

// Scene hotspots bound to hotspot records built in code, inside a current free-roam node.
class HotspotTest : public GraphFixture
{
protected:
    // The free-roam node is added to the graph but not made current, which lets a test check an
    // interaction outside free roam first. The record starts with no children and bound to no
    // hotspot.
    void SetUp() override
    {
        GraphFixture::SetUp();
        FollowCam();
        m_area = Mode<FreeroamObject>("Harbour");
        m_node = AddNode<FreeroamGraphObject>("Roam", m_area);
        Build();
        m_record = std::make_unique<HotspotObject>();
        m_record->nodeName = "front_door";
    }

    // Clearing the output discards whatever was reported earlier, so later checks see only new
    // errors. Errors from setting up a hotspot must therefore be checked before this call.
    void EnterFreeRoam()
    {
        m_graph->SetCurrentGraphNode(m_node);
        m_output.Clear();
    }

    // Links both ways, child to parent and parent to child, because the walk over available verbs
    // goes down the tree and climbs back up. The raw pointer is taken before the move empties the
    // unique_ptr; the parent then owns the node, so the result is valid only as long as the
    // parent.
    template <class T>
    T* Child(DataEditor::EditableDataObjectTreed& parent, const std::string& name)
    {
        auto child = std::make_unique<T>();
        child->nodeName = name;
        child->parent = &parent;
        T* raw = child.get();
        parent.AddChild(std::move(child));
        return raw;
    }

    // The defaults give an ordinary menu verb that asks for the top slot; several such verbs on
    // one record are spread over the free slots when it is attached. A story verb flagged kTrigger
    // turns it into a trigger verb instead.
    VerbObject* Verb(DataEditor::EditableDataObjectTreed& parent, const std::string& name, Loc slot = Loc::kTop, StoryVerb* story = nullptr)
    {
        VerbObject* verb = Child<VerbObject>(parent, name);
        verb->verbPositionEnum = slot;
        verb->storyVerb = story;
        return verb;
    }

    // The conditional owns its test condition. A caller that wants to read how often it was
    // consumed passes condition to receive a borrowed pointer, which is valid while the tree
    // lives; with null it is skipped.
    ConditionalObject* Conditional(DataEditor::EditableDataObjectTreed& parent, const std::string& name, bool holds, TestCondition** condition = nullptr)
    {
        ConditionalObject* conditional = Child<ConditionalObject>(parent, name);
        auto test = std::make_unique<TestCondition>();
        test->holds = holds;
        if (condition != nullptr)
            *condition = test.get();
        conditional->conditional = std::move(test);
        return conditional;
    }

    // A hotspot node with its tag, a trigger box of size 2 and a label anchor above it.
    FW_Hotspot* SceneHotspot(const std::string& name, bool anchored = true, const std::string& subTag = "")
    {
        // The entity stays inactive until tag, box, anchor and sub-collider are in place, so that
        // the hotspot does not start up half built. The frame run after activation lets it start
        // before the test goes on.
        QuorvEngine::Entity* entity = QuorvEngine::Entity::Create(name, m_engine->entryScene());
        entity->SetActive(false);
        entity->AddComponent<FW_Tag>()->friendlyName = name;
        auto* box = entity->AddComponent<QuorvEngine::BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        auto* hotspot = entity->AddComponent<FW_Hotspot>();
        // Without the anchor m_pointAt stays unset, which the hotspot reports as a setup error.
        if (anchored)
        {
            QuorvEngine::Entity* anchor = QuorvEngine::Entity::Create("Anchor", m_engine->entryScene());
            anchor->transform()->SetParent(entity->transform(), false);
            anchor->transform()->SetPosition({0, 1, 0});
            hotspot->m_pointAt = QuorvEngine::Ref<QuorvEngine::Entity>(anchor);
        }
        if (!subTag.empty())
            SubCollider(*hotspot, subTag);
        entity->SetActive(true);
        Frames(1);
        return hotspot;
    }

    // The tag given here is what a trigger verb's tagReference is matched against. When
    // SceneHotspot calls this, the owner is still inactive, so the sub-collider is already below
    // it when the owner starts up.
    QuorvEngine::Entity* SubCollider(FW_Hotspot& owner, const std::string& tag)
    {
        QuorvEngine::Entity* entity = QuorvEngine::Entity::Create("Sub" + tag, m_engine->entryScene());
        entity->SetActive(false);
        entity->transform()->SetParent(owner.transform(), false);
        entity->AddComponent<FW_Tag>()->friendlyName = tag;
        auto* box = entity->AddComponent<QuorvEngine::BoxCollider>();
        box->SetIsTrigger(true);
        entity->AddComponent<FW_HotspotSubCollider>();
        entity->SetActive(true);
        return entity;
    }

    // Lists the slots the verbs ended up in, not those they asked for, in the order of
    // m_activeVerbs. Comparing the result checks both placement and order; kTop is 0 and kLeft is
    // 3.
    static std::vector<int32_t> Slots(const FW_Hotspot& hotspot)
    {
        std::vector<int32_t> slots;
        for (const VerbObject* verb : hotspot.m_activeVerbs)
            slots.push_back(verb->verbPosition());
        return slots;
    }

    // Assumes there is a current model: the callers use the result without a null check.
    GameStateModel* Model() { return m_master->m_gameStateManager->GetCurrentModel(); }

    FreeroamObject* m_area = nullptr;
    FreeroamGraphObject* m_node = nullptr;
    // Owned by the fixture; hotspots are handed the raw pointer and only borrow it.
    std::unique_ptr<HotspotObject> m_record;
};

// One hotspot is bound to a fresh record in each round and then to one with too many verbs, so the
// test also covers binding again after a detach.
TEST_F(HotspotTest, VerbsFillTheFourSlotsSteppingOnFromATakenOneAndTooManyPlaceNone)
{
    struct Case
    {
        std::vector<Loc> authored;
        std::vector<int32_t> placed;
    };
    // In the first row the second kTop finds 0 taken and moves on to 1, while kLeft gets its 3. In
    // the second row 3 is taken after the first verb, so the next wraps round to 0, and the last
    // passes both 3 and 0 to reach 1.
    const Case cases[] = {
        {{Loc::kTop, Loc::kTop, Loc::kLeft}, {0, 1, 3}},
        {{Loc::kLeft, Loc::kLeft, Loc::kLeft}, {3, 0, 1}},
    };
    FW_Hotspot* hotspot = SceneHotspot("Door");
    for (const Case& c : cases)
    {
        auto record = std::make_unique<HotspotObject>();
        record->nodeName = "door";
        for (Loc slot : c.authored)
            Verb(*record, "open_it", slot);
        hotspot->AttachToHotspotObject(record.get());
        EXPECT_EQ(Slots(*hotspot), c.placed);
        EXPECT_EQ(hotspot->m_activeVerbs.front()->nodeName, "Open_It") << "placed verbs take capitalised names";
        EXPECT_FALSE(hotspot->isOnlyTrigger());
        EXPECT_TRUE(hotspot->m_thisCollider->enabled());
        EXPECT_EQ(hotspot->m_friendlyName, "Door");
        // The record dies at the end of the round, so the hotspot has to let go of it here.
        hotspot->DetachFromHotspotObject(record.get());
        EXPECT_TRUE(hotspot->m_activeVerbs.empty());
        EXPECT_FALSE(hotspot->m_thisCollider->enabled());
    }

    // Five after a detach: reported, nothing placed, neither a menu nor trigger-only.
    for (int i = 0; i < 5; ++i)
        Verb(*m_record, "verb");
    hotspot->AttachToHotspotObject(m_record.get());
    EXPECT_TRUE(m_output.HasError("Error in FW_Hotspot.AttachToHotspotObj, Too many active verbs have been assigned to hotspot: front_door"));
    EXPECT_TRUE(hotspot->m_activeVerbs.empty());
    EXPECT_FALSE(hotspot->isOnlyTrigger());
    // The last detach in the loop switched the collider off, so the false seen here dates from
    // before the rejected attach.
    EXPECT_FALSE(hotspot->m_thisCollider->enabled()) << "the collider keeps its state";
}

// Three kinds of trigger verb are mixed: one whose tag matches the sub-collider, two without a
// tag, which fall to the hotspot itself, and one whose tag matches nothing.
TEST_F(HotspotTest, TriggerVerbsGoToTheirSubColliderOrTheHotspotAndAHotspotWithOnlyThoseOffersNothing)
{
    FW_Hotspot* hotspot = SceneHotspot("Gate", true, "Mat");
    ASSERT_EQ(hotspot->m_subColliders.size(), 1u);
    StoryVerb trigger;
    trigger.flags = StoryVerb::StoryVerbFlag::kTrigger;
    VerbObject* onMat = Verb(*m_record, "step", Loc::kTop, &trigger);
    onMat->tagReference = "Mat";
    VerbObject* local1 = Verb(*m_record, "creak", Loc::kTop, &trigger);
    VerbObject* stray = Verb(*m_record, "stray", Loc::kTop, &trigger);
    stray->tagReference = "Nowhere";
    VerbObject* local2 = Verb(*m_record, "bang", Loc::kTop, &trigger);
    hotspot->AttachToHotspotObject(m_record.get());

    EXPECT_EQ(hotspot->m_nonInteractVerbs, (Verbs{onMat}));
    // The tree holds creak, stray, bang; read backwards without the stray that gives bang, then
    // creak, so local2 comes before local1.
    EXPECT_EQ(hotspot->m_localTriggerVerbs, (Verbs{local2, local1})) << "the backward walk reverses the tree order; the stray is dropped";
    EXPECT_TRUE(hotspot->isOnlyTrigger());
    EXPECT_TRUE(hotspot->m_subColliders[0]->m_thisCollider->enabled());
    // Dropping the stray verb is silent: no error is reported for a tag that matches nothing.
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();

    // A trigger-only hotspot: any slot does nothing, the HUD refuses it, the label stays hidden.
    EnterFreeRoam();
    // A name pool that is not ready would also make the HUD refuse the hotspot. Readying it leaves
    // the trigger-only state as the ground for the refusal below.
    FreeRoamWindow::SetNamePoolReady(true);
    hotspot->Interact(FW_Hotspot::eInteractMenu::kUp);
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
    EXPECT_FALSE(FreeRoamWindow::AddTrigger(hotspot, false));
    EXPECT_EQ(hotspot->m_nameUI.get(), nullptr);

    // The sub-collider's tag runs its verb once; then none is left.
    EXPECT_TRUE(hotspot->Interact("Mat"));
    EXPECT_FALSE(hotspot->Interact("Mat"));
    EXPECT_TRUE(m_output.HasError(
        "Error in FW_Hotspot.Interact(), there is no exitTarget assigned to the interacted verb, nothing will happen when this verb is interacted."));
}

TEST_F(HotspotTest, InteractArcsNamesAndTheSpeakCounter)
{
    FW_Hotspot* hotspot = SceneHotspot("Arc");
    struct Arc
    {
        float left, right, angle;
        bool inside;
    };
    // An arc whose left bound is greater runs through 0: 300 to 60 holds 0 and also -30, the same
    // direction as 330, but not 180. Such arcs include their ends, as 300 and 60 show, and so does
    // -45 to 45. For 10 to 90 the ends are outside and only angles between them count. Equal
    // bounds such as 20 and 20 leave even the opposite direction, 180, inside.
    const Arc arcs[] = {
        {300, 60, 300, true}, {300, 60, 0, true},  {300, 60, 60, true}, {300, 60, -30, true}, {300, 60, 180, false},
        {-45, 45, -45, true}, {-45, 45, 45, true}, {10, 90, 10, false}, {10, 90, 90, false},  {10, 90, 50, true},
        {20, 20, 180, true},
    };
    for (const Arc& arc : arcs)
    {
        hotspot->m_LeftInteractAngle = arc.left;
        hotspot->m_RightInteractAngle = arc.right;
        EXPECT_EQ(hotspot->GetAngleInteractValid(arc.angle), arc.inside) << arc.left << ".." << arc.right << " at " << arc.angle;
    }

    // An underscore, a hyphen or a space starts a new word, and letters after the first are
    // lowered, so "OLD BOAT" becomes "Old Boat". The rows with "rv" come out wholly in capitals, a
    // lone "x" is raised, but the single letter ending "pier_a" stays small. An empty name stays
    // empty.
    const std::pair<const char*, const char*> names[] = {
        {"rv", "RV"}, {"Rv", "RV"}, {"front_door-key", "Front_Door-Key"}, {"x", "X"}, {"", ""}, {"OLD BOAT", "Old Boat"}, {"pier_a", "Pier_a"},
    };
    for (const auto& [in, out] : names)
        EXPECT_EQ(hotspot->EnforceNameCapitals(in), out) << in;

    VerbObject* talk = Verb(*m_record, "talk", Loc::kTop);
    talk->localizationKey = "VERB_SPEAK";
    Verb(*m_record, "chat", Loc::kRight)->localizationKey = "verb_speak";
    hotspot->AttachToHotspotObject(m_record.get());
    EnterFreeRoam();
    // Taken before either verb is used, because the two speaking verbs of this one hotspot
    // together must raise the counter by one, not two.
    const int32_t before = Model()->m_npcsTalkedToSinceLastBoundary;
    hotspot->Interact(FW_Hotspot::eInteractMenu::kUp);
    hotspot->Interact(FW_Hotspot::eInteractMenu::kRight);
    EXPECT_EQ(Model()->m_npcsTalkedToSinceLastBoundary, before + 1);
    // The default passed in is 0, so reading 1 shows that the value was really stored.
    EXPECT_EQ(m_master->m_gameStateManager->GetFloatValue("i32_Tnpcs", 0.0f), 1.0f);
    EXPECT_TRUE(m_graph->m_continuousPlayMode);
    // The verbs sit at the top and on the right, so nothing matches this slot. An ordinary hotspot
    // reports that, whereas a trigger-only one ignores the call silently.
    hotspot->Interact(FW_Hotspot::eInteractMenu::kDown);
    EXPECT_TRUE(m_output.HasError("Error in FW_Hotspot.Interact(), could not find verb matching interacted position."));
}

// The walk goes depth first and keeps the order of the tree. It leaves out everything below a
// conditional that does not hold or is inactive, and any verb that is itself inactive.
TEST_F(HotspotTest, AvailableVerbsFollowTheTreeThroughHoldingActiveConditionals)
{
    VerbObject* first = Verb(*m_record, "first");
    ConditionalObject* outer = Conditional(*m_record, "outer", true);
    ConditionalObject* inner = Conditional(*outer, "inner", true);
    VerbObject* nested = Verb(*inner, "nested");
    Verb(*Conditional(*m_record, "false", false), "hidden");
    ConditionalObject* off = Conditional(*m_record, "off", true);
    // This condition holds, so it is the inactive flag alone that keeps its verb out of the list.
    off->m_active = false;
    Verb(*off, "hidden too");
    VerbObject* asleep = Verb(*m_record, "asleep");
    asleep->m_active = false;
    // Created late, but it sits under the outer conditional behind the inner one. The walk must
    // therefore climb back from inner to outer and list it ahead of "last".
    VerbObject* uncle = Verb(*outer, "uncle");
    VerbObject* last = Verb(*m_record, "last");
    Verbs verbs;
    EXPECT_EQ(HotspotObject::AvailableVerbHelper(m_record.get(), 0, verbs), (Verbs{first, nested, uncle, last}));

    // A conditional that its parent does not list: the walk reports it and keeps what it has.
    auto orphan = std::make_unique<ConditionalObject>();
    // Only the upward link is set; the record's list of children does not contain the orphan. Once
    // the walk has collected "lost" it climbs to the record, cannot find the place to go on from,
    // and stops with that one verb.
    orphan->parent = m_record.get();
    Verb(*orphan, "lost");
    Verbs partial;
    EXPECT_EQ(HotspotObject::AvailableVerbHelper(orphan.get(), 0, partial).size(), 1u);
    EXPECT_TRUE(m_output.HasError("FW_Hotspot.AvailableVerbHelper: Could not find current parent in parent.parent's context!"));

    EXPECT_EQ(m_record->LocalizationSheet(), "global");
    DataEditor::ProjectObject project;
    project.localizationSheet = "harbour";
    m_record->m_owningProject = &project;
    EXPECT_EQ(m_record->LocalizationSheet(), "harbour");
    // The project is local to this test while the record belongs to the fixture and lives longer,
    // so the pointer must not be left behind.
    m_record->m_owningProject = nullptr;
}

// The look verb sits below two conditionals and carries a script; the leave verb has both an exit
// target and a script, to show which of them wins.
TEST_F(HotspotTest, UsingAVerbCountsConsumesItsConditionsAndLeavesOrRunsItsScript)
{
    FW_Hotspot* hotspot = SceneHotspot("Well");
    TestCondition* outerCondition = nullptr;
    TestCondition* innerCondition = nullptr;
    // The outer conditional is built first, as the parent of the inner one. Using the verb must
    // consume every condition on the way up, so both pointers are kept.
    ConditionalObject* inner = Conditional(*Conditional(*m_record, "outer", true, &outerCondition), "inner", true, &innerCondition);
    VerbObject* look = Verb(*inner, "look");
    look->localizationKey = "Verb_Look";
    EntryObject* script = Child<EntryObject>(*look, "peer in");
    Child<PlotloomData::VOObject>(*script, "echo");
    // The five-second wait keeps the script going beyond its voice-over step, so that the checks
    // on the running ambient have something to find.
    Child<PlotloomData::TimeDelayObject>(*script, "listen")->timeDelay = 5.0f;
    VerbObject* leave = Verb(*m_record, "leave", Loc::kRight);
    Node* pier = AddNode("Pier");
    leave->exitTarget = pier;
    EntryObject* unused = Child<EntryObject>(*leave, "never");
    Child<PlotloomData::VOObject>(*unused, "unheard");
    hotspot->AttachToHotspotObject(m_record.get());

    // Outside free roam: reported, nothing counted.
    const int32_t looks = Model()->m_looksSinceLastBoundary;
    // Goes straight to the record while the free-roam node is not yet current. The look counter
    // must stay as it was, so that the +1 further down belongs to the valid interaction alone.
    m_record->Interact(look, hotspot, true);
    EXPECT_TRUE(m_output.HasError("Error in FW_Hotspot.Interact(), Could not get current freeroam object in graph. The hotspot should "
                                  "not be interactable if the freeroam is not the current node in the graph"));
    EXPECT_EQ(Model()->m_looksSinceLastBoundary, looks);

    EnterFreeRoam();
    // The flag is static, so it is put into a known state; finding it set afterwards is then the
    // work of this interaction.
    FreeRoamWindow::s_hideUI = false;
    hotspot->Interact(FW_Hotspot::eInteractMenu::kUp);
    EXPECT_EQ(Model()->m_looksSinceLastBoundary, looks + 1) << "a look key in any case counts";
    EXPECT_EQ(innerCondition->consumed, 1);
    EXPECT_EQ(outerCondition->consumed, 1);
    EXPECT_NE(m_master->m_ambientManager->ObjectsOfMode(m_area), nullptr) << "the area took the script";
    EXPECT_TRUE(m_master->m_ambientManager->RunningPriorityAmbient()) << "its voice-over step makes it the priority ambient";
    EXPECT_EQ(m_master->m_ambientManager->CurrentPriorityMode(), m_area);
    EXPECT_TRUE(FreeRoamWindow::s_hideUI) << "the camera turns to the hotspot";
    EXPECT_TRUE(m_master->followCamera()->m_isInteractionBlocked);
    // The flag is raised together with the hidden HUD and the blocked interaction, and all three
    // must be released together below.
    EXPECT_TRUE(m_master->m_gameModeManager->isDebug);

    // The point-at callback lets go after the camera's hold time.
    hotspot->FinishedPointAtAmbient();
    // The release does not come with the callback itself but after a hold time, which ten frames
    // are enough to outlast.
    Frames(10);
    EXPECT_FALSE(FreeRoamWindow::s_hideUI);
    EXPECT_FALSE(m_master->followCamera()->m_isInteractionBlocked);
    EXPECT_FALSE(m_master->m_gameModeManager->isDebug);

    // An exit target leaves through it and does not run the script.
    hotspot->Interact(FW_Hotspot::eInteractMenu::kRight);
    EXPECT_EQ(m_node->m_exitGraphObject, pier);
    const auto* listed = m_master->m_ambientManager->ObjectsOfMode(m_area);
    // The look verb's script put this list there earlier, so it must exist; the check that follows
    // is only that the leaving verb's script was not added to it.
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(std::count(listed->begin(), listed->end(), unused), 0) << "the leaving verb's script did not run";
}

// Two obstacles are tried with the same verb. The boundary animation stops the interaction
// altogether, while a missing anchor stops only the turn of the camera towards the hotspot.
TEST_F(HotspotTest, BoundaryAnimationAndMissingAnchorsLeaveTheStateAlone)
{
    FW_Hotspot* hotspot = SceneHotspot("Buoy", false);
    // Checked here because EnterFreeRoam clears the captured output.
    EXPECT_TRUE(m_output.HasError("FW_Hotspot Setup Error, hotspot Buoy does not have a 'Point At' object. Please fix this."));
    TestCondition* condition = nullptr;
    VerbObject* look = Verb(*Conditional(*m_record, "once", true, &condition), "look");
    look->localizationKey = "VERB_LOOK";
    Child<EntryObject>(*look, "stare");
    hotspot->AttachToHotspotObject(m_record.get());
    EnterFreeRoam();

    // During the boundary animation nothing changes.
    QuorvEngine::Entity* body = QuorvEngine::Entity::Create("Hero", m_engine->entryScene());
    auto* hero = body->AddComponent<CharController>();
    m_master->SetMainCharacter(hero);
    // The animation is the only thing in the way: free roam is current and the verb is available,
    // and the same call goes through once this value changes.
    hero->m_baseAnim = CharAnimSet::kBoundary;
    const int32_t looks = Model()->m_looksSinceLastBoundary;
    m_record->Interact(look, hotspot, true);
    EXPECT_EQ(Model()->m_looksSinceLastBoundary, looks);
    EXPECT_EQ(condition->consumed, 0);
    EXPECT_EQ(m_master->m_ambientManager->ObjectsOfMode(m_area), nullptr);

    // No anchor: reported, the HUD stays and nothing holds the player.
    hero->m_baseAnim = CharAnimSet::kJog;
    FreeRoamWindow::s_hideUI = false;
    m_record->Interact(look, hotspot, true);
    EXPECT_TRUE(m_output.HasError("HotspotObject Error: Hotspot Buoy has no ui anchor object in its 'Point At' or 'Look At' Fields!"));
    EXPECT_FALSE(FreeRoamWindow::s_hideUI);
    EXPECT_FALSE(m_master->followCamera()->m_isInteractionBlocked);
    EXPECT_FALSE(m_master->m_gameModeManager->isDebug);
    // The interaction itself went through in spite of the error, so the condition is used up.
    EXPECT_EQ(condition->consumed, 1);
}

TEST_F(HotspotTest, TheCharacterWalkingInRegistersTheHotspotWithTheHudAndWalkingOutReleasesIt)
{
    FW_Hotspot* hotspot = SceneHotspot("Stall");
    // The helper sets no layer, so the hotspot has put itself on this one.
    EXPECT_EQ(hotspot->entity()->layer(), QuorvEngine::LayerMask::NameToLayer("WorldInteraction"));
    EXPECT_FALSE(hotspot->m_thisCollider->enabled()) << "unbound, the trigger is off";
    Verb(*m_record, "browse");
    EnterFreeRoam();
    hotspot->AttachToHotspotObject(m_record.get());

    QuorvEngine::Entity* walker = QuorvEngine::Entity::Create("Walker", m_engine->entryScene());
    walker->transform()->SetPosition({10, 0, 0});
    // The walker needs a collider to meet the trigger box, and its kinematic body keeps it where
    // the test puts it.
    walker->AddComponent<QuorvEngine::CapsuleCollider>();
    walker->AddComponent<QuorvEngine::Rigidbody>()->SetIsKinematic(true);
    Frames(2);

    // The name pool is not ready: reported, and the trigger switches off.
    walker->transform()->SetPosition({0.5f, 0, 0});
    Frames(2);
    EXPECT_FALSE(FreeRoamWindow::HasTrigger(hotspot));
    EXPECT_FALSE(hotspot->m_thisCollider->enabled());

    FreeRoamWindow::SetNamePoolReady(true);
    EXPECT_TRUE(hotspot->isFreeRoamReady);
    // The refused entry left the trigger switched off, and binding the record afresh switches it
    // on again. The walker has not moved meanwhile, so the registration below comes from being
    // inside, not from a new entry.
    hotspot->DetachFromHotspotObject(m_record.get());
    hotspot->AttachToHotspotObject(m_record.get());
    Frames(2);
    ASSERT_TRUE(FreeRoamWindow::HasTrigger(hotspot)) << "staying inside registers it once ready";
    ASSERT_NE(hotspot->m_nameUI.get(), nullptr);
    EXPECT_TRUE(hotspot->m_nameUI->visible());
    hotspot->Select(true, true);
    EXPECT_FALSE(hotspot->m_nameUI->visible()) << "the menu replaces the label";

    walker->transform()->SetPosition({10, 0, 0});
    Frames(2);
    EXPECT_FALSE(FreeRoamWindow::HasTrigger(hotspot));
    EXPECT_EQ(hotspot->m_nameUI.get(), nullptr);

    // A destroyed hotspot no longer hears the HUD's ready notice.
    QuorvEngine::Engine::DestroyImmediate(hotspot->entity());
    FreeRoamWindow::SetNamePoolReady(true);
    EXPECT_TRUE(FreeRoamWindow::registeredTriggers().empty());
}

// Selection fans out from the hotspot to its own highlight and, through one relay, to the whole
// channel. All relays send, so the test also needs the passing on to come to an end rather than go
// round in circles.
TEST_F(HotspotTest, SelectingLightsTheHighlightAndItsRelaysOnceEachAndTheBoundaryHotspotGetsNoLabel)
{
    FW_Hotspot* hotspot = SceneHotspot("Lantern");
    auto* own = hotspot->entity()->AddComponent<HighlightableObject>();
    hotspot->m_highlight = QuorvEngine::Ref<HighlightableObjectBase>(own);
    // Three relays on the channel "lamp": each reaches the others and itself.
    std::vector<HighlightableObject*> lamps;
    std::vector<FW_ParallelHighlight*> relays;
    for (const char* name : {"lamp_a", "lamp_b", "lamp_c"})
    {
        QuorvEngine::Entity* node = QuorvEngine::Entity::Create(name, m_engine->entryScene());
        node->SetActive(false);
        node->AddComponent<FW_Tag>()->friendlyName = name;
        auto* relay = node->AddComponent<FW_ParallelHighlight>();
        // The emplace_back call returns the element just added, so the new highlight goes into the
        // list and into the relay in one step.
        relay->m_highlight = QuorvEngine::Ref<HighlightableObjectBase>(lamps.emplace_back(node->AddComponent<HighlightableObject>()));
        relay->m_channelPrefix = "lamp";
        relay->m_send = true;
        relays.push_back(relay);
        // Activated only after highlight, prefix and send flag are set, so the relay starts up
        // with its final settings.
        node->SetActive(true);
    }
    hotspot->m_parallelHighlight = QuorvEngine::Ref<FW_ParallelHighlight>(relays[0]);
    Verb(*m_record, "light");
    hotspot->AttachToHotspotObject(m_record.get());
    Frames(1);

    hotspot->Select(true, false);
    EXPECT_TRUE(own->m_isSelected);
    for (const HighlightableObject* lamp : lamps)
        EXPECT_TRUE(lamp->m_isSelected) << lamp->entity()->name();
    hotspot->Select(false, true);
    EXPECT_FALSE(own->m_isSelected);
    for (const HighlightableObject* lamp : lamps)
        EXPECT_FALSE(lamp->m_isSelected) << lamp->entity()->name();

    // A relay that does not send lights only its own highlight.
    relays[0]->m_send = false;
    relays[0]->Trigger(true);
    EXPECT_TRUE(lamps[0]->m_isSelected);
    EXPECT_FALSE(lamps[1]->m_isSelected);

    // The record holding the area's boundary verb gets no label; another record does.
    EnterFreeRoam();
    FreeRoamWindow::SetNamePoolReady(true);
    // The pool is ready and free roam is current, so this link alone causes the refusal. Once it
    // is cleared, the same record is accepted.
    m_area->m_boundaryHotspotObj = m_record.get();
    EXPECT_FALSE(FreeRoamWindow::AddTrigger(hotspot, false));
    EXPECT_FALSE(FreeRoamWindow::HasTrigger(hotspot));
    m_area->m_boundaryHotspotObj = nullptr;
    EXPECT_TRUE(FreeRoamWindow::AddTrigger(hotspot, false));

    // A trigger-only hotspot never lights its highlight.
    hotspot->m_isOnlyTriggerLocation = true;
    hotspot->Select(true, false);
    EXPECT_FALSE(own->m_isSelected);
}

}  // namespace
