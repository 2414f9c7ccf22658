#pragma once

#include "foundation/files/ResponseBody.h"

#include <cstdint>
#include <string>

// Where the game's servers and bundles are.
class ServerLocation : public ResponseBody {
public:
    std::string location;
    int32_t globalVersion = 0;
    std::string globalLocation;
    std::string bundleLocation;
    bool dev = false;
};
