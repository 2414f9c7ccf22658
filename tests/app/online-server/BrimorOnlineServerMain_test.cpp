// The stand-in's executable as its users meet it: what it cannot take is refused with the reason, and
// it stops when told, or when its lifetime is over, whatever a client is doing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/BuildPaths.h"
#include "support/PlatformTestFolder.h"
#include "tests/app/online-server/RawClient.h"
#include "tests/support/BrimorRun.h"

extern char** environ;

namespace {

std::string StandInExecutable() { return std::string(BRIMOR_BINARY_DIR) + "/brimor-online-server"; }

// The stand-in run as a child whose standard output and errors come through a pipe: the pipe closing
// is how the test learns that it has ended, with no sleep.
class StandInProcess
{
public:
    bool Start(const std::vector<std::string>& arguments)
    {
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
            return false;
        m_output = pipeEnds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
        // Whatever the test runner ignores, the stand-in gets the stop signals as a user's shell sends them.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGTERM);
        sigaddset(&defaults, SIGINT);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        std::vector<std::string> line{StandInExecutable()};
        line.insert(line.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : line)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&m_pid, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(pipeEnds[1]);
        if (spawned != 0)
            m_pid = -1;
        return spawned == 0;
    }

    ~StandInProcess()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            ::close(m_output);
    }

    // Reads what it prints for at most the wait; false once it has ended (its output closed).
    bool ReadFor(int milliseconds)
    {
        pollfd ready{m_output, POLLIN, 0};
        if (::poll(&ready, 1, milliseconds) <= 0)
            return true;
        char buffer[4096];
        const ssize_t got = ::read(m_output, buffer, sizeof(buffer));
        if (got <= 0)
            return false;
        m_printed.append(buffer, static_cast<size_t>(got));
        return true;
    }

    // Its exit code once it has ended; -1 for an end by a signal.
    int Reap()
    {
        int status = 0;
        const pid_t ended = ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid() const { return m_pid; }
    const std::string& printed() const { return m_printed; }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_printed;
};

class BrimorOnlineServerMainTest : public PlatformTestFolder
{
};

// A stop signal, or the end of the lifetime, ends the stand-in at once while a client sends its request
// head a byte at a time (and so never finishes it).
TEST_F(BrimorOnlineServerMainTest, ItStopsOnASignalOrItsLifetimeWhileAClientStalls)
{
    const struct
    {
        const char* name;
        int signal;  // 0: none, the lifetime of one second ends it
    } cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"the lifetime", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string portFile = m_folder + "/port-" + c.name;
        StandInProcess standIn;
        ASSERT_TRUE(standIn.Start({"--fixtures", std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online", "--port-file", portFile,
                                   "--lifetime", c.signal == 0 ? "1" : "600"}));
        for (int round = 0; round < 100 && standIn.printed().find("listening on") == std::string::npos; ++round)
            ASSERT_TRUE(standIn.ReadFor(100)) << standIn.printed();
        ASSERT_NE(standIn.printed().find("listening on"), std::string::npos) << standIn.printed();
        int port = 0;
        std::ifstream(portFile) >> port;
        RawClient stalling(static_cast<uint16_t>(port));
        ASSERT_TRUE(stalling.connected());
        stalling.Send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
        // A few bytes first, so that the stand-in is well into the stalled request when it is told to stop.
        for (int round = 0; round < 5; ++round)
        {
            ASSERT_TRUE(standIn.ReadFor(100)) << standIn.printed();
            stalling.Send("a");
        }
        if (c.signal != 0)
        {
            ASSERT_EQ(::kill(standIn.pid(), c.signal), 0);
        }
        // A byte every 100 ms while it runs; five seconds (past a lifetime of one) is the generous bound.
        bool running = true;
        for (int round = 0; round < 60 && running; ++round)
        {
            running = standIn.ReadFor(100);
            stalling.Send("a");
        }
        EXPECT_FALSE(running) << "still running after the bound\n" << standIn.printed();
        if (!running)
        {
            EXPECT_EQ(standIn.Reap(), 0) << standIn.printed();
        }
    }
}

// Values of no use and options it does not know are refused with the reason and the usage (exit 2),
// before it listens.
TEST_F(BrimorOnlineServerMainTest, WhatItCannotTakeIsRefusedWithTheReason)
{
    const std::string start = StandInExecutable() + " --fixtures " + BRIMOR_SOURCE_DIR + "/tests/fixtures/online --port-file " + m_folder + "/port";
    const std::string usage = "usage: brimor-online-server --fixtures DIR";
    const struct
    {
        std::string arguments;
        std::string reason;
    } cases[] = {
        {" --lifetime abc", "brimor-online-server: --lifetime needs S, not abc (a whole number of seconds from 1 to 86400)"},
        {" --lifetime 0", "brimor-online-server: --lifetime needs S, not 0 ("},
        {" --lifetime -1", "brimor-online-server: --lifetime needs S, not -1 ("},
        {" --lifetime 99999999999999999999", "brimor-online-server: --lifetime needs S, not 99999999999999999999 ("},
        {" --port 99999", "brimor-online-server: --port needs N, not 99999 (a whole number from 0, any free port, to 65535)"},
        {" --port abc", "brimor-online-server: --port needs N, not abc ("},
        {" --port", "brimor-online-server: --port needs N\n"},
        {" --log", "brimor-online-server: --log needs FILE\n"},
        {" --lifetim 5", "brimor-online-server: unknown option --lifetim\n"},
        {" extra", "brimor-online-server: unknown option extra\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const BrimorTest::RunResult run = BrimorTest::RunCommand(start + c.arguments + " 2>&1");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(usage), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("listening"), std::string::npos) << run.output;
    }
    for (const auto& [arguments, reason] : {std::pair<std::string, std::string>{" --port-file " + m_folder + "/port", "no fixtures folder given"},
                                           {" --fixtures " + m_folder, "no port file given"}})
    {
        const BrimorTest::RunResult run = BrimorTest::RunCommand(StandInExecutable() + arguments + " 2>&1");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("brimor-online-server: " + reason), std::string::npos) << run.output;
    }
}

}  // namespace
