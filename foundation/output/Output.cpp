#include "foundation/output/Output.h"

#include <mutex>
#include <shared_mutex>

#include "foundation/output/DefaultOutput.h"

namespace CommonTools {

std::unique_ptr<IOutput> Output::s_output;

namespace {

// Messages may come from any thread while the main thread swaps the sink (a tool installing its
// queue, a test capturing): every message holds this shared while it is in the sink, a swap holds it
// alone, so a sink is never replaced or destroyed under a message on its way through it.
std::shared_mutex& SinkMutex()
{
    static std::shared_mutex mutex;
    return mutex;
}

IOutput& EnsureSink(std::unique_ptr<IOutput>& slot)
{
    {
        std::shared_lock<std::shared_mutex> lock(SinkMutex());
        if (slot)
            return *slot;
    }
    std::unique_lock<std::shared_mutex> lock(SinkMutex());
    if (!slot)
        slot = std::make_unique<DefaultOutput>();
    return *slot;
}

template <typename Call>
void Through(std::unique_ptr<IOutput>& slot, Call&& call)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            std::shared_lock<std::shared_mutex> lock(SinkMutex());
            if (slot) {
                call(*slot);
                return;
            }
        }
        EnsureSink(slot);
    }
}

}  // namespace

IOutput& Output::Instance() { return EnsureSink(s_output); }

bool Output::KeepsMessages()
{
    bool keeps = false;
    Through(s_output, [&keeps](IOutput& sink) { keeps = sink.KeepsMessages(); });
    return keeps;
}

std::unique_ptr<IOutput> Output::SetInstance(std::unique_ptr<IOutput> output)
{
    std::unique_lock<std::shared_mutex> lock(SinkMutex());
    std::swap(s_output, output);
    return output;
}

// The front always asks for a line break.
void Output::ErrorMsg(std::string_view msg) { Through(s_output, [&](IOutput& sink) { sink.ErrorMsg(msg, true); }); }
void Output::WarningMsg(std::string_view msg) { Through(s_output, [&](IOutput& sink) { sink.WarningMsg(msg, true); }); }
void Output::Msg(std::string_view msg) { Through(s_output, [&](IOutput& sink) { sink.Msg(msg, true); }); }
void Output::GreenMsg(std::string_view msg) { Through(s_output, [&](IOutput& sink) { sink.GreenMsg(msg, true); }); }
void Output::StatusMsg(std::string_view msg) { Through(s_output, [&](IOutput& sink) { sink.StatusMsg(msg); }); }
void Output::InfoLabel(std::string_view msg) { Through(s_output, [&](IOutput& sink) { sink.InfoLabel(msg); }); }
void Output::ErrorDialog(std::string_view title, std::string_view msg)
{
    Through(s_output, [&](IOutput& sink) { sink.ErrorDialog(title, msg); });
}
void Output::FlushOutput() { Through(s_output, [](IOutput& sink) { sink.FlushOutput(); }); }
void Output::ClearText() { Through(s_output, [](IOutput& sink) { sink.ClearText(); }); }

void Output::BailMsg(std::string_view msg)
{
    ErrorMsg(msg);
    throw BailException(std::string(msg));
}

} // namespace CommonTools
