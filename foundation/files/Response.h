/*
 * Counts as Error_BadData until a status is set; body stays null when none was decoded.
 */
#pragma once

#include "foundation/files/ResponseBody.h"
#include "foundation/files/ServerResults.h"

#include <cstdint>
#include <memory>

// A decoded server reply.
class Response {
public:
    ServerResults status = ServerResults::Error_BadData;
    int32_t requiredVersion = 0;
    std::unique_ptr<ResponseBody> body;
};
