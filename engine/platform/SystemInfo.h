#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QuorvEngine {

// Facts about the device, read from the machine on first use; each can be set (tests, tools).
class SystemInfo {
public:
    // Megabytes of main memory.
    static int32_t systemMemorySize();
    static std::string deviceModel();
    static int32_t processorCount();
    // Megahertz; 0 when the machine does not say.
    static int32_t processorFrequency();
    static std::string operatingSystem();
    // A random id made once and kept in the persistent data folder ("deviceid"), so it stays the
    // same across runs; only for this run when the folder cannot be written.
    static std::string deviceUniqueIdentifier();

    static void SetSystemMemorySize(int32_t megabytes);
    static void SetDeviceModel(std::string_view model);
    static void SetProcessorCount(int32_t count);
    static void SetProcessorFrequency(int32_t megahertz);
    static void SetOperatingSystem(std::string_view name);
    static void SetDeviceUniqueIdentifier(std::string_view id);

    static void Reset();
};

}  // namespace QuorvEngine
