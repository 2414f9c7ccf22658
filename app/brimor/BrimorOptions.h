#pragma once

// The headless game's command line: every option it takes, the values each may have, and the usage
// made from that list. A value outside an option's list or form is refused before the first frame,
// with the reason, rather than logged and passed over while the run goes on as if all were well.

#include <cstdint>
#include <string>
#include <vector>

#include "game/master/GameMaster.h"

struct BrimorOptions
{
    int64_t frames = 150;
    bool log = false;
    GameMaster::eBuildTarget target = GameMaster::eBuildTarget::kStandaloneGame;
    std::string inputFile;
    std::string uiPictureFile;
    // --tool-picture: the UI picture with the gizmo lines the main camera drew last over it.
    bool pictureLines = false;
    // --tool-camera workspace: under the tool target, the tool's workspace camera takes the view once
    // the first level has switched the cameras to the scene's.
    bool workspaceCamera = false;
    // --ui-check: every frame is looked over for screens a player cannot use or read (UIScreenCheck),
    // each finding written once as a line of its own.
    bool uiCheck = false;

    enum class Parsed
    {
        kRun,
        kHelp,
        kRefused,
    };

    // Reads the arguments after the program's name. kRefused leaves why in refused (one line, without
    // the program's name, what the user typed shown with its control characters escaped); the caller
    // adds the usage. An option with a value given twice, or two that set the same thing (--frames and
    // --seconds, --ui-picture and --tool-picture), is refused: one would be passed over without a word. Options the game's parts read where they act
    // (the platform, the content manager, the online configuration, the command-line play) are checked
    // here and left in the arguments for them.
    static Parsed Parse(const std::vector<std::string>& args, BrimorOptions& options, std::string& refused);

    // "usage: brimor [--frames N] ...": every option the parser knows.
    static std::string Usage();
};
