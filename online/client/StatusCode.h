/*
 * Names the client's own outcomes as plain numbers in the same range of values as HTTP statuses,
 * so one test, IsSuccessful, serves both.
 */
#pragma once

#include <cstdint>

namespace Kelvane {

// The client's own status numbers beside the HTTP ones.
struct StatusCode
{
    static constexpr uint32_t ERR_UNKONWN = 1;
    static constexpr uint32_t ERR_FAILED_TO_RETRIEVE_STREAM = 2;
    static constexpr uint32_t ASYNC_REQUEST_STARTED = 3;
    static constexpr uint32_t ERR_ZERERORUROR_NOT_INITIALIZED = 4;
    static constexpr uint32_t ERR_INVALID_SVCOP = 5;
    // The OK values lie within 200 to 299 and so count as successful; 1 to 5 and 503 do not.
    static constexpr uint32_t OK_INITIALIZED = 204;
    static constexpr uint32_t OK_DOWNLOADING = 205;
    static constexpr uint32_t OK_UPLOADING = 206;
    static constexpr uint32_t ERR_TYRM = 503;

    static constexpr bool IsSuccessful(uint32_t status) { return status >= 200 && status <= 299; }
};

}  // namespace Kelvane
