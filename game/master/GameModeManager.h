#pragma once

#include <functional>

#include "engine/events/Event.h"
#include "game/master/eGameMode.h"

// Holds the game's current and previous mode, tells listeners when the mode changes or is set again,
// and carries a few play-wide flags. A plain object owned by the game master.
class GameModeManager
{
public:
    using ModeChangedCallback = std::function<void(eGameMode newMode, eGameMode previousMode)>;
    using ModeReEnterCallback = std::function<void(eGameMode mode)>;

    GameModeManager();

    eGameMode CurrentMode() const { return m_currentMode; }
    eGameMode PreviousMode() const { return m_previousMode; }

    // True when the mode changed; false when the current mode was set again, which tells only the
    // re-enter listeners. Either way the input block is lifted and the previous mode becomes the mode
    // that was current.
    bool SetMode(eGameMode mode);
    // Goes back to the previous mode (after a re-entry that is the current one).
    bool SetModeToPrevious() { return SetMode(m_previousMode); }

    // Each listener is listed at most once: registering it again, or registering no listener, does
    // nothing. A listener is an object with one of its member functions, or any callable under a key
    // of the caller's choosing (usually the listening object).
    template <typename T>
    void RegisterOnModeChanged(T* listener, void (T::*method)(eGameMode, eGameMode))
    {
        if (listener != nullptr && method != nullptr && !OnModeChange.Contains(listener, method))
            OnModeChange.Subscribe(listener, method);
    }
    template <typename T>
    void UnregisterOnModeChanged(T* listener, void (T::*method)(eGameMode, eGameMode))
    {
        OnModeChange.Unsubscribe(listener, method);
    }
    void RegisterOnModeChanged(const void* key, ModeChangedCallback callback);
    void UnregisterOnModeChanged(const void* key) { OnModeChange.Unsubscribe(key); }

    template <typename T>
    void RegisterOnModeReEnter(T* listener, void (T::*method)(eGameMode))
    {
        if (listener != nullptr && method != nullptr && !OnModeReEnter.Contains(listener, method))
            OnModeReEnter.Subscribe(listener, method);
    }
    template <typename T>
    void UnregisterOnModeReEnter(T* listener, void (T::*method)(eGameMode))
    {
        OnModeReEnter.Unsubscribe(listener, method);
    }
    void RegisterOnModeReEnter(const void* key, ModeReEnterCallback callback);
    void UnregisterOnModeReEnter(const void* key) { OnModeReEnter.Unsubscribe(key); }

    // Whether mode-header entry scripts run when a mode node is entered; set back to true on every
    // level unload and restart.
    void SetExecuteModeHeader(bool shouldExecute) { m_executeModeHeader = shouldExecute; }
    bool ShouldExecuteModeHeader() const { return m_executeModeHeader; }

private:
    eGameMode m_currentMode = eGameMode::kNone;
    eGameMode m_previousMode = eGameMode::kNone;
    QuorvEngine::Event<eGameMode, eGameMode> OnModeChange;
    QuorvEngine::Event<eGameMode> OnModeReEnter;

public:
    // A debug overlay or tool state is active; cleared when play restarts or returns to a menu.
    bool isDebug = false;
    // The player character may not walk.
    bool genericMovementBlock = false;
    // Dialogue-choice and reminder input is blocked; every SetMode lifts it.
    bool blockInput = false;
    // Collector mode: a scene replayed outside the stored progression.
    bool collectableMode = false;
    // The jukebox level is playing.
    bool zenJukeboxMode = false;
    // The debug fly camera owns the view; camera and fog setters and actors skip their work.
    bool isDebugFlying = false;

private:
    bool m_executeModeHeader = true;
};
