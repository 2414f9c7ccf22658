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
    static void ApplyCommandLine(int argc, const char* const* argv);
    static void ApplyCommandLine(const std::vector<std::string>& args);

    // Puts every static service back to its start state; tests run in one process.
    static void ResetForTests();
};

}  // namespace QuorvEngine
