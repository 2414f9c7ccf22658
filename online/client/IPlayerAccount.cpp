#include "online/client/IPlayerAccount.h"

namespace Kelvane {

void IPlayerAccount::SetAuthenticationData(AuthenticationProvider provider, std::string token)
{
    _AuthTicket._authProvider = provider;
    // Dropping the token keeps the old size, as the service's own client does.
    if (!token.empty())
        _AuthTicket._tokenSize = static_cast<int32_t>(token.size());
    _AuthTicket._token = std::move(token);
}

}  // namespace Kelvane
