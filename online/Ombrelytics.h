#pragma once

// The analytics front: the game logs its events here once the platforms are initialised.
class Ombrelytics
{
public:
    virtual ~Ombrelytics() = default;

    // Initialises the analytics back end, then allows events to be logged.
    void InitAnalyticPlatforms();
    bool CanLogEvents() const { return m_canLog; }
    // Pass focus and background changes to the back end once it is initialised.
    void ApplicationFocus(bool hasFocus);
    void ApplicationPause(bool paused);

protected:
    virtual void InitBackEnd() {}

private:
    bool m_canLog = false;
};
