/*
 * Routes the story out of a backtalk exchange by its outcome. Connections are sorted into
 * successes and fails by words in their targets' names, on load and on authoring edits, and
 * GetNext searches the list that m_succeeded selects. The outcome must therefore be written before
 * GetNext is called.
 */
#include "story/BacktalkEndGraphObject.h"

#include <algorithm>

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "screens/BacktalkManager.h"
#include "story/BacktalkObject.h"
#include "story/EditableDataObjectGraphedConnection.h"
#include "story/GameStateManager.h"
#include "storydata/ModeObject.h"

namespace BrimorData::GraphObjects {

QUORV_REGISTER_TYPE(BacktalkEndGraphObject, "BrimorData.GraphObjects.BacktalkEndGraphObject", DataEditor::Graph::EditableDataObjectGraphed)
{
    type.Field("backtalk", &BacktalkEndGraphObject::backtalk).Mark(std::string(DataEditor::EditPointer::c_name));
}

namespace {

using Connection = DataEditor::Graph::EditableDataObjectGraphedConnection;

bool Contains(const std::string& name, std::string_view word)
{
    // Only the name is lowered, so the word must be given in lower case: "Talk_Succeed" matches
    // "succeed", while "Success" does not.
    return QuorvEngine::ToLowerInvariant(name).find(word) != std::string::npos;
}

void RemoveFrom(DataEditor::Graph::EditableDataObjectGraphed::ConnectionList& list, Connection* connection)
{
    if (auto found = std::find(list.begin(), list.end(), connection); found != list.end())
        list.erase(found);
}

}  // namespace

void BacktalkEndGraphObject::Classify(Connection* connection, const std::string& targetName)
{
    // Success is tested first, so a name with both words, such as "FailedToSucceed", counts as a
    // success. A name with neither word goes into no list.
    if (Contains(targetName, "succeed"))
        successes.push_back(connection);
    else if (Contains(targetName, "fail"))
        fails.push_back(connection);
}

void BacktalkEndGraphObject::PostLoad(DataEditor::SceneObject* parentSceneNode)
{
    DataEditor::Graph::EditableDataObjectGraphed::PostLoad(parentSceneNode);
    // Emptied first, so loading again does not list a connection twice.
    successes.clear();
    fails.clear();
    for (Connection* connection : outputConnections)
        if (connection != nullptr && connection->to != nullptr)
            Classify(connection, connection->to->nodeName);
}

void BacktalkEndGraphObject::AddOutputConnection(Connection* connection)
{
    DataEditor::Graph::EditableDataObjectGraphed::AddOutputConnection(connection);
    if (connection != nullptr && connection->to != nullptr && connection->to->modeObject != nullptr)
        Classify(connection, connection->to->modeObject->nodeName);
}

void BacktalkEndGraphObject::RemoveOutputConnection(Connection* connection)
{
    DataEditor::Graph::EditableDataObjectGraphed::RemoveOutputConnection(connection);
    if (std::find(successes.begin(), successes.end(), connection) != successes.end())
        RemoveFrom(successes, connection);
    else
        RemoveFrom(fails, connection);
}

bool BacktalkEndGraphObject::OnEnter()
{
    GameMaster* master = GameMaster::Instance();
    // Takes back the registration that BacktalkGraphObject made when the exchange was entered.
    if (master != nullptr && master->m_backtalkManager)
        master->m_backtalkManager->SetCurrentBTNode(nullptr);
    return true;
}

DataEditor::Graph::EditableDataObjectGraphed* BacktalkEndGraphObject::GetNext(bool consume)
{
    const ConnectionList& list = m_succeeded ? successes : fails;
    const std::string_view word = m_succeeded ? "succeed" : "fail";
    const char* error = m_succeeded ? "Error in BacktalkEndGraphObject.GetNext() - Unable to find suitable success."
                                    : "Error in BacktalkEndGraphObject.GetNext() - Unable to find suitable fail.";
    if (!list.empty())
    {
        for (Connection* connection : list)
        {
            // List order is the priority: the first connection that has a target and whose
            // condition holds wins.
            if (connection == nullptr || connection->to == nullptr || !connection->ConditionHolds())
                continue;
            // With consume false the caller only looks ahead, and the conditional is not spent.
            if (consume && connection->conditional)
                if (GameStateManager* state = GameMaster::States())
                    state->ConsumeConditional(connection->conditional.get());
            return connection->to;
        }
    }
    else
    {
        // PostLoad sorts by node name, so a target carrying the word only in its mode object's
        // name is found here. This search runs only when the outcome's list is empty, and takes
        // the first match.
        for (Connection* connection : outputConnections)
            if (connection != nullptr && connection->to != nullptr && connection->to->modeObject != nullptr &&
                Contains(connection->to->modeObject->nodeName, word))
                return connection->to;
    }
    // Also reached when the list has entries but none is usable; the base class then makes the
    // choice.
    CommonTools::Output::ErrorMsg(error);
    return DataEditor::Graph::EditableDataObjectGraphed::GetNext(consume);
}

}  // namespace BrimorData::GraphObjects
