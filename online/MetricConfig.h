#pragma once

#include <cstdint>
#include <string>

namespace Kelvane {

// Where the two metric buffers live and how large each is.
struct MetricConfig
{
    std::string Path1;
    std::string FileName1;
    std::string Path2;
    std::string FileName2;
    int32_t BufferSize = 0;
    bool IsUsingFileStream = true;
};

}  // namespace Kelvane
