/*
 * Puts a gate and a catch between the game and the analytics back end, whose behaviour comes from
 * the On... overrides. Initialisation opens the gate; after that, events, focus and pause changes
 * are forwarded, and a std::exception from one of those three hooks ends as an error message.
 */
#include "online/Ombrelytics.h"

#include <exception>
#include <string>

#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"

namespace {

// No stack traces are kept for C++ errors; the message names where it was caught instead.
constexpr std::string_view c_stackTrace = "(not available)";

}  // namespace

void Ombrelytics::InitAnalyticPlatforms()
{
    CallRecorder::Record("Ombrelytics.InitAnalyticPlatforms");
    OnInitAnalyticPlatforms();
    // Set only after the hook returns: if it throws, the exception reaches the caller and the gate
    // stays closed.
    m_initialized = true;
}

void Ombrelytics::LogEvent(std::string_view eventType)
{
    // Tested before the empty type, so an early call warns even when its type is empty.
    if (!m_initialized)
    {
        CommonTools::Output::WarningMsg(
            "Warning in Ombrelytics.LogEvent - trying to log an event before analytics platforms have been initialized.");
        return;
    }
    if (eventType.empty())
        return;
    try
    {
        OnLogEvent(eventType);
    }
    catch (const std::exception& error)
    {
        CommonTools::Output::ErrorMsg("Exception caught in Ombrelytics.LogEvent while reporting an event of type " + std::string(eventType) +
                                      " - Exception: " + error.what() + ", Stack Trace: " + std::string(c_stackTrace));
    }
}

void Ombrelytics::ApplicationFocus(bool hasFocus)
{
    // Focus and pause changes that come too early are dropped without a warning or a record, and
    // are not replayed after initialisation.
    if (!m_initialized)
        return;
    CallRecorder::Record(hasFocus ? "Ombrelytics.ApplicationFocus true" : "Ombrelytics.ApplicationFocus false");
    try
    {
        OnFocusChanged(hasFocus);
    }
    catch (const std::exception& error)
    {
        CommonTools::Output::ErrorMsg(std::string("Exception caught in Ombrelytics.OnFocusChanged: ") + error.what());
    }
}

void Ombrelytics::ApplicationPause(bool paused)
{
    if (!m_initialized)
        return;
    CallRecorder::Record(paused ? "Ombrelytics.ApplicationPause true" : "Ombrelytics.ApplicationPause false");
    try
    {
        OnPausedChanged(paused);
    }
    catch (const std::exception& error)
    {
        CommonTools::Output::ErrorMsg(std::string("Exception caught in Ombrelytics.OnPausedChanged: ") + error.what());
    }
}
