#pragma once

#include <string_view>

namespace CommonTools {

// Where the game's messages about itself end up. The front (Output) hands every message to one of
// these; a tool may install its own to show or store them. The declaration order is the slot order.
class IOutput {
public:
    virtual ~IOutput() = default;

    virtual void ErrorMsg(std::string_view msg, bool newLine) = 0;
    virtual void GreenMsg(std::string_view msg, bool newLine) = 0;
    virtual void WarningMsg(std::string_view msg, bool newLine) = 0;
    virtual void ErrorDialog(std::string_view title, std::string_view msg) = 0;
    virtual void Msg(std::string_view msg, bool newLine) = 0;
    virtual void FlushOutput() = 0;
    virtual void StatusMsg(std::string_view msg) = 0;
    virtual void InfoLabel(std::string_view msg) = 0;
    virtual void ClearText() = 0;
    // False when the sink throws every message away, so that a caller may leave unmade a text that
    // would only ever be logged (a trace written each time a behaviour starts).
    virtual bool KeepsMessages() const { return true; }
};

} // namespace CommonTools
