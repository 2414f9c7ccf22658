/*
 * Messages and warnings go to standard output and errors to standard error, all through one locked
 * print that flushes after each line.
 */
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "foundation/output/DefaultOutput.h"

// Prints the game's messages to the terminal, one line each; installed by --log.
class ConsoleOutput : public CommonTools::DefaultOutput
{
protected:
    void ConsoleLog(std::string_view line) override { Print(stdout, "", line); }
    void ConsoleLogWarning(std::string_view line) override { Print(stdout, "", line); }
    void ConsoleLogError(std::string_view line) override { Print(stderr, "", line); }

private:
    void Print(FILE* stream, const char* prefix, std::string_view line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The view need not end in a null character, so its length is passed as the precision.
        std::fprintf(stream, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        std::fflush(stream);
    }
    std::mutex m_mutex;
};
