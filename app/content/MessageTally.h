#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/output/IOutput.h"

namespace BrimorContent {

// Passes every message on to the sink it wraps and keeps count of the errors, and the warnings' texts,
// so that a command can tell that a reader it called reported a fault it did not return. The errors
// the engine layer logs (a folder that is not there, a file that cannot be read) count too: they
// reach the engine's log, not this sink.
class MessageTally : public CommonTools::IOutput
{
public:
    explicit MessageTally(std::unique_ptr<CommonTools::IOutput> inner);
    ~MessageTally() override;
    MessageTally(const MessageTally&) = delete;
    MessageTally& operator=(const MessageTally&) = delete;

    int32_t errors() const { return m_errors.load(std::memory_order_relaxed); }
    // The text of the first error counted, for a finding that names one reason.
    std::string firstError() const;
    const std::vector<std::string>& warnings() const { return m_warnings; }
    std::unique_ptr<CommonTools::IOutput> TakeInner() { return std::move(m_inner); }

    void ErrorMsg(std::string_view msg, bool newLine) override;
    void GreenMsg(std::string_view msg, bool newLine) override { m_inner->GreenMsg(msg, newLine); }
    void WarningMsg(std::string_view msg, bool newLine) override;
    void ErrorDialog(std::string_view title, std::string_view msg) override;
    void Msg(std::string_view msg, bool newLine) override { m_inner->Msg(msg, newLine); }
    void FlushOutput() override { m_inner->FlushOutput(); }
    void StatusMsg(std::string_view msg) override { m_inner->StatusMsg(msg); }
    void InfoLabel(std::string_view msg) override { m_inner->InfoLabel(msg); }
    void ClearText() override { m_inner->ClearText(); }

    // Puts a tally in front of the current sink for its lifetime, and the sink back afterwards.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        const MessageTally& tally() const { return *m_tally; }

    private:
        MessageTally* m_tally = nullptr;
    };

private:
    std::unique_ptr<CommonTools::IOutput> m_inner;
    void CountError(std::string_view msg);

    // The engine's file-stream thread may log too.
    std::atomic<int32_t> m_errors{0};
    mutable std::mutex m_firstErrorMutex;
    std::string m_firstError;
    std::vector<std::string> m_warnings;
};

}  // namespace BrimorContent
