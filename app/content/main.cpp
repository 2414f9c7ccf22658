// brimor-content: builds the authored content/ folder into the packaged data folder, and inspects
// what it builds.
//   brimor-content build SOURCE OUT      the whole content build
//   brimor-content pack FOLDER FILE      one folder into one bundle
//   brimor-content dump FILE             the entries of a bundle
//   brimor-content scramble IN OUT       the ".et.bytes" form of a story script (and back: unscramble)
//   brimor-content sheet SOURCE OUT.lsb  one localisation sheet source into a sheet
//   brimor-content sheetdump FILE.lsb    a sheet back to its readable source, on standard output
//   brimor-content pbl dump FILE [SCHEMA] the object tree of a PBL file (without SCHEMA: a schema file)
//   brimor-content pbl2json FILE SCHEMA OUT  a PBL data file, read under its schema file, as the JSON form
//   brimor-content json2pbl FILE SCHEMA OUT  a JSON-form file as PBL, numbered by its schema file (read only)
//   brimor-content pbl2json FILE OUT         story data in the game's numbering (the generated reader's), as JSON
//   brimor-content json2pbl FILE OUT         a JSON-form file as story data in the game's numbering
//   brimor-content font FILE.ttf SIZE OUT    a bitmap font rasterised at SIZE pixels: OUT.font.json, OUTAtlas.png
//   brimor-content --help                    the usage
// A command that fails writes nothing: its files are made in a folder beside their place and put
// there only once the command has succeeded whole (StagedOutput.h), so what was there stays as it was.
// An error any reader or the file layer reports on the way fails the command as surely as one it
// returns (MessageTally.h). No command writes over what it reads, but scramble, which is its own
// inverse and may be done in place.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/content/BundleWriter.h"
#include "app/content/ContentBuilder.h"
#include "app/content/FontBuilder.h"
#include "app/content/JsonPblConverter.h"
#include "app/content/MessageTally.h"
#include "app/content/PblDump.h"
#include "app/content/SheetWriter.h"
#include "app/content/StagedOutput.h"
#include "app/StandardOutput.h"
#include "engine/platform/FileSystem.h"
#include "foundation/output/ConsoleOutput.h"
#include "foundation/output/Output.h"

