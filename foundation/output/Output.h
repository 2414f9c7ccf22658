#pragma once

#include "foundation/output/IOutput.h"

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace CommonTools {

// The one front every message of the game goes through. Callers write the whole text (class and
// method first); the sink decides where it ends up. The formatting overloads take "{0}"-style
// patterns; a plain text is never treated as a pattern, so braces in it are safe.
//
// Main thread only, like its callers: reading and replacing the sink take no lock.
class Output {
public:
    // Raised by BailMsg after the message has been reported. Nothing in the front catches it.
    class BailException : public std::exception {
    public:
        BailException() = default;
        explicit BailException(std::string message) : m_message(std::move(message)) {}

        const std::string& Message() const { return m_message; }
        const char* what() const noexcept override
        {
            return m_message.empty() ? "CommonTools::Output::BailException" : m_message.c_str();
        }

    private:
        std::string m_message;
    };

    Output() = delete;

    // The current sink; a DefaultOutput is made the first time one is needed.
    static IOutput& Instance();
    // Replaces the sink and gives back the one it replaced (null when none was made yet), so that a
    // tool or a test can put it back later. Setting null makes the next use create a fresh default.
    static std::unique_ptr<IOutput> SetInstance(std::unique_ptr<IOutput> output);

    static void ErrorMsg(std::string_view msg);
    static void WarningMsg(std::string_view msg);
    static void Msg(std::string_view msg);
    static void GreenMsg(std::string_view msg);
    static void StatusMsg(std::string_view msg);
    static void InfoLabel(std::string_view msg);
    static void ErrorDialog(std::string_view title, std::string_view msg);
    static void FlushOutput();
    static void ClearText();
    // Whether the sink keeps messages at all: text made only to be logged need not be made otherwise.
    static bool KeepsMessages();
    // Reports msg as an error, then raises BailException carrying msg.
    [[noreturn]] static void BailMsg(std::string_view msg);

    // The pattern forms make their text only for a sink that keeps it: with the log off a message costs
    // no formatting and takes nothing from the heap.
    template <typename T, typename... Rest>
    static void ErrorMsg(fmt::format_string<T, Rest...> pattern, T&& arg, Rest&&... rest)
    {
        if (!KeepsMessages())
            return;
        ErrorMsg(std::string_view(fmt::format(pattern, std::forward<T>(arg), std::forward<Rest>(rest)...)));
    }
    template <typename T, typename... Rest>
    static void WarningMsg(fmt::format_string<T, Rest...> pattern, T&& arg, Rest&&... rest)
    {
        if (!KeepsMessages())
            return;
        WarningMsg(std::string_view(fmt::format(pattern, std::forward<T>(arg), std::forward<Rest>(rest)...)));
    }
    template <typename T, typename... Rest>
    static void Msg(fmt::format_string<T, Rest...> pattern, T&& arg, Rest&&... rest)
    {
        if (!KeepsMessages())
            return;
        Msg(std::string_view(fmt::format(pattern, std::forward<T>(arg), std::forward<Rest>(rest)...)));
    }
    template <typename T, typename... Rest>
    static void GreenMsg(fmt::format_string<T, Rest...> pattern, T&& arg, Rest&&... rest)
    {
        if (!KeepsMessages())
            return;
        GreenMsg(std::string_view(fmt::format(pattern, std::forward<T>(arg), std::forward<Rest>(rest)...)));
    }
    template <typename T, typename... Rest>
    [[noreturn]] static void BailMsg(fmt::format_string<T, Rest...> pattern, T&& arg, Rest&&... rest)
    {
        BailMsg(std::string_view(fmt::format(pattern, std::forward<T>(arg), std::forward<Rest>(rest)...)));
    }

private:
    static std::unique_ptr<IOutput> s_output;
};

} // namespace CommonTools
