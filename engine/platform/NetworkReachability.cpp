#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/platform/Application.h"

namespace QuorvEngine {

namespace {
std::optional<NetworkReachability> s_reachability;

// A machine has a way out over a local network when an interface other than loopback is up and has
// an address of its own; this headless host has no carrier modem to ask.
NetworkReachability ReadInterfaces()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return NetworkReachability::NotReachable;
    NetworkReachability found = NetworkReachability::NotReachable;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        const int family = entry->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6)
        {
            found = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    ::freeifaddrs(list);
    return found;
}
}  // namespace

std::optional<NetworkReachability> NetworkReachabilityFromName(std::string_view name)
{
    if (name == "lan")
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (name == "carrier")
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (name == "none")
        return NetworkReachability::NotReachable;
    return std::nullopt;
}

NetworkReachability Application::internetReachability()
{
    return s_reachability ? *s_reachability : ReadInterfaces();
}

void Application::SetInternetReachability(std::optional<NetworkReachability> reachability) { s_reachability = reachability; }

}  // namespace QuorvEngine
