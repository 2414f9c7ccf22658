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
    // The operating system's family ("Linux"), the kind of device ("Desktop" headless) and the
    // graphics device's name and version text (the headless renderer's until set).
    static std::string operatingSystemFamily();
    static std::string deviceType();
    static std::string graphicsDeviceName();
    static std::string graphicsDeviceVersion();
    // A random id made once and kept in the persistent data folder ("deviceid"), so it stays the
    // same across runs; only for this run when the folder cannot be written. A damaged file is set
    // aside as "deviceid.damaged" (or .damaged.2 and on) and a new id made; one that is there but
    // cannot be read (no permission, a folder or a link to no file in its place) is left as it is,
    // and a new id serves this run only, written nowhere.
    static std::string deviceUniqueIdentifier();
    // What the read of that file found wrong, given once (then empty), for the game's own log.
    static std::string TakeReadNotice();

    // What the graphics device can do. Headless every answer is yes (compute shaders: no) until set.
    static bool supportsImageEffects();
    static bool supports3DTextures();
    static bool supportsComputeShaders();
    // The shader model times ten (30, 45, 50).
    static int32_t graphicsShaderLevel();
    // Whether render targets of the format (a RenderTextureFormat's number) can be made.
    static bool SupportsRenderTextureFormat(int32_t format);

    static void SetSupportsImageEffects(bool supported);
    static void SetSupports3DTextures(bool supported);
    static void SetSupportsComputeShaders(bool supported);
    static void SetGraphicsShaderLevel(int32_t level);
    static void SetSupportsRenderTextureFormat(int32_t format, bool supported);

    static void SetSystemMemorySize(int32_t megabytes);
    static void SetDeviceModel(std::string_view model);
    static void SetProcessorCount(int32_t count);
    static void SetProcessorFrequency(int32_t megahertz);
    static void SetOperatingSystem(std::string_view name);
    static void SetDeviceUniqueIdentifier(std::string_view id);
    static void SetOperatingSystemFamily(std::string_view name);
    static void SetDeviceType(std::string_view type);
    static void SetGraphicsDevice(std::string_view name, std::string_view version);

    static void Reset();
};

}  // namespace QuorvEngine
