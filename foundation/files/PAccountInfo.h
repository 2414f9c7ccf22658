#pragma once

#include <cstdint>

// What the client tells the server about itself.
class PAccountInfo {
public:
    int32_t clientOS = 0;
    int32_t clientVersion = 0;
};
