#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/LoadLevel.h"
#include "ui/input/InputTypes.h"
#include "ui/windows/CWindow.h"

class JukeboxPlaylistUI;

// The window "ZenJukeboxWindow": the jukebox's playlist editor and its listening (zen) mode.
class ZenJukeboxWindow : public CWindow
{
    QUORV_TYPE(ZenJukeboxWindow, CWindow)

public:
    static constexpr std::string_view c_windowName = "ZenJukeboxWindow";
    static constexpr std::string_view c_jukeboxLevelName = "zenjuke_harnet_house.bytes";
    static constexpr std::string_view c_jukeboxLevelNameLoc = "zenjuke_harnet_house_loc.bytes";

    QuorvEngine::Ref<JukeboxPlaylistUI> m_playlist;
    // The window is in its listening (zen) mode; the jukebox only starts then.
    bool m_zenning = false;
    // The jukebox level, made when the window is created.
    static inline std::unique_ptr<LoadLevel> s_jukeboxLevel;

    // The leave prompt's prefix for the control in use: none for touch, no prompt for an unknown pad.
    static std::optional<std::string> PromptPrefix(bool touch, eControlType type);

    // Into zen: the editor hidden (its playlist saved), the other sounds paused two frames later and
    // the jukebox level switched to, whose arrival starts the playlist.
    void EnterZenPressed();
    void LevelSwitchComplete();
    // Out of zen: black, then back to this menu, once the jukebox level is in.
    void LeaveZenPressed();
    // Back does nothing while zenning; otherwise it closes the window and unloads the jukebox level
    // when it is loading or in.
    void Back() override;
    void _Close() override;
    void OnOpen() override;
    void UpdateAcceptingInput() override;
    // A scheme change goes on to the editor, which keeps its look.
    void SetControlType();

protected:
    void Awake() override;
    void OnDestroy() override;
    // In zen: the leave input leaves; any other input shows the leave prompt.
    void Update() override;

private:
    static QuorvEngine::Routine CR_PreStart();
    static QuorvEngine::Routine CR_LeaveZen();
    static bool JukeboxLevelIn();
};
