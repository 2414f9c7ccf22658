// brimor-online-server: the local stand-in of the online services (and, with --static, of the content
// server), on 127.0.0.1 only. It writes its port to the port file and runs until SIGTERM, SIGINT or the
// end of its lifetime.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "app/online-server/BrimorOnlineServer.h"
#include "app/StandardOutput.h"

namespace {
int Usage(std::FILE* stream = stderr)
{
    std::fprintf(stream,
                 "usage: brimor-online-server --fixtures DIR --port-file FILE [--port N] [--lifetime S] [--log FILE] "
                 "[--static DIR] [--state FILE] | --help\n");
    return stream == stderr ? 2 : 0;
}

// The log and the state are appended to as requests come: a file that cannot be would lose them
// without a word while the stand-in answers as if all were well.
bool CanAppendTo(const std::string& file)
{
    return file.empty() || static_cast<bool>(std::ofstream(file, std::ios::app));
}

bool Number(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && out >= low && out <= high;
}

// A refusal says what is wrong before the usage, as the game's does.
int Refuse(const std::string& reason)
{
    std::fprintf(stderr, "brimor-online-server: %s\n", reason.c_str());
    return Usage();
}
}  // namespace

static int Serve(int argc, char** argv)
{
    BrimorOnlineServer::Options options;
    options.lifetime = std::chrono::seconds(600);
    std::string portFile;
    for (int i = 1; i < argc; ++i)
    {
        std::string option = argv[i];
        if (option == "--help" || option == "-h")
            return Usage(stdout);
        // Every other option takes a value, named as the usage names it.
        static const std::pair<std::string_view, const char*> c_valued[] = {
            {"--fixtures", "DIR"}, {"--port-file", "FILE"}, {"--port", "N"}, {"--lifetime", "S"},
            {"--log", "FILE"},     {"--static", "DIR"},     {"--state", "FILE"}};
        const auto known = std::find_if(std::begin(c_valued), std::end(c_valued), [&](const auto& entry) { return entry.first == option; });
        if (known == std::end(c_valued))
            return Refuse("unknown option " + option);
        if (i + 1 >= argc)
            return Refuse(option + " needs " + known->second);
        const char* value = argv[++i];
        long number = 0;
        if (option == "--port" && !Number(value, 0, 65535, number))
            return Refuse("--port needs N, not " + std::string(value) + " (a whole number from 0, any free port, to 65535)");
        if (option == "--lifetime" && !Number(value, 1, 86400, number))
            return Refuse("--lifetime needs S, not " + std::string(value) + " (a whole number of seconds from 1 to 86400)");
        if (option == "--fixtures")
            options.fixtures = value;
        else if (option == "--port-file")
            portFile = value;
        else if (option == "--log")
            options.logFile = value;
        else if (option == "--static")
            options.staticFolder = value;
        else if (option == "--state")
            options.stateFile = value;
        else if (option == "--port")
            options.port = static_cast<uint16_t>(number);
        else
            options.lifetime = std::chrono::seconds(number);
    }
    if (options.fixtures.empty() || portFile.empty())
        return Refuse(options.fixtures.empty() ? "no fixtures folder given (--fixtures DIR)" : "no port file given (--port-file FILE)");
    // Every answer comes from the fixtures: without them the stand-in would answer each request with
    // an error and look, to whoever started it, like a running service.
    // The static folder alike: without it every download would be a 404 from a server that runs.
    for (const auto& [what, folder] : {std::pair{"fixtures", &options.fixtures}, std::pair{"static", &options.staticFolder}})
        if (std::error_code failed; !folder->empty() && !std::filesystem::is_directory(*folder, failed))
        {
            std::fprintf(stderr, "brimor-online-server: the %s folder %s does not exist\n", what, folder->c_str());
            return 2;
        }
    for (const std::string* file : {&options.logFile, &options.stateFile})
        if (!CanAppendTo(*file))
        {
            std::fprintf(stderr, "brimor-online-server: cannot write %s\n", file->c_str());
            return 2;
        }

    // The signals are taken by the wait below instead of ending the process halfway.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    BrimorOnlineServer server(options);
    if (!server.Start())
    {
        std::fprintf(stderr, "brimor-online-server: cannot listen on 127.0.0.1:%u\n", static_cast<unsigned>(options.port));
        return 1;
    }
    {
        // Whoever waits for the file reads it as soon as it is there: it arrives whole or not at all.
        const std::string partial = portFile + ".part";
        std::ofstream out(partial);
        out << server.Port() << "\n";
        out.close();
        if (!out || std::rename(partial.c_str(), portFile.c_str()) != 0)
        {
            std::remove(partial.c_str());
            std::fprintf(stderr, "brimor-online-server: cannot write %s\n", portFile.c_str());
            return 1;
        }
    }
    std::printf("brimor-online-server: listening on %s\n", server.Url().c_str());
    std::fflush(stdout);

    timespec wait{static_cast<time_t>(options.lifetime.count()), 0};
    sigtimedwait(&stopSignals, nullptr, &wait);
    return 0;
}

int main(int argc, char** argv)
{
    return BrimorApp::FinishStandardOutput("brimor-online-server", Serve(argc, argv));
}
