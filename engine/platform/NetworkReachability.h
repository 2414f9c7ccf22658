#pragma once

#include <optional>
#include <string_view>

namespace QuorvEngine {

// How the internet can be reached from the device.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// "lan", "carrier" and "none", the names the command line gives them; none for any other text.
std::optional<NetworkReachability> NetworkReachabilityFromName(std::string_view name);

}  // namespace QuorvEngine
