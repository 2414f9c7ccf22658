#pragma once

#include <cstdint>
#include <string>

namespace Kelvane {

// One server error read from an error reply's body.
struct OSError
{
    int32_t _errorId = 0;
    std::string _errorMessage;
    std::string _errorDetails;
};

}  // namespace Kelvane
