#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "online/client/AuthenticationPolicy.h"
#include "online/client/HTTPMethod.h"

namespace Kelvane {

// One operation of the service description: its result type, verb and authentication policy.
struct ServiceOperationInfo
{
    // POST only for exactly "POST", GET for any other verb text, absent included.
    ServiceOperationInfo(std::optional<std::string_view> verb, std::optional<std::string_view> policy,
                         std::optional<std::string> returnType);

    std::optional<std::string> ReturnType;
    Kelvane::HTTPMethod HttpMethod = Kelvane::HTTPMethod::GET;
    AuthenticationPolicy AuthPolicy = AuthenticationPolicy::AUTHPOLICY_GAME;
};

}  // namespace Kelvane
