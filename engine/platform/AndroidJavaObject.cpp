/*
 * Answers the bridge's calls from a headless device kept in two file-level variables. A caller
 * walks from the player class to the activity, then to the vibrator service, and each object
 * carries just a kind that decides which method names it accepts. Anything else logs a warning and
 * gives an empty result.
 */
#include "engine/platform/AndroidJavaObject.h"

#include "engine/platform/Debug.h"

namespace QuorvEngine {

namespace {
bool s_hasVibrator = false;
std::vector<int64_t> s_vibrations;

void Unknown(std::string_view what, std::string_view name)
{
    Debug::LogWarning(std::string("AndroidJavaObject: no ") + std::string(what) + " \"" + std::string(name) + "\"");
}
}  // namespace

AndroidJavaObject AndroidJavaClass::GetStaticObject(std::string_view field) const
{
    if (m_className != c_playerClass)
    {
        Unknown("class", m_className);
        return {};
    }
    if (field != "currentActivity")
    {
        Unknown("static field", field);
        return {};
    }
    return AndroidJavaObject(AndroidJavaObject::Kind::kActivity);
}

AndroidJavaObject AndroidJavaObject::CallObject(std::string_view method, std::string_view argument) const
{
    // A null object fails the kind check as well, so a chain that broke earlier continues
    // harmlessly, with a further warning at each call.
    if (m_kind != Kind::kActivity || method != "getSystemService")
    {
        Unknown("object method", method);
        return {};
    }
    // Android hands out the vibrator service on every device; whether a vibrator is fitted is the
    // service's own "hasVibrator".
    if (argument != "vibrator")
    {
        Unknown("system service", argument);
        return {};
    }
    return AndroidJavaObject(Kind::kVibratorService);
}

bool AndroidJavaObject::CallBool(std::string_view method) const
{
    if (m_kind != Kind::kVibratorService || method != "hasVibrator")
    {
        Unknown("boolean method", method);
        return false;
    }
    // Read at call time, so SetUpVibrator also affects service objects already handed out.
    return s_hasVibrator;
}

void AndroidJavaObject::Call(std::string_view method, int64_t argument) const
{
    if (m_kind != Kind::kVibratorService || method != "vibrate")
    {
        Unknown("method", method);
        return;
    }
    if (argument <= 0)
    {
        Debug::LogWarning("AndroidJavaObject: vibrate takes a positive length, not " + std::to_string(argument));
        return;
    }
    // Without a vibrator a valid request is dropped silently; zero and negative lengths were
    // refused above either way.
    if (s_hasVibrator)
        s_vibrations.push_back(argument);
}

void HeadlessAndroid::SetUpVibrator(bool hasVibrator) { s_hasVibrator = hasVibrator; }
bool HeadlessAndroid::hasVibrator() { return s_hasVibrator; }
// A reference to the live list: later vibrations appear in it and Reset empties it.
const std::vector<int64_t>& HeadlessAndroid::vibrations() { return s_vibrations; }

void HeadlessAndroid::Reset()
{
    s_hasVibrator = false;
    s_vibrations.clear();
}

}  // namespace QuorvEngine
