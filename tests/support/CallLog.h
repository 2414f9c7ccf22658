#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace BrimorTest {

// Records, for as long as it lives, the calls that the game master makes into the managers it drives
// (see CallRecorder), so that a test can compare the order:
//
//     BrimorTest::CallLog calls;
//     engine.Step(dt);
//     EXPECT_LT(calls.IndexOf("TimelineManager.UpdateCurrentTimelinesForFrame"), calls.IndexOf("GraphManager.Update"));
class CallLog {
public:
    CallLog();
    ~CallLog();
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;

    const std::vector<std::string>& Calls() const { return m_calls; }
    // Position of the first record equal to call, or npos.
    size_t IndexOf(std::string_view call) const;
    size_t Count(std::string_view call) const;
    bool Has(std::string_view call) const { return IndexOf(call) != npos; }
    // The records in order of those listed in wanted, with every other record left out.
    std::vector<std::string> Only(const std::vector<std::string>& wanted) const;
    void Clear() { m_calls.clear(); }
    std::string Dump() const;

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    std::vector<std::string> m_calls;
};

}  // namespace BrimorTest
