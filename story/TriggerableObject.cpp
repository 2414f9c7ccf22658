/*
 * Walks a tree of script steps as a coroutine that hands out one step at a time. Each nested walk
 * is drained through its own StepTraversal, so the caller sees one flat sequence. A condition is
 * evaluated only when the walk reaches it, which lets earlier steps change the state it tests.
 */
#include "story/TriggerableObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/ConditionalObject.h"
#include "story/EntryObject.h"
#include "story/GameStateManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(TriggerableObject, "PlotloomData.TriggerableObject", ImportedObject) {}

namespace {

bool ConditionHolds(FWConditionalCommand* conditional)
{
    const GameMaster* master = GameMaster::Instance();
    // Without a game master or state manager no condition holds, and the walk passes over the
    // conditional branches.
    return master != nullptr && master->m_gameStateManager && master->m_gameStateManager->EvaluateConditional(conditional);
}

ConditionalObject* ConditionalAt(const DataEditor::EditableDataObjectTreed::ChildList& children, size_t index)
{
    // An index past the end gives null like a child of another type, so the chain loop can probe
    // the next sibling without its own bounds check.
    return index < children.size() ? QuorvEngine::AsRegistered<ConditionalObject>(children[index].get()) : nullptr;
}

}  // namespace

StepTraversal TriggerableObject::LazyTraversal(EntryObject* root)
{
    if (IncludeInTraversal() && this != root)
        co_yield this;
    if (!IncludeChildrenInTraversal(root))
        co_return;
    // The child count is read afresh at every index: steps may add or remove children while the walk
    // waits for them.
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        if (ConditionalAt(m_children, i) != nullptr)
        {
            // An if/else-if chain: links follow each other while a link's condition names a next one.
            bool chosen = false;
            // With conditionals at 2, 3 and 4, where the first two name a next one, j ends at 4
            // and the outer loop goes on at 5. If 3 holds, 4 is passed over without being
            // evaluated.
            size_t j = i;
            for (;;)
            {
                ConditionalObject* link = ConditionalAt(m_children, j);
                if (link != nullptr && !chosen && ConditionHolds(link->conditional.get()))
                {
                    chosen = true;
                    StepTraversal branch = link->LazyTraversal(root);
                    for (TriggerableObject* step = nullptr; branch.Next(step);)
                        co_yield step;
                    // Fetched again because the child list may have changed while the branch was
                    // suspended, leaving the old pointer stale.
                    link = ConditionalAt(m_children, j);
                }
                if (link == nullptr || link->conditional == nullptr || link->conditional->next == nullptr)
                    break;
                ++j;
            }
            i = j;
            continue;
        }
        if (auto* child = QuorvEngine::AsRegistered<TriggerableObject>(m_children[i].get()))
        {
            StepTraversal inner = child->LazyTraversal(root);
            for (TriggerableObject* step = nullptr; inner.Next(step);)
                co_yield step;
        }
    }
}

EntryObject* TriggerableObject::OwningEntryObject() const
{
    return parent != nullptr ? parent->GetAncestorOfType<EntryObject>() : nullptr;
}

}  // namespace PlotloomData
