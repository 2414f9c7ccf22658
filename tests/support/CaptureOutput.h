#pragma once

#include "foundation/output/IOutput.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace BrimorTest {

// One call that reached the sink, in the sink's own terms.
struct CapturedMessage {
    enum class Kind { ErrorMsg, GreenMsg, WarningMsg, ErrorDialog, Msg, FlushOutput, StatusMsg, InfoLabel, ClearText };

    Kind kind;
    std::string text;   // msg (empty for FlushOutput and ClearText)
    std::string title;  // ErrorDialog only
    bool newLine;       // as passed; false for the slots that take no flag
};

// Installs a recording sink behind CommonTools::Output for as long as it lives and puts the previous
// sink back afterwards. Create one at the top of a test (or in a fixture) and assert on what came out:
//
//     BrimorTest::CaptureOutput output;
//     DoSomething();
//     EXPECT_TRUE(output.HasError("Loader.Load: missing file"));
//
// The record lives in this object, not in the sink, so it stays valid even if the code under test
// replaces the sink. Recording takes a lock, so a stray message from another thread is still safe.
class CaptureOutput {
public:
    using Kind = CapturedMessage::Kind;

    CaptureOutput();
    ~CaptureOutput();
    CaptureOutput(const CaptureOutput&) = delete;
    CaptureOutput& operator=(const CaptureOutput&) = delete;

    // Every call so far, in order.
    std::vector<CapturedMessage> Messages() const;
    // The texts of one kind, in order (for ErrorDialog: the message, see Dialogs()).
    std::vector<std::string> Texts(Kind kind) const;
    std::vector<std::string> Errors() const { return Texts(Kind::ErrorMsg); }
    std::vector<std::string> Warnings() const { return Texts(Kind::WarningMsg); }
    std::vector<std::string> Infos() const { return Texts(Kind::Msg); }
    std::size_t Count(Kind kind) const;
    std::size_t Count() const;

    // True when a message of that kind contains the fragment.
    bool Has(Kind kind, std::string_view fragment) const;
    bool HasError(std::string_view fragment) const { return Has(Kind::ErrorMsg, fragment); }
    bool HasWarning(std::string_view fragment) const { return Has(Kind::WarningMsg, fragment); }
    bool HasMsg(std::string_view fragment) const { return Has(Kind::Msg, fragment); }

    // Everything captured, one "Kind: text" line each; handy in assertion failure output.
    std::string Dump() const;

    void Clear();

private:
    class Sink;
    friend class Sink;

    void Record(CapturedMessage message);

    mutable std::mutex m_mutex;
    std::vector<CapturedMessage> m_messages;
    std::unique_ptr<CommonTools::IOutput> m_previous;
};

const char* KindName(CapturedMessage::Kind kind);

} // namespace BrimorTest
