/*
 * Checks when story conditions hold, when they are used up and what they do with missing or
 * unknown input. Most tests go through the game-state manager, which supplies the current model
 * and takes the links of an if/else-if chain into account. Testing a condition and consuming it
 * are separate steps, so a caller can look ahead without changing the story. The counting
 * condition makes that visible by recording each call of the two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "story/FWCheckInventoryCommand.h"
#include "story/FWCompareCommand.h"
#include "story/FWCompoundConditional.h"
#include "story/FWGenericConditional.h"
#include "story/FWSingleUseConditional.h"
#include "story/EditableDataObjectGraphed.h"
#include "story/EditableDataObjectGraphedConnection.h"
#include "tests/story/GameStateFixture.h"

namespace {

using Op = FWCompareCommand::eCompareOp;

// A condition that counts how often its own test ran and how often it was used up.
struct CountingCondition : FWConditionalCommand
{
    // True by default, so a test has to clear it on the links or sides that should fail.
    bool holds = true;
    int32_t tested = 0;
    int32_t consumed = 0;
    bool InternalEvaluateThis(GameStateModel*) override
    {
        // Counts real tests, which lets a test tell a side that was skipped from one that answered
        // false.
        ++tested;
        return holds;
    }
    void Consume() override { ++consumed; }
};

class StoryConditionTest : public BrimorTest::GameStateFixture
{
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is in place when the
    // set-up runs.
    StoryConditionTest() { m_withStartUpUIBundles = true; }

    // When a right variable is named, its value takes the place of the number given in right.
    static std::unique_ptr<FWCompareCommand> Compare(const std::string& left, Op op, int32_t right, const std::string& rightVariable = {})
    {
        auto compare = std::make_unique<FWCompareCommand>();
        compare->leftVariable = left;
        compare->thisOp = op;
        compare->rightVal = right;
        compare->rightVariable = rightVariable;
        return compare;
    }

    // Goes through the manager and not straight to InternalEvaluateThis, which would ignore
    // earlier links of a chain.
    bool Evaluate(FWConditionalCommand& condition) { return m_manager->EvaluateConditional(&condition); }
};

TEST_F(StoryConditionTest, ComparisonsReadTheLeftVariableAgainstANumberOrAVariable)
{
    Model().SetValue("Foo", 3);
    struct Case
    {
        Op op;
        int32_t right;
        bool holds;
    };
    // Foo is 3, so 3 > 3 fails while 3 >= 3 and 3 > 2 hold. The last row uses an operator outside
    // the enum, which must answer false.
    const Case cases[] = {{Op::kGT, 3, false}, {Op::kGE, 3, true}, {Op::kLT, 4, true}, {Op::kLE, 3, true},
                          {Op::kEQ, 3, true},  {Op::kNE, 3, false}, {Op::kGT, 2, true}, {static_cast<Op>(9), 3, false}};
    for (const Case& c : cases)
    {
        auto compare = Compare("Foo", c.op, c.right);
        EXPECT_EQ(Evaluate(*compare), c.holds) << static_cast<int32_t>(c.op) << " " << c.right;
    }

    // The right variable's value is used and written into rightVal.
    Model().SetValue("bar", 3);
    // The authored 99 would make the comparison false, so a true answer shows that bar's 3 was
    // used.
    auto againstVariable = Compare("Foo", Op::kEQ, 99, "bar");
    EXPECT_TRUE(Evaluate(*againstVariable));
    EXPECT_EQ(againstVariable->rightVal, 3);
    againstVariable->rightVariable.clear();
    // With no variable named, only rightVal is left to compare with. It holds the 3 written by the
    // previous evaluation, not the authored 99.
    EXPECT_TRUE(Evaluate(*againstVariable)) << "the written value stays as the authored one";

    // Without a model every condition is false; the inventory and single-use ones say why.
    FWCheckInventoryCommand inventory;
    FWSingleUseConditional once;
    FWGenericConditional generic;
    // Called directly because the manager would pass its own model.
    EXPECT_FALSE(againstVariable->InternalEvaluateThis(nullptr));
    EXPECT_FALSE(inventory.InternalEvaluateThis(nullptr));
    EXPECT_FALSE(once.InternalEvaluateThis(nullptr));
    EXPECT_FALSE(generic.InternalEvaluateThis(nullptr));
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{
                                     "Error in FWCheckInventoryCommand->Evaluate(), GameStateModel was null when passed",
                                     "Error in FWSingleUseConditional->Evaluate(), GameStateModel was null when passed"}));
}

TEST_F(StoryConditionTest, AnIgnoredCollectableComparesAsZeroUntilTheFloatStoreHoldsIt)
{
    Model().CreateIgnoreList({});
    Model().SetValue("e4_s01_mirrorphoto", 1);
    auto photo = Compare("e4_s01_mirrorphoto", Op::kGT, 0);
    // The model holds 1, but an ignored name reads as 0 and 0 > 0 is false.
    EXPECT_FALSE(Evaluate(*photo)) << "set, but not done in this playthrough";
    // The name is given in capitals here and in small letters above, so the lookup must not depend
    // on letter case.
    Model().ModifyAddFloatDictValue("E4_S01_MIRRORPHOTO", 1.0f);
    EXPECT_TRUE(Evaluate(*photo));

    // A graffiti variable that is not on the ignore list reads as it stands.
    Model().SetValue("e1_graffiti_gull", 1);
    auto graffiti = Compare("e1_graffiti_gull", Op::kGT, 0);
    EXPECT_TRUE(Evaluate(*graffiti));
}

TEST_F(StoryConditionTest, ALinkOfAChainHoldsOnlyWhenNoEarlierLinkDoes)
{
    CountingCondition a;
    CountingCondition b;
    CountingCondition c;
    // Only the backward links are set, since testing a link looks at those before it.
    b.prev = &a;
    c.prev = &b;
    EXPECT_TRUE(Evaluate(a));
    EXPECT_FALSE(Evaluate(b)) << "A holds, so B does not";
    a.holds = false;
    EXPECT_TRUE(Evaluate(b));
    // A no longer holds, but B does, and that is enough to rule out C although its own test would
    // pass.
    EXPECT_FALSE(Evaluate(c));
    b.holds = false;
    EXPECT_TRUE(Evaluate(c));
    EXPECT_FALSE(m_manager->EvaluateConditional(nullptr));
}

TEST_F(StoryConditionTest, CompoundsShortCircuitConsumeBothSidesAndAMissingSideIsFalse)
{
    auto compound = std::make_unique<FWCompoundConditional>();
    // The compound takes ownership of both sides in the resets below. These raw pointers are for
    // watching the counters and are valid only until the side is reset.
    auto* left = new CountingCondition;
    auto* right = new CountingCondition;
    compound->lhs.reset(left);
    compound->rhs.reset(right);

    compound->compoundOp = FWCompoundConditional::eCompoundOp::kOr;
    EXPECT_TRUE(Evaluate(*compound));
    EXPECT_EQ(right->tested, 0) << "a true left side decides an or";
    compound->compoundOp = FWCompoundConditional::eCompoundOp::kAnd;
    left->holds = false;
    EXPECT_FALSE(Evaluate(*compound));
    EXPECT_EQ(right->tested, 0) << "a false left side decides an and";
    left->holds = true;
    right->holds = false;
    EXPECT_FALSE(Evaluate(*compound));
    EXPECT_EQ(right->tested, 1);

    // The right side is false at this point and is consumed all the same, so consuming does not
    // follow the short circuit.
    m_manager->ConsumeConditional(compound.get());
    EXPECT_EQ(left->consumed, 1);
    EXPECT_EQ(right->consumed, 1);

    // With a side missing, neither an and nor an or can hold on it.
    compound->rhs.reset();
    EXPECT_FALSE(Evaluate(*compound));
    // Must come before lhs is reset, which destroys the object behind this pointer.
    left->holds = false;
    compound->compoundOp = FWCompoundConditional::eCompoundOp::kOr;
    EXPECT_FALSE(Evaluate(*compound));
    compound->lhs.reset();
    EXPECT_FALSE(Evaluate(*compound));
    // Both sides are gone by now, so this checks that consuming an empty compound gets through.
    m_manager->ConsumeConditional(compound.get());
}

TEST_F(StoryConditionTest, InventoryConditionsAskTheItemsOwner)
{
    FWCheckInventoryCommand has;
    has.item = "Shell";
    has.person = "mara";
    // The operation was not set, so this also shows that the default asks whether the person has
    // the item.
    EXPECT_TRUE(Evaluate(has));
    has.thisOp = FWCheckInventoryCommand::eInventoryOp::kDoesntHave;
    EXPECT_FALSE(Evaluate(has));
    has.person = "tolvi";
    EXPECT_TRUE(Evaluate(has));
    // An operation outside the enum is false even for a person for whom the opposite question was
    // just true.
    has.thisOp = static_cast<FWCheckInventoryCommand::eInventoryOp>(5);
    EXPECT_FALSE(Evaluate(has));
}

TEST_F(StoryConditionTest, ASingleUseConditionOnAConnectionIsUsedUpOnlyWhenTheConnectionIsTaken)
{
    using Graphed = DataEditor::Graph::EditableDataObjectGraphed;
    Graphed dock;
    Graphed pier;
    Graphed hill;
    dock.nodeName = "Dock";
    pier.nodeName = "Pier";
    hill.nodeName = "Hill";
    DataEditor::Graph::EditableDataObjectGraphedConnection toPier;
    auto once = std::make_unique<FWSingleUseConditional>();
    once->flag = "saw_the_gulls";
    toPier.conditional = std::move(once);
    toPier.from = &dock;
    toPier.to = &pier;
    DataEditor::Graph::EditableDataObjectGraphedConnection toHill;
    toHill.from = &dock;
    toHill.to = &hill;
    // The order matters: the conditional way to the pier is tried first, and the unconditional one
    // to the hill is the fallback.
    dock.AddOutputConnection(&toPier);
    dock.AddOutputConnection(&toHill);

    EXPECT_EQ(dock.GetNext(false), &pier);
    EXPECT_EQ(dock.GetNext(false), &pier) << "looking ahead uses nothing up";
    EXPECT_FALSE(Model().GetFlag("saw_the_gulls"));
    // Passing true takes the connection and consumes its condition, which sets the flag. From then
    // on the condition fails and the walk falls through to the hill.
    EXPECT_EQ(dock.GetNext(true), &pier);
    EXPECT_TRUE(Model().GetFlag("saw_the_gulls"));
    EXPECT_EQ(dock.GetNext(false), &hill);
}

TEST_F(StoryConditionTest, AmbientAudioIsNotActiveWithoutAPriorityAmbient)
{
    FWGenericConditional generic;
    // Spaces around the flag and its capitals must not matter. A flag that is not known is false.
    generic.flag = "  Ambient_Audio_Not_Active ";
    EXPECT_TRUE(Evaluate(generic));
    generic.flag = "something_else";
    EXPECT_FALSE(Evaluate(generic));
}

}  // namespace
