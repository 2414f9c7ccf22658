#pragma once

#include <cstdint>

namespace Kelvane {

// UNKNOWN means: the verb the service description gives the operation.
enum class HTTPMethod : int32_t
{
    POST = 0,
    GET = 1,
    UNKNOWN = 2,
};

}  // namespace Kelvane
