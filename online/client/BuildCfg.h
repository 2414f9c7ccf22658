#pragma once

#include <string_view>

namespace Kelvane {

// The client library's own version; "OS-OSVersion" sends OS_VERSION_ID and OS_CHANGELIST_ID.
struct BuildCfg
{
    static constexpr std::string_view OS_VERSION_ID = "5.1.24";
    static constexpr std::string_view ASSEMBLY_VERSION = "5.1.24.0";
    static constexpr std::string_view OS_CHANGELIST_ID = "153387";
};

}  // namespace Kelvane
