// brimor-unitycheck: finds the file-local functions of one name in two files of a unity batch.
//   brimor-unitycheck STAMP SOURCE-ROOT BATCH-LIST
// reads each batch file that BATCH-LIST names, one a line (cmake/BrimorUnity.cmake writes them: one
// #include "path.cpp" a source, the paths from SOURCE-ROOT), and the sources it includes. Two files of a batch that define same-named
// helpers of the same signature, or a type or variable of one name, fail to compile; of different
// signatures they overload each other without a word, and a call may reach the other file's helper.
// Those are reported, one line each, and the program fails; otherwise it writes STAMP.

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/StandardOutput.h"
#include "app/unitycheck/FileLocalNames.h"

namespace {

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

// The sources a batch includes, in its order.
std::vector<std::string> BatchSources(const std::string& batch)
{
    std::vector<std::string> sources;
    std::istringstream lines(batch);
    const std::string prefix = "#include \"";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size() + 1 && line.back() == '"')
            sources.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
    return sources;
}

struct Definition {
    std::string file;
    int line = 0;
};

// Reports every name defined file-locally by more than one source of the batch; false when there is one
// (or a file cannot be read).
bool CheckBatch(const std::string& batchPath, const std::string& sourceRoot)
{
    std::string batch;
    if (!ReadFile(batchPath, batch)) {
        std::fprintf(stderr, "brimor-unitycheck: cannot read %s\n", batchPath.c_str());
        return false;
    }
    // "scope::name" -> its first definition in each file, in batch order.
    std::map<std::string, std::vector<Definition>> definitions;
    bool ok = true;
    for (const std::string& source : BatchSources(batch)) {
        std::string text;
        if (!ReadFile(sourceRoot + "/" + source, text)) {
            std::fprintf(stderr, "brimor-unitycheck: cannot read %s/%s, which %s includes\n", sourceRoot.c_str(), source.c_str(),
                         batchPath.c_str());
            ok = false;
            continue;
        }
        std::set<std::string> seen;
        for (const UnityCheck::FileLocalFunction& function : UnityCheck::FindFileLocalFunctions(text)) {
            const std::string key = function.scope.empty() ? function.name : function.scope + "::" + function.name;
            if (seen.insert(key).second)
                definitions[key].push_back({source, function.line});
        }
    }
    for (const auto& [name, where] : definitions) {
        for (std::size_t i = 1; i < where.size(); ++i) {
            std::fprintf(stderr,
                         "%s/%s:%d: error: the file-local function %s is also defined in %s:%d, and the unity batch %s "
                         "compiles the two files together, where they overload each other: rename one (or list a "
                         "file in BRIMOR_UNITY_SKIP, cmake/BrimorUnity.cmake)\n",
                         sourceRoot.c_str(), where[i].file.c_str(), where[i].line, name.c_str(), where[0].file.c_str(),
                         where[0].line, batchPath.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

static int Check(int argc, char** argv)
{
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs("usage: brimor-unitycheck STAMP SOURCE-ROOT BATCH-LIST | --help\n", stdout);
        return 0;
    }
    if (argc != 4) {
        std::fputs("usage: brimor-unitycheck STAMP SOURCE-ROOT BATCH-LIST | --help\n", stderr);
        return 2;
    }
    const std::string stamp = argv[1];
    const std::string sourceRoot = argv[2];
    std::string list;
    if (!ReadFile(argv[3], list)) {
        std::fprintf(stderr, "brimor-unitycheck: cannot read %s\n", argv[3]);
        return 1;
    }
    bool ok = true;
    std::istringstream batches(list);
    for (std::string batch; std::getline(batches, batch);)
        if (!batch.empty())
            ok = CheckBatch(batch, sourceRoot) && ok;
    if (!ok)
        return 1;
    std::ofstream out(stamp, std::ios::binary | std::ios::trunc);
    out << "no file-local function is defined twice in one batch\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "brimor-unitycheck: cannot write %s\n", stamp.c_str());
        return 1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    return BrimorApp::FinishStandardOutput("brimor-unitycheck", Check(argc, argv));
}