namespace {

void Usage(std::FILE* stream)
{
    std::fputs("usage: brimor-content build SOURCE OUT | pack FOLDER FILE | dump FILE | scramble IN OUT | unscramble IN OUT"
               " | sheet SOURCE OUT.lsb | sheetdump FILE.lsb | pbl dump FILE [SCHEMA]"
               " | pbl2json FILE [SCHEMA] OUT | json2pbl FILE [SCHEMA] OUT | font FILE.ttf SIZE OUT | --help\n",
               stream);
}

int Fail(const std::string& error)
{
    std::fprintf(stderr, "brimor-content: %s\n", error.c_str());
    return 1;
}

// A command that writes files, run into a staging folder beside its output. The files take their
// places only when the command succeeded and no reader reported an error on the way; otherwise they
// go, and what was there before stays. An output that is one of the inputs (a schema, above all) is
// refused, checked against the output's own name before the staging folder stands in for it.
int WriteOutput(const std::string& output, std::initializer_list<const std::string*> inputs,
                const std::function<bool(const BrimorContent::StagedOutput& staged, std::string& error)>& command)
{
    std::string error;
    if (!BrimorContent::OutputIsNoInput(output, inputs, error))
        return Fail(error);
    BrimorContent::StagedOutput staged(output);
    if (!staged.Begin(error))
        return Fail(error);
    BrimorContent::MessageTally::Scope tally;
    if (!command(staged, error))
    {
        // The reason names the file as the user gave it, not its stand-in in the staging folder.
        for (size_t at = error.find(staged.path()); at != std::string::npos; at = error.find(staged.path(), at + output.size()))
            error.replace(at, staged.path().size(), output);
        return Fail(error);
    }
    if (tally.tally().errors() > 0)
        return Fail(std::to_string(tally.tally().errors()) + " error(s) reported above; the result is not whole, and nothing is written");
    return staged.Commit(error) ? 0 : Fail(error);
}

// Whether anything but folders and what is left out stands below the folder (a folder that cannot be
// read counts as holding something, for the pack to report).
bool HoldsAnythingBut(const std::string& folder, const std::vector<std::string>& leaveOut)
{
    std::error_code failed;
    for (std::filesystem::recursive_directory_iterator it(folder, failed), end; it != end; it.increment(failed))
    {
        if (failed)
            return true;
        if (!it->is_directory(failed) && std::none_of(leaveOut.begin(), leaveOut.end(), [&](const std::string& path) {
                return BrimorContent::PathHolds(path, it->path().string());
            }))
            return true;
    }
    return failed.value() != 0;
}

int Run(const std::vector<std::string>& args)
{
    std::string error;
    const std::string& command = args[0];
    if ((command == "--help" || command == "-h") && args.size() == 1)
    {
        Usage(stdout);
        return 0;
    }
    // The build stages its folder itself: the build system calls it as a library function too.
    if (command == "build" && args.size() == 3)
        return BrimorContent::BuildContent(args[1], args[2], error) ? 0 : Fail(error);
    if (command == "pack" && args.size() == 3)
    {
        // An output inside the folder is never packed into itself, nor is the folder it is staged in.
        return WriteOutput(args[2], {&args[1]}, [&](const BrimorContent::StagedOutput& out, std::string& e) {
            const std::vector<std::string> leaveOut = {args[2], out.stagingFolder()};
            // A bundle of nothing is a folder named wrong, not a bundle anyone wants; the output of an
            // earlier run inside the folder is not what it holds. Looked at once the staging has tidied
            // what a stopped run left, and quietly: what cannot be listed or packed is reported once, by
            // the pack.
            if (QuorvEngine::FileSystem::DirectoryExists(args[1]) && !HoldsAnythingBut(args[1], leaveOut))
            {
                e = args[1] + " holds no files; nothing is written";
                return false;
            }
            return BrimorContent::PackFolder(args[1], out.path(), e, leaveOut);
        });
    }
    if ((command == "scramble" || command == "unscramble") && args.size() == 3)
        return WriteOutput(args[2], {}, [&](const BrimorContent::StagedOutput& out, std::string& e) {
            return BrimorContent::ScrambleFile(args[1], out.path(), e);
        });
    if (command == "dump" && args.size() == 2)
    {
        std::vector<std::string> lines;
        if (!BrimorContent::DumpBundle(args[1], lines, error))
            return Fail(error);
        for (const std::string& line : lines)
            std::printf("%s\n", line.c_str());
        return 0;
    }
    if (command == "sheet" && args.size() == 3)
        return WriteOutput(args[2], {&args[1]},
                           [&](const BrimorContent::StagedOutput& out, std::string& e) {
                               return BrimorContent::CompileSheetFile(args[1], out.path(), e);
                           });
    if (command == "sheetdump" && args.size() == 2)
    {
        std::string source;
        if (!BrimorContent::DumpSheetFile(args[1], source, error))
            return Fail(error);
        std::fwrite(source.data(), 1, source.size(), stdout);
        return 0;
    }
    if (command == "pbl" && (args.size() == 3 || args.size() == 4) && args[1] == "dump")
    {
        std::vector<std::string> lines;
        const bool dumped = BrimorContent::DumpPblFile(args[2], args.size() == 4 ? args[3] : std::string(), lines, error);
        for (const std::string& line : lines)
            std::printf("%s\n", line.c_str());
        return dumped ? 0 : Fail(error);
    }
    if ((command == "pbl2json" || command == "json2pbl") && (args.size() == 3 || args.size() == 4))
    {
        const bool schema = args.size() == 4;
        const bool toJson = command == "pbl2json";
        return WriteOutput(args.back(), {&args[1], &args[args.size() - 2]}, [&](const BrimorContent::StagedOutput& staged, std::string& e) {
            const std::string& out = staged.path();
            if (schema)
                return toJson ? BrimorContent::PblToJson(args[1], args[2], out, e) : BrimorContent::JsonToPbl(args[1], args[2], out, e);
            return toJson ? BrimorContent::GamePblToJson(args[1], out, e) : BrimorContent::JsonToGamePbl(args[1], out, e);
        });
    }
    if (command == "font" && args.size() == 4)
    {
        char* end = nullptr;
        const long size = std::strtol(args[2].c_str(), &end, 10);
        if (end == args[2].c_str() || *end != '\0')
            return Fail("the size " + args[2] + " is not a whole number");
        for (const std::string& output : {args[3] + ".font.json", args[3] + "Atlas.png"})
            if (!BrimorContent::OutputIsNoInput(output, {&args[1]}, error))
                return Fail(error);
        // Both files, the manifest and its texture, are made beside each other and placed together.
        // A size beyond an int stays beyond the font's range rather than wrapping into it.
        return WriteOutput(args[3], {}, [&](const BrimorContent::StagedOutput& out, std::string& e) {
            return BrimorContent::BuildBitmapFont(args[1], static_cast<int>(std::clamp(size, 0L, 1L << 20)), out.path(), e);
        });
    }
    Usage(stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
    {
        Usage(stderr);
        return 2;
    }
    // The readers' and writers' own warnings and errors say why a command fails; they go to standard
    // error, one line each, before the command's own failure line. Standard output stays for what a
    // command prints.
    CommonTools::Output::SetInstance(std::make_unique<CommonTools::ConsoleOutput>(nullptr, stderr, stderr));
    // A reader that reports an error and carries on still leaves the result short of what was asked
    // for: the command fails with it.
    BrimorContent::MessageTally::Scope tally;
    int code = Run(args);
    if (code == 0 && tally.tally().errors() > 0)
        code = Fail(std::to_string(tally.tally().errors()) + " error(s) reported above; the result is not whole");
    return BrimorApp::FinishStandardOutput("brimor-content", code);
}
