#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvEngine {

// The bridge to objects of the phone's application framework, as far as the game walks it: the
// player class's running activity, its system services by name, and the vibrator service's
// "hasVibrator" and "vibrate". Headless, the framework is the HeadlessAndroid device below. A class,
// field, service or method the device does not have is reported and answers a null object, false or
// nothing.
class AndroidJavaObject
{
public:
    AndroidJavaObject() = default;

    bool isNull() const { return m_kind == Kind::kNull; }

    // A method with one text argument and an object result ("getSystemService").
    AndroidJavaObject CallObject(std::string_view method, std::string_view argument) const;
    // A method without arguments and a boolean result ("hasVibrator").
    bool CallBool(std::string_view method) const;
    // A method with one 64-bit integer argument and no result ("vibrate").
    void Call(std::string_view method, int64_t argument) const;

private:
    friend class AndroidJavaClass;
    enum class Kind : uint8_t
    {
        kNull,
        kActivity,
        kVibratorService,
    };
    explicit AndroidJavaObject(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::kNull;
};

class AndroidJavaClass
{
public:
    // The engine's player class, whose static field "currentActivity" is the running activity.
    static constexpr std::string_view c_playerClass = "com.quorvengine.player.QuorvPlayerActivity";

    explicit AndroidJavaClass(std::string_view className) : m_className(className) {}

    // A static field holding an object ("currentActivity").
    AndroidJavaObject GetStaticObject(std::string_view field) const;

private:
    std::string m_className;
};

// The headless phone behind the bridge: without a vibrator unless a test or the host sets one up; every
// vibration the game asks of a device with one is recorded with its length in milliseconds.
class HeadlessAndroid
{
public:
    static void SetUpVibrator(bool hasVibrator);
    static bool hasVibrator();
    static const std::vector<int64_t>& vibrations();
    static void Reset();
};

}  // namespace QuorvEngine
