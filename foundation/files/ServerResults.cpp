#include "foundation/files/ServerResults.h"

#include <array>
#include <utility>

namespace {
using Entry = std::pair<ServerResults, std::string_view>;
constexpr std::array<Entry, 17> c_names = {{
    {ServerResults::Success, "Success"},
    {ServerResults::Error_Token, "Error_Token"},
    {ServerResults::Error_playerDBConnect, "Error_playerDBConnect"},
    {ServerResults::Error_staticDBConnect, "Error_staticDBConnect"},
    {ServerResults::Error_unknownPlayerID, "Error_unknownPlayerID"},
    {ServerResults::Error_notAuthenticated, "Error_notAuthenticated"},
    {ServerResults::Error_IncorrectVersion, "Error_IncorrectVersion"},
    {ServerResults::Error_NoPlayer, "Error_NoPlayer"},
    {ServerResults::Error_UpdateServer, "Error_UpdateServer"},
    {ServerResults::Error_AccountAlreadyExists, "Error_AccountAlreadyExists"},
    {ServerResults::Error_MultipleAccounts, "Error_MultipleAccounts"},
    {ServerResults::Error_DB_Connection, "Error_DB_Connection"},
    {ServerResults::Error_CurlExec, "Error_CurlExec"},
    {ServerResults::Error_TransactionClose, "Error_TransactionClose"},
    {ServerResults::Error_TransactionOpen, "Error_TransactionOpen"},
    {ServerResults::Error_Security, "Error_Security"},
    {ServerResults::Error_BadData, "Error_BadData"},
}};
} // namespace

std::string_view ServerResultsName(ServerResults value)
{
    for (const Entry& entry : c_names) {
        if (entry.first == value) {
            return entry.second;
        }
    }
    return {};
}

std::optional<ServerResults> ServerResultsFromValue(int64_t value)
{
    for (const Entry& entry : c_names) {
        if (static_cast<int64_t>(entry.first) == value) {
            return entry.first;
        }
    }
    return std::nullopt;
}
