#pragma once

#include <string>
#include <string_view>
#include <vector>

// A switchable record of the calls that the game master makes into the managers it drives. The order
// of start-up, of the frame step and of the per-level reset matters, so the managers note each call
// here and a check can compare the sequence. Nothing is recorded unless a log is installed; in a
// normal run a call costs one test of a pointer.
class CallRecorder
{
public:
    // The log to append to, or null to stop recording. The caller keeps the log alive while installed.
    static void Install(std::vector<std::string>* log) { s_log = log; }
    static bool IsRecording() { return s_log != nullptr; }

    static void Record(std::string_view call)
    {
        if (s_log != nullptr) [[unlikely]]
            s_log->emplace_back(call);
    }

private:
    static inline std::vector<std::string>* s_log = nullptr;
};
