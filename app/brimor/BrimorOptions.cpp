#include "app/brimor/BrimorOptions.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/PrintableText.h"
#include "online/client/URIUtils.h"

namespace {

// What an option's value must be.
enum class ValueKind
{
    kNone,         // a switch
    kChoice,       // one of the names its value lists, "a|b|c"
    kFrames,       // a whole number of frames, at least 1
    kRunSeconds,   // seconds of simulated time, at least one frame's worth
    kPlaySeconds,  // seconds of play, 0 or more
    kText,         // a path or a key, not empty
    kWebAddress,   // an http or https address
    kServer,       // https, or http to a loopback host
};

// Every option the game takes, with the value it wants (empty for a switch). The usage is made from
// this list, so that it names every option the parser knows.
struct OptionSpec
{
    std::string_view name;
    std::string_view value;
    ValueKind kind;
};

constexpr OptionSpec c_options[] = {
    {"--frames", "N", ValueKind::kFrames},
    {"--seconds", "S", ValueKind::kRunSeconds},
    {"--target", "tool|game|prototype", ValueKind::kChoice},
    {"--tool-camera", "workspace", ValueKind::kChoice},
    {"--log", "", ValueKind::kNone},
    {"--ui-check", "", ValueKind::kNone},
    {"--content", "DIR", ValueKind::kText},
    {"--persistent", "DIR", ValueKind::kText},
    {"--content-server", "URL", ValueKind::kWebAddress},
    {"-playLevel", "KEY", ValueKind::kText},
    {"-playSeconds", "S", ValueKind::kPlaySeconds},
    {"--input", "FILE", ValueKind::kText},
    {"--ui-picture", "FILE", ValueKind::kText},
    {"--tool-picture", "FILE", ValueKind::kText},
    {"--network-reachability", "lan|carrier|none", ValueKind::kChoice},
    {"--games-service-sign-in", "succeed|fail", ValueKind::kChoice},
    {"--online-server", "URL", ValueKind::kServer},
    {"--online-auth-code-file", "FILE", ValueKind::kText},
    {"--online-client-id-file", "FILE", ValueKind::kText},
    {"--protected-key-file", "FILE", ValueKind::kText},
    {"--help", "", ValueKind::kNone},
};

// Options that set the same thing of the run: given together, one would be passed over without a word.
struct RivalOptions
{
    std::string_view first;
    std::string_view second;
    std::string_view sets;
};

constexpr RivalOptions c_rivals[] = {
    {"--frames", "--seconds", "the run's length"},
    {"--ui-picture", "--tool-picture", "the picture's file"},
};

constexpr double c_framesPerSecond = 30.0;

const OptionSpec* FindOption(std::string_view name)
{
    for (const OptionSpec& option : c_options)
        if (option.name == name)
            return &option;
    return nullptr;
}

bool IsChoice(std::string_view list, std::string_view text)
{
    while (!text.empty())
    {
        const size_t bar = list.find('|');
        if (list.substr(0, bar) == text)
            return true;
        if (bar == std::string_view::npos)
            return false;
        list.remove_prefix(bar + 1);
    }
    return false;
}

bool ParseSeconds(std::string_view text, double& seconds)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(seconds) && seconds >= 0;
}

// Why the value does not do for the option, or empty when it does; what it gives is set in options.
std::string CheckValue(const OptionSpec& option, std::string_view text, BrimorOptions& options)
{
    switch (option.kind)
    {
    case ValueKind::kNone:
        return {};
    case ValueKind::kChoice:
        return IsChoice(option.value, text) ? std::string() : std::string(option.value);
    case ValueKind::kFrames:
    {
        int64_t frames = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), frames);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || frames < 1)
            return "a whole number of frames, at least 1";
        options.frames = frames;
        return {};
    }
    case ValueKind::kRunSeconds:
    {
        // Rounded to the nearest frame; a run of no frame at all would show nothing and end as if
        // all were well. The bound keeps the count within the frame counter.
        double seconds = 0;
        if (!ParseSeconds(text, seconds) || seconds * c_framesPerSecond + 0.5 < 1.0 || seconds > 1e15)
            return "a number of seconds that makes at least one frame, 1/30 s";
        options.frames = static_cast<int64_t>(seconds * c_framesPerSecond + 0.5);
        return {};
    }
    case ValueKind::kPlaySeconds:
    {
        // The command-line play reads it as a float.
        double seconds = 0;
        return ParseSeconds(text, seconds) && seconds <= 3.4e38 ? std::string() : std::string("a number of seconds, 0 or more");
    }
    case ValueKind::kText:
        return text.empty() ? std::string("a value that is not empty") : std::string();
    case ValueKind::kWebAddress:
        return Kelvane::URIUtils::URIValidator::IsWebAddress(text) ? std::string() : std::string("an http or https address with a host");
    case ValueKind::kServer:
        return Kelvane::URIUtils::URIValidator::IsAllowedServerAddress(text) ? std::string()
                                                                             : std::string("an https address, or http to a loopback host");
    }
    return {};
}

