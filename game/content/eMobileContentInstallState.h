#pragma once

#include <cstdint>

// How much of one content id's files are present and current.
enum class eMobileContentInstallState : int32_t
{
    kNotInstalled = 0,
    kInstalled = 1,
    kPartial = 2,
};
