#pragma once

#include <string_view>

// The analytics front: guards every call with its initialised flag and catches every error of the
// back end, so that analytics can never stop the game.
class Ombrelytics
{
public:
    virtual ~Ombrelytics() = default;

    // Runs the back end's initialisation, then accepts events.
    void InitAnalyticPlatforms();
    // Sends the values collected so far as one event of that type; before initialisation a warning
    // and nothing is sent (the values stay), an empty type sends nothing.
    void LogEvent(std::string_view eventType);
    // Pass focus and background changes to the back end once it is initialised.
    void ApplicationFocus(bool hasFocus);
    void ApplicationPause(bool paused);

    virtual void OnInitAnalyticPlatforms() = 0;
    virtual void OnLogEvent(std::string_view eventType) = 0;
    virtual void OnFocusChanged(bool hasFocus) = 0;
    virtual void OnPausedChanged(bool paused) = 0;

    bool m_initialized = false;
};
