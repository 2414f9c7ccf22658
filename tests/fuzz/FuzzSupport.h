#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/platform/Debug.h"
#include "foundation/output/DefaultOutput.h"
#include "foundation/output/Output.h"

// Every fuzz target silences the logs once: a reader given bad bytes reports, and millions of reports
// would only slow the search down.
inline void QuietFuzzLogs()
{
    static bool s_done = [] {
        QuorvEngine::Debug::SetSink([](QuorvEngine::LogType, std::string_view) {});
        CommonTools::Output::SetInstance(std::make_unique<CommonTools::DefaultOutput>());
        return true;
    }();
    (void)s_done;
}

inline std::string_view AsText(const uint8_t* data, size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}
