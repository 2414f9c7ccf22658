#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"

namespace Kelvane {

// The number sent in "OS-AuthProvider".
enum class AuthenticationProvider : int32_t
{
    AUTH_PROVIDER_INVALID = 0,
    AUTH_PROVIDER_STEAM = 1,
    AUTH_PROVIDER_SONY = 2,
    AUTH_PROVIDER_XBOX360_XLSP = 3,
    AUTH_PROVIDER_XBOX360_XAUTH = 4,
    AUTH_PROVIDER_NINTENDO = 5,
    AUTH_PROVIDER_KELVANE = 6,
    AUTH_PROVIDER_ONLIVE = 7,
    AUTH_PROVIDER_IOS = 8,
    AUTH_PROVIDER_ANDROID = 9,
    AUTH_PROVIDER_PS4 = 10,
    AUTH_PROVIDER_XBOX_ONE = 11,
    AUTH_PROVIDER_TYRM = 12,
    AUTH_PROVIDER_FACEBOOK = 13,
    AUTH_PROVIDER_GOOGLE = 14,
    AUTH_PROVIDER_SID = 16,
    AUTH_PROVIDER_CUSTOM = 17,
    AUTH_PROVIDER_LIVEID = 20,
};
QUORV_DECLARE_TYPE(AuthenticationProvider)

// A token, the provider that issued it and its length; a reset ticket is empty, provider 0, size 0.
struct AuthenticationTicket
{
    std::string _token;
    AuthenticationProvider _authProvider = AuthenticationProvider::AUTH_PROVIDER_INVALID;
    int32_t _tokenSize = 0;

    void Reset() { *this = AuthenticationTicket(); }
    AuthenticationTicket Clone() const { return *this; }
};

}  // namespace Kelvane
