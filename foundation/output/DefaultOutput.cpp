#include "foundation/output/DefaultOutput.h"

#include <string>

namespace CommonTools {

// newLine is ignored: the console takes whole lines.

void DefaultOutput::ErrorMsg(std::string_view msg, bool /*newLine*/) { ConsoleLogError(msg); }

void DefaultOutput::GreenMsg(std::string_view msg, bool /*newLine*/)
{
    std::string line;
    line.reserve(msg.size() + 25);
    line.append("<color=#0000f000>").append(msg).append("</color>");
    ConsoleLog(line);
}

void DefaultOutput::WarningMsg(std::string_view msg, bool /*newLine*/) { ConsoleLogWarning(msg); }

// No dialog in the player build: both parts go to the error log.
void DefaultOutput::ErrorDialog(std::string_view title, std::string_view msg)
{
    ConsoleLogError(std::string("Dialog: ").append(title));
    ConsoleLogError(std::string("Dialog: ").append(msg));
}

void DefaultOutput::Msg(std::string_view msg, bool /*newLine*/) { ConsoleLog(msg); }

void DefaultOutput::FlushOutput() {}

void DefaultOutput::StatusMsg(std::string_view msg) { ConsoleLog(std::string("Status: ").append(msg)); }

void DefaultOutput::InfoLabel(std::string_view msg) { ConsoleLog(std::string("Info: ").append(msg)); }

void DefaultOutput::ClearText() {}

void DefaultOutput::ConsoleLog(std::string_view /*line*/) {}

void DefaultOutput::ConsoleLogWarning(std::string_view /*line*/) {}

void DefaultOutput::ConsoleLogError(std::string_view /*line*/) {}

} // namespace CommonTools
