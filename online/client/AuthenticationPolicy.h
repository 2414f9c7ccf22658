#pragma once

#include <cstdint>

namespace Kelvane {

// Only AUTHPOLICY_PUBLIC means no authentication is needed; the client tells the others no apart.
enum class AuthenticationPolicy : int32_t
{
    AUTHPOLICY_PUBLIC = 0,
    AUTHPOLICY_GAMEHXE = 1,
    AUTHPOLICY_GAME = 2,
    AUTHPOLICY_HXE = 3,
    AUTHPOLICY_OS = 4,
    AUTHPOLICY_BLOCKED = 5,
};

}  // namespace Kelvane
