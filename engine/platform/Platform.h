#pragma once

#include <string>
#include <vector>

namespace QuorvEngine {

// Start-up and test hooks for the platform services as a whole.
class Platform {
public:
    // Records the arguments and applies the ones the engine owns:
    //   --persistent DIR   the writable data folder
    //   --content DIR      the packaged read-only data folder
    //   --network-reachability lan|carrier|none   fixes the internet reachability (tests; hosts whose
    //                      only way out is loopback)
    //   --games-service-sign-in succeed|fail   what the games service answers to a sign-in
    //   --protected-key-file FILE   the key of the protected store (32 bytes, owner-only)
    // An option without its folder is logged and ignored. Other arguments are left to the game.
    // A key file that is refused (not there, not a regular file, open to others, not 32 bytes) is
    // given back, one line each ("--protected-key-file: the key file ... is refused: why"), for the
    // caller to refuse the run with; nothing when every value was taken.
    static std::string ApplyCommandLine(int argc, const char* const* argv);
    static std::string ApplyCommandLine(const std::vector<std::string>& args);

    // Puts every static service back to its start state; tests run in one process.
    static void ResetForTests();
};

}  // namespace QuorvEngine