// Why an option cannot be taken beside those given before it (the same one again, or one that sets the
// same thing), or empty when it can.
std::string CheckGivenTogether(const std::vector<std::pair<std::string_view, std::string_view>>& given, std::string_view name,
                               std::string_view text)
{
    for (const auto& [earlier, value] : given)
    {
        if (earlier == name)
            return fmt::format("{} is given twice ({}, then {}): give it once", name, QuorvEngine::PrintableText(value),
                               QuorvEngine::PrintableText(text));
        for (const RivalOptions& rivals : c_rivals)
            if ((rivals.first == earlier && rivals.second == name) || (rivals.first == name && rivals.second == earlier))
                return fmt::format("{} {} and {} {} both set {}: give one of them", earlier, QuorvEngine::PrintableText(value), name,
                                   QuorvEngine::PrintableText(text), rivals.sets);
    }
    return {};
}

}  // namespace

BrimorOptions::Parsed BrimorOptions::Parse(const std::vector<std::string>& args, BrimorOptions& options, std::string& refused)
{
    refused.clear();
    bool playLevel = false;
    bool playSeconds = false;
    // The options with a value taken so far, and their values, in the order given.
    std::vector<std::pair<std::string_view, std::string_view>> given;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        const OptionSpec* option = FindOption(arg == "-h" ? std::string_view("--help") : std::string_view(arg));
        if (option == nullptr)
        {
            refused = "unknown option " + QuorvEngine::PrintableText(arg);
            return Parsed::kRefused;
        }
        if (option->name == "--help")
            return Parsed::kHelp;
        if (option->kind == ValueKind::kNone)
        {
            if (arg == "--ui-check")
                options.uiCheck = true;
            else
                options.log = true;
            continue;
        }
        if (i + 1 >= args.size())
        {
            refused = fmt::format("{} needs {}", arg, option->value);
            return Parsed::kRefused;
        }
        const std::string& text = args[++i];
        if (std::string wanted = CheckValue(*option, text, options); !wanted.empty())
        {
            // A list of names, or a value that must only be there, says what it wants by itself.
            refused = fmt::format("{} needs {}, not {}", arg, option->value, text.empty() ? "an empty value" : QuorvEngine::PrintableText(text));
            if (option->kind != ValueKind::kChoice && option->kind != ValueKind::kText)
                refused += " (" + wanted + ")";
            return Parsed::kRefused;
        }
        refused = CheckGivenTogether(given, option->name, text);
        if (!refused.empty())
            return Parsed::kRefused;
        given.emplace_back(option->name, text);
        if (arg == "--target")
            options.target = text == "tool"   ? GameMaster::eBuildTarget::kToolViewer
                             : text == "game" ? GameMaster::eBuildTarget::kStandaloneGame
                                              : GameMaster::eBuildTarget::kPrototype;
        else if (arg == "--tool-camera")
            options.workspaceCamera = true;
        else if (arg == "--input")
            options.inputFile = text;
        else if (arg == "--ui-picture" || arg == "--tool-picture")
        {
            options.pictureLines = arg == "--tool-picture";
            options.uiPictureFile = text;
        }
        playLevel = playLevel || arg == "-playLevel";
        playSeconds = playSeconds || arg == "-playSeconds";
    }
    // Options that act only beside another would be passed over without a word.
    if (options.workspaceCamera && options.target != GameMaster::eBuildTarget::kToolViewer)
        refused = "--tool-camera workspace needs --target tool: only the tool viewer has a workspace camera";
    else if (playSeconds && !playLevel)
        refused = "-playSeconds needs -playLevel: it counts the seconds of play of the level named there";
    return refused.empty() ? Parsed::kRun : Parsed::kRefused;
}

std::string BrimorOptions::Usage()
{
    std::string line = "usage: brimor";
    for (const OptionSpec& option : c_options)
        line += option.value.empty() ? fmt::format(" [{}]", option.name) : fmt::format(" [{} {}]", option.name, option.value);
    return line;
}
