#pragma once

#include <cstdint>
#include <string>

namespace Kelvane {

// Where the two metric buffers live and how large each is: two files when all four texts are given,
// else two memory buffers.
struct MetricConfig
{
    MetricConfig() = default;
    explicit MetricConfig(int32_t bufferSize) : BufferSize(bufferSize) {}
    MetricConfig(std::string path1, std::string fileName1, std::string path2, std::string fileName2, int32_t bufferSize)
        : BufferSize(bufferSize)
    {
        if (path1.empty() || fileName1.empty() || path2.empty() || fileName2.empty())
            return;
        Path1 = std::move(path1);
        FileName1 = std::move(fileName1);
        Path2 = std::move(path2);
        FileName2 = std::move(fileName2);
        IsUsingFileStream = true;
    }

    std::string Path1;
    std::string FileName1;
    std::string Path2;
    std::string FileName2;
    int32_t BufferSize = 0;
    bool IsUsingFileStream = false;
};

}  // namespace Kelvane
