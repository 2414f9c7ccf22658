#include "foundation/output/Output.h"

#include "foundation/output/DefaultOutput.h"

namespace CommonTools {

std::unique_ptr<IOutput> Output::s_output;

IOutput& Output::Instance()
{
    if (!s_output) {
        s_output = std::make_unique<DefaultOutput>();
    }
    return *s_output;
}

std::unique_ptr<IOutput> Output::SetInstance(std::unique_ptr<IOutput> output)
{
    std::swap(s_output, output);
    return output;
}

// The front always asks for a line break.
void Output::ErrorMsg(std::string_view msg) { Instance().ErrorMsg(msg, true); }
void Output::WarningMsg(std::string_view msg) { Instance().WarningMsg(msg, true); }
void Output::Msg(std::string_view msg) { Instance().Msg(msg, true); }
void Output::GreenMsg(std::string_view msg) { Instance().GreenMsg(msg, true); }
void Output::StatusMsg(std::string_view msg) { Instance().StatusMsg(msg); }
void Output::InfoLabel(std::string_view msg) { Instance().InfoLabel(msg); }
void Output::ErrorDialog(std::string_view title, std::string_view msg) { Instance().ErrorDialog(title, msg); }
void Output::FlushOutput() { Instance().FlushOutput(); }
void Output::ClearText() { Instance().ClearText(); }

void Output::BailMsg(std::string_view msg)
{
    ErrorMsg(msg);
    throw BailException(std::string(msg));
}

} // namespace CommonTools
