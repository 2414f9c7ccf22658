#include "engine/platform/NetworkReachability.h"

#include <fcntl.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "engine/platform/Application.h"

namespace QuorvEngine {

namespace {
std::optional<NetworkReachability> s_reachability;

// Whether the interface of that name is up and not the loopback.
bool IsWayOut(int probe, const char* name)
{
    ifreq request{};
    std::memcpy(request.ifr_name, name, ::strnlen(name, IFNAMSIZ - 1));
    if (::ioctl(probe, SIOCGIFFLAGS, &request) != 0)
        return false;
    return (request.ifr_flags & IFF_UP) != 0 && (request.ifr_flags & IFF_LOOPBACK) == 0;
}

// A machine has a way out over a local network when an interface other than loopback is up and has
// an address of its own; this headless host has no carrier modem to ask. The game asks every few
// seconds of play, so the reading takes nothing from the heap: the interfaces' IPv4 addresses come
// into a buffer on the stack, the IPv6 ones from the kernel's table of them read the same way.
NetworkReachability ReadInterfaces()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return NetworkReachability::NotReachable;
    bool found = false;
    ifreq addresses[64];
    ifconf list{};
    list.ifc_len = sizeof(addresses);
    list.ifc_req = addresses;
    if (::ioctl(probe, SIOCGIFCONF, &list) == 0)
    {
        const size_t count = static_cast<size_t>(list.ifc_len) / sizeof(ifreq);
        for (size_t i = 0; i < count && !found; ++i)
        {
            char name[IFNAMSIZ] = {};
            std::memcpy(name, addresses[i].ifr_name, IFNAMSIZ - 1);
            found = IsWayOut(probe, name);
        }
    }
    // One line an address: address, index, prefix length, scope, flags, then the interface's name.
    if (const int table = found ? -1 : ::open("/proc/net/if_inet6", O_RDONLY | O_CLOEXEC); table >= 0)
    {
        char text[8192];
        const ssize_t length = ::read(table, text, sizeof(text) - 1);
        ::close(table);
        if (length > 0)
        {
            text[length] = '\0';
            for (char* line = text; line != nullptr && *line != '\0' && !found;)
            {
                char* end = std::strchr(line, '\n');
                if (end != nullptr)
                    *end = '\0';
                char* last = std::strrchr(line, ' ');
                const char* name = last != nullptr ? last + 1 : line;
                if (*name != '\0' && std::strlen(name) < IFNAMSIZ)
                    found = IsWayOut(probe, name);
                line = end != nullptr ? end + 1 : nullptr;
            }
        }
    }
    ::close(probe);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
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
