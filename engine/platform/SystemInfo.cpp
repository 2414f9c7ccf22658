/*
 * Answers questions about the machine with values read from Linux on first request and then
 * remembered, or with values a setter put in their place. Each value read this way sits in an
 * optional: the getter fills it when empty, so a setter called first keeps the read from happening
 * at all. The device id goes further and is kept in a file, so that later runs give the same one.
 * Platform names and graphics abilities are never probed; they hold fixed defaults until set.
 * Nothing locks this shared state.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"

namespace QuorvEngine {

namespace {

// Empty means not asked yet. Zero could not mark that, since a read that finds nothing gives 0 and
// should not be repeated on every call.
std::optional<int32_t> s_memory;
std::optional<std::string> s_model;
std::optional<int32_t> s_processorCount;
std::optional<int32_t> s_frequency;
std::optional<std::string> s_os;
std::optional<std::string> s_deviceId;
// What the read of the id's file found wrong, until the game takes it for its own log.
std::string s_deviceIdNotice;

struct DeviceNames {
    std::string family = "Linux";
    std::string type = "Desktop";
    std::string graphicsName = "Quorv Headless Renderer";
    std::string graphicsVersion = "Quorv Headless 1.0";
};
DeviceNames s_names;

struct GraphicsFacts {
    bool imageEffects = true;
    bool textures3D = true;
    bool computeShaders = false;
    int32_t shaderLevel = 50;
    // Lists the refused formats only, so while it is empty every format counts as supported.
    std::vector<int32_t> unsupportedFormats;
};
GraphicsFacts s_graphics;

constexpr const char* c_deviceIdFile = "deviceid";

// Reads a small text file of /proc or /sys without logging (absence is normal there).
std::string ReadSystemFile(const char* path) {
    std::string text;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return text;
    // Files under /proc report a size of 0, so the text is read in chunks until the end and not by
    // its length.
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, got);
    std::fclose(file);
    return text;
}

std::string Trim(std::string text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    // Blank text has to leave here: substr throws when it is given npos as its start.
    if (begin == std::string::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// The value of the first "name : value" line of a /proc file.
std::string ProcField(const std::string& text, std::string_view name) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Only the first colon splits the line, so a value may hold colons itself. Names are
        // trimmed before comparing because /proc/cpuinfo pads them with tabs; with several
        // processors listed, the first one's value is returned.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        if (Trim(line.substr(0, colon)) == name) return Trim(line.substr(colon + 1));
    }
    return {};
}

int32_t ReadMemory() {
    // "MemTotal:  16318460 kB"
    const std::string value = ProcField(ReadSystemFile("/proc/meminfo"), "MemTotal");
    // atoll stops at the space before "kB", and gives 0 for the empty text of an absent field. The
    // division drops the remainder: 16318460 kB becomes 15935 MB.
    const long long kilobytes = std::atoll(value.c_str());
    return static_cast<int32_t>(kilobytes / 1024);
}

int32_t ReadFrequency() {
    const std::string maxKhz = Trim(ReadSystemFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    // This file counts in kHz, so 3600000 becomes 3600 MHz. It is absent on systems without
    // frequency scaling, and the current speed from /proc/cpuinfo then stands in, rounded:
    // 2894.561 gives 2895. With neither source the result is 0.
    if (!maxKhz.empty()) return static_cast<int32_t>(std::atoll(maxKhz.c_str()) / 1000);
    const std::string mhz = ProcField(ReadSystemFile("/proc/cpuinfo"), "cpu MHz");
    return static_cast<int32_t>(std::lround(std::atof(mhz.c_str())));
}

std::string ReadModel() {
    std::string model = Trim(ReadSystemFile("/sys/devices/virtual/dmi/id/product_name"));
    if (!model.empty()) return model;
    model = ProcField(ReadSystemFile("/proc/cpuinfo"), "model name");
    return model.empty() ? std::string("Unknown") : model;
}

std::string ReadOperatingSystem() {
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

// Accepts just the form MakeDeviceId produces, 32 lowercase hex digits; an id in capitals in the
// file is treated as damage.
bool IsDeviceId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string MakeDeviceId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Eight digits and the terminator. The zero padding matters: 0x1a2b is written as
        // "00001a2b", and without it the four parts could fall short of 32 characters and be
        // refused by the next run.
        char part[9];
        std::snprintf(part, sizeof(part), "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

std::string LoadOrCreateDeviceId() {
    const std::string folder = Application::persistentDataPath();
    const std::string path = FileSystem::Combine(folder, c_deviceIdFile);
    // A file that is there but cannot be read still holds the device's id for a later run that can
    // read it: it is left as it is, and a new id serves this run only.
    auto keepUnread = [&path](const std::string& why) {
        // Returning through here skips the write at the end of the function, which would replace
        // the file.
        s_deviceIdNotice = "SystemInfo.deviceUniqueIdentifier: " + path + " " + why +
                           "; it is left as it is, and a new id serves for this run only";
        Debug::LogError(s_deviceIdNotice);
        return MakeDeviceId();
    };
    std::string why;
    std::vector<uint8_t> bytes;
    switch (FileSystem::ReadStoreFile(path, bytes, why)) {
        case FileSystem::StoreRead::kMissing: break;
        case FileSystem::StoreRead::kUnreadable: return keepUnread(why);
        case FileSystem::StoreRead::kRead:
            // Trimming lets an id with a trailing newline pass. Anything else, an empty file
            // included, falls through to be set aside like a file that is too large.
            if (const std::string stored = Trim(FileSystem::TextOf(bytes)); IsDeviceId(stored)) return stored;
            [[fallthrough]];
        case FileSystem::StoreRead::kTooLarge: {
            // Kept for inspection beside any earlier copy, never over one.
            const std::string setAside = FileSystem::SetAside(path, "damaged");
            if (setAside.empty()) return keepUnread("is damaged and could not be set aside");
            s_deviceIdNotice = "SystemInfo.deviceUniqueIdentifier: " + path +
                               " is damaged; a new id is made, the old file is kept as " + setAside;
            Debug::LogError(s_deviceIdNotice);
            break;
        }
    }
    // Reached only when no file was there or the damaged one has been moved away, so the write
    // below replaces no stored id.
    const std::string id = MakeDeviceId();
    if (!FileSystem::CreateDirectory(folder) ||
        !FileSystem::WriteAllBytesAtomic(path, std::span(reinterpret_cast<const uint8_t*>(id.data()), id.size()))) {
        Debug::LogWarning("SystemInfo.deviceUniqueIdentifier: could not store the id; it lasts for this run only");
    }
    return id;
}

}  // namespace

int32_t SystemInfo::systemMemorySize() {
    if (!s_memory) s_memory = ReadMemory();
    return *s_memory;
}

std::string SystemInfo::deviceModel() {
    if (!s_model) s_model = ReadModel();
    return *s_model;
}

int32_t SystemInfo::processorCount() {
    // hardware_concurrency may return 0 when the count is unknown; the floor of 1 applies to this
    // read, not to a count given through the setter.
    if (!s_processorCount) s_processorCount = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    return *s_processorCount;
}

int32_t SystemInfo::processorFrequency() {
    if (!s_frequency) s_frequency = ReadFrequency();
    return *s_frequency;
}

std::string SystemInfo::operatingSystem() {
    if (!s_os) s_os = ReadOperatingSystem();
    return *s_os;
}

std::string SystemInfo::operatingSystemFamily() { return s_names.family; }
std::string SystemInfo::deviceType() { return s_names.type; }
std::string SystemInfo::graphicsDeviceName() { return s_names.graphicsName; }
std::string SystemInfo::graphicsDeviceVersion() { return s_names.graphicsVersion; }
void SystemInfo::SetOperatingSystemFamily(std::string_view name) { s_names.family = std::string(name); }
void SystemInfo::SetDeviceType(std::string_view type) { s_names.type = std::string(type); }
void SystemInfo::SetGraphicsDevice(std::string_view name, std::string_view version) {
    s_names.graphicsName = std::string(name);
    s_names.graphicsVersion = std::string(version);
}

std::string SystemInfo::deviceUniqueIdentifier() {
    // Remembering the id is what keeps it constant within a run when it could not be stored, as
    // another load would make a different one.
    if (!s_deviceId) s_deviceId = LoadOrCreateDeviceId();
    return *s_deviceId;
}

// Does not trigger the read itself, so it is empty until deviceUniqueIdentifier has loaded the id.
std::string SystemInfo::TakeReadNotice() { return std::exchange(s_deviceIdNotice, std::string()); }

void SystemInfo::SetSystemMemorySize(int32_t megabytes) { s_memory = megabytes; }
void SystemInfo::SetDeviceModel(std::string_view model) { s_model = std::string(model); }
void SystemInfo::SetProcessorCount(int32_t count) { s_processorCount = count; }
void SystemInfo::SetProcessorFrequency(int32_t megahertz) { s_frequency = megahertz; }
void SystemInfo::SetOperatingSystem(std::string_view name) { s_os = std::string(name); }
// Held in memory only: the id is neither checked for its form nor written to the file.
void SystemInfo::SetDeviceUniqueIdentifier(std::string_view id) { s_deviceId = std::string(id); }

bool SystemInfo::supportsImageEffects() { return s_graphics.imageEffects; }
bool SystemInfo::supports3DTextures() { return s_graphics.textures3D; }
bool SystemInfo::supportsComputeShaders() { return s_graphics.computeShaders; }
int32_t SystemInfo::graphicsShaderLevel() { return s_graphics.shaderLevel; }
bool SystemInfo::SupportsRenderTextureFormat(int32_t format) {
    const auto& refused = s_graphics.unsupportedFormats;
    return std::find(refused.begin(), refused.end(), format) == refused.end();
}

void SystemInfo::SetSupportsImageEffects(bool supported) { s_graphics.imageEffects = supported; }
void SystemInfo::SetSupports3DTextures(bool supported) { s_graphics.textures3D = supported; }
void SystemInfo::SetSupportsComputeShaders(bool supported) { s_graphics.computeShaders = supported; }
void SystemInfo::SetGraphicsShaderLevel(int32_t level) { s_graphics.shaderLevel = level; }
void SystemInfo::SetSupportsRenderTextureFormat(int32_t format, bool supported) {
    auto& refused = s_graphics.unsupportedFormats;
    // Erasing first keeps a format in the list at most once, however often it is refused.
    std::erase(refused, format);
    if (!supported)
        refused.push_back(format);
}

void SystemInfo::Reset() {
    s_graphics = GraphicsFacts();
    s_names = DeviceNames();
    s_memory.reset();
    s_model.reset();
    s_processorCount.reset();
    s_frequency.reset();
    s_os.reset();
    // The next request goes back to the file: a stored id returns, while one that could not be
    // stored gives way to a new one.
    s_deviceId.reset();
    s_deviceIdNotice.clear();
}

}  // namespace QuorvEngine
