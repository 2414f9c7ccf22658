#pragma once

#include "foundation/output/IOutput.h"

#include <string_view>

namespace CommonTools {

// The player build's sink: it formats each message into one console line and hands it to the
// in-game debug console, whose entry points do nothing in the player build. Holds no state.
class DefaultOutput : public IOutput {
public:
    void ErrorMsg(std::string_view msg, bool newLine) override;
    void GreenMsg(std::string_view msg, bool newLine) override;
    void WarningMsg(std::string_view msg, bool newLine) override;
    void ErrorDialog(std::string_view title, std::string_view msg) override;
    void Msg(std::string_view msg, bool newLine) override;
    void FlushOutput() override;
    void StatusMsg(std::string_view msg) override;
    void InfoLabel(std::string_view msg) override;
    void ClearText() override;
    // The player build's console keeps nothing; a sink built on this one that shows or stores the
    // lines says so.
    bool KeepsMessages() const override { return false; }

protected:
    // The debug console's plain, warning and error log entry points. They discard the line in the
    // player build; a tool (or a test) that wants the formatted lines overrides them.
    virtual void ConsoleLog(std::string_view line);
    virtual void ConsoleLogWarning(std::string_view line);
    virtual void ConsoleLogError(std::string_view line);
};

} // namespace CommonTools
