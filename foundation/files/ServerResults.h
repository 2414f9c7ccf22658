#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/reflect/TypeBuilder.h"

// Status codes a game server puts in its replies.
enum class ServerResults : int32_t {
    Success = 1,
    Error_Token = -5,
    Error_playerDBConnect = -10,
    Error_staticDBConnect = -11,
    Error_unknownPlayerID = -100,
    Error_notAuthenticated = -101,
    Error_IncorrectVersion = -102,
    Error_NoPlayer = -103,
    Error_UpdateServer = -104,
    Error_AccountAlreadyExists = -105,
    Error_MultipleAccounts = -150,
    Error_DB_Connection = -300,
    Error_CurlExec = -400,
    Error_TransactionClose = -500,
    Error_TransactionOpen = -501,
    Error_Security = -900,
    Error_BadData = -1000,
};
QUORV_DECLARE_TYPE(ServerResults)

// The member's name ("Error_Token") from the type registry; empty for a number no member has.
std::string_view ServerResultsName(ServerResults value);
// The member with that number, or none.
std::optional<ServerResults> ServerResultsFromValue(int64_t value);
