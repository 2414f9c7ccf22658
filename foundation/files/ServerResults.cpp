/*
 * Registers the status codes under their names and answers lookups in both directions from that
 * one table. A code added to the enum but not to this list would have no name and would be refused
 * when read as a number.
 */
#include "foundation/files/ServerResults.h"

QUORV_REGISTER_ENUM(ServerResults, "ServerResults")
{
    type.Add("Success", ServerResults::Success)
        .Add("Error_Token", ServerResults::Error_Token)
        .Add("Error_playerDBConnect", ServerResults::Error_playerDBConnect)
        .Add("Error_staticDBConnect", ServerResults::Error_staticDBConnect)
        .Add("Error_unknownPlayerID", ServerResults::Error_unknownPlayerID)
        .Add("Error_notAuthenticated", ServerResults::Error_notAuthenticated)
        .Add("Error_IncorrectVersion", ServerResults::Error_IncorrectVersion)
        .Add("Error_NoPlayer", ServerResults::Error_NoPlayer)
        .Add("Error_UpdateServer", ServerResults::Error_UpdateServer)
        .Add("Error_AccountAlreadyExists", ServerResults::Error_AccountAlreadyExists)
        .Add("Error_MultipleAccounts", ServerResults::Error_MultipleAccounts)
        .Add("Error_DB_Connection", ServerResults::Error_DB_Connection)
        .Add("Error_CurlExec", ServerResults::Error_CurlExec)
        .Add("Error_TransactionClose", ServerResults::Error_TransactionClose)
        .Add("Error_TransactionOpen", ServerResults::Error_TransactionOpen)
        .Add("Error_Security", ServerResults::Error_Security)
        .Add("Error_BadData", ServerResults::Error_BadData);
}

std::string_view ServerResultsName(ServerResults value)
{
    // The null pointer only picks the enum's type description by its type.
    const QuorvEngine::EnumEntry* entry = QuorvTypeOf(static_cast<ServerResults*>(nullptr)).FindEnumEntry(static_cast<int64_t>(value));
    return entry == nullptr ? std::string_view() : std::string_view(entry->name);
}

std::optional<ServerResults> ServerResultsFromValue(int64_t value)
{
    // Looked up at full 64-bit width before the cast: narrowed first, 4294967297 would turn into 1
    // and pass for Success. -103 gives Error_NoPlayer, 0 gives none.
    const QuorvEngine::EnumEntry* entry = QuorvTypeOf(static_cast<ServerResults*>(nullptr)).FindEnumEntry(value);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return static_cast<ServerResults>(entry->value);
}
