#pragma once

#include <cstdio>
#include <mutex>
#include <string_view>

#include "foundation/output/DefaultOutput.h"

namespace CommonTools {

// Prints messages to the terminal, one line each: plain messages, warnings and errors each to a
// stream of their own, or nowhere for a null stream. The game installs it with --log (plain messages
// and warnings on standard output, errors on standard error); the content tool keeps standard output
// for what its commands print and shows warnings and errors on standard error.
class ConsoleOutput : public DefaultOutput
{
public:
    ConsoleOutput(std::FILE* plain, std::FILE* warnings, std::FILE* errors) : m_plain(plain), m_warnings(warnings), m_errors(errors) {}

    bool KeepsMessages() const override { return true; }

protected:
    void ConsoleLog(std::string_view line) override { Print(m_plain, line); }
    void ConsoleLogWarning(std::string_view line) override { Print(m_warnings, line); }
    void ConsoleLogError(std::string_view line) override { Print(m_errors, line); }

private:
    void Print(std::FILE* stream, std::string_view line)
    {
        if (stream == nullptr)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        std::fprintf(stream, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(stream);
    }

    std::FILE* m_plain;
    std::FILE* m_warnings;
    std::FILE* m_errors;
    std::mutex m_mutex;
};

}  // namespace CommonTools
