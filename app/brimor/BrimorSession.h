#pragma once

// The headless game as the executable runs it: the engine with its entry scene (game master, UI root,
// audio, movies, notifications, the authoring client and, in the tool target, the viewer around it)
// and one frame step that lets the background saves finish and writes the run's log lines. The
// executable drives it from the command line; tests host it in-process to watch whole-game frames.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "game/master/GameMaster.h"

class AudioLog;
class BakedAnimLog;
class KeyedLog;
class StoryEventLog;
class UIScreenCheck;

class BrimorSession
{
public:
    struct Settings
    {
        GameMaster::eBuildTarget target = GameMaster::eBuildTarget::kStandaloneGame;
        // The run's log lines (catalogue, preferences, input, walks, sign-ins, tool edits).
        bool log = false;
        // Under the tool target, the tool's workspace camera takes the view once the first level has
        // switched the cameras to the scene's.
        bool workspaceCamera = false;
        // Each frame looked over by the screen check, its findings written to standard output.
        bool uiCheck = false;
        QuorvEngine::InputScript script;
    };

    // Builds the entry scene; the platform, the content paths and the output are set up before. When
    // the entry scene's UI templates cannot be read, nothing is built and startFailure says why.
    explicit BrimorSession(Settings settings);
    ~BrimorSession();
    BrimorSession(const BrimorSession&) = delete;
    BrimorSession& operator=(const BrimorSession&) = delete;

    // One frame of 1/30 s of simulated time.
    void Step();

    // The lines the tool viewer saw drawn in the last frame (tool target with the log on only).
    void LogToolLines() const;

    // The quit message to every component, then the preferences to disk.
    void Quit();

    QuorvEngine::Engine& engine() { return m_engine; }
    // Frames stepped so far.
    int64_t frames() const { return m_frames; }
    // Why the session could not be built (empty when it was): it is then not to be stepped.
    const std::string& startFailure() const { return m_startFailure; }

private:
    class WalkLog;
    class SignInLog;
    class ToolViewerHost;

    Settings m_settings;
    QuorvEngine::Engine m_engine;
    std::unique_ptr<ToolViewerHost> m_toolViewer;
    std::unique_ptr<WalkLog> m_walkLog;
    std::unique_ptr<SignInLog> m_signInLog;
    std::unique_ptr<AudioLog> m_audioLog;
    std::unique_ptr<KeyedLog> m_keyedLog;
    std::unique_ptr<StoryEventLog> m_storyEventLog;
    std::unique_ptr<BakedAnimLog> m_bakedAnimLog;
    std::unique_ptr<UIScreenCheck> m_screenCheck;
    int64_t m_frames = 0;
    std::string m_startFailure;
};
