// brimor-pblgen: generates the PBL object reader from the table files.
//   brimor-pblgen TABLES SOURCE-ROOT OUT
// reads every TABLES/*.txt, checks the numbering and the property sections against each other and
// against the headers under SOURCE-ROOT, and writes OUT/PBLDeserializerTypes.h,
// OUT/PBLDeserializerMembers.inc and OUT/PBLDeserializerGenerated.cpp. A file whose text is unchanged is
// left alone, so that an unrelated table edit does not rebuild everything.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/pblgen/PblCodeWriter.h"
#include "app/pblgen/PblTables.h"
#include "app/StandardOutput.h"

namespace {

bool WriteIfChanged(const std::filesystem::path& path, const std::string& text)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream existing;
            existing << in.rdbuf();
            if (existing.str() == text)
                return true;
        }
    }
    // Written beside and renamed into place: a write cut short leaves the last whole file, never a
    // torn one that a later run might take as up to date.
    const std::filesystem::path partial = path.string() + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    std::error_code renamed;
    if (out)
        std::filesystem::rename(partial, path, renamed);
    if (!out || renamed) {
        std::filesystem::remove(partial, renamed);
        std::fprintf(stderr, "brimor-pblgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

static int Generate(int argc, char** argv)
{
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs("usage: brimor-pblgen TABLES SOURCE-ROOT OUT | --help\n", stdout);
        return 0;
    }
    if (argc != 4) {
        std::fputs("usage: brimor-pblgen TABLES SOURCE-ROOT OUT | --help\n", stderr);
        return 2;
    }
    const PblGen::Tables tables = PblGen::ReadTables(argv[1], argv[2]);
    if (!tables.errors.empty()) {
        for (const std::string& error : tables.errors)
            std::fprintf(stderr, "brimor-pblgen: %s\n", error.c_str());
        return 1;
    }
    const PblGen::GeneratedCode code = PblGen::WriteCode(tables);
    const std::filesystem::path out(argv[3]);
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "brimor-pblgen: cannot create %s: %s\n", out.string().c_str(), error.message().c_str());
        return 1;
    }
    const bool written = WriteIfChanged(out / "PBLDeserializerTypes.h", code.typesHeader) &&
                         WriteIfChanged(out / "PBLDeserializerMembers.inc", code.members) &&
                         WriteIfChanged(out / "PBLDeserializerGenerated.cpp", code.source);
    return written ? 0 : 1;
}

int main(int argc, char** argv)
{
    return BrimorApp::FinishStandardOutput("brimor-pblgen", Generate(argc, argv));
}
