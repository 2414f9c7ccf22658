// The unity batches' check as the build runs it: two sources of one batch, and what it reports.

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "foundation/pbl/PBLTestSupport.h"
#include "support/BuildPaths.h"

namespace {

// Runs the brimor-unitycheck program as a separate process over a small source tree built for each
// row of a table. Each row's two texts become files under a temporary folder's src, a batch file
// includes both, and a list file names the batch. The test then judges the run by its exit status,
// its standard error and whether the "checked" file was written. A row with no clash must succeed
// silently; a row with one must fail and name the function, both sources and the batch.
struct BatchCase {
    const char* name;
    const char* first;
    const char* second;
    const char* clash;  // the function reported, or nullptr for none
};

// What the sources of one batch define, each pair once with and once without the clash it is about.
const BatchCase c_cases[] = {
    {"two helpers of one name in unnamed namespaces",
     "namespace {\nvoid Show(int value) {}\n}\n",
     "namespace {\n\nvoid Show(const char* text)\n{\n}\n}  // namespace\n",
     "Show"},
    {"a static function and a helper in an unnamed namespace",
     "static int Count(const std::vector<int>& values) { return 0; }\n",
     "namespace {\ntemplate <class T>\nauto Count(T value) noexcept -> int\n{\n    return 1;\n}\n}\n",
     "Count"},
    {"helpers in the unnamed namespace of one named namespace",
     "namespace Game {\nnamespace {\nbool Done(int) { return true; }\n}\n}\n",
     "namespace Game::Detail {}\nnamespace Game {\nnamespace {\nconst bool kDone = true;\nbool Done(float)\n{\n    return kDone;\n}\n}\n}\n",
     "Game::Done"},
    {"helpers of one name in unnamed namespaces of different named namespaces",
     "namespace Game {\nnamespace {\nvoid Show(int) {}\n}\n}\n",
     "namespace {\nvoid Show(float) {}\n}\n",
     nullptr},
    {"the helpers' names only in comments, texts, macros, members, lambdas and declarations",
     "namespace {\nvoid Show(int) {}\nQUORV_DECLARE(Panel)\nTEST(Panel, Shows) {}\n}\nstatic void Hide(int) {}\n",
     "// namespace {\n// void Show(int) {}\n/* static void Hide(int) {} */\n"
     "const char* c_text = R\"(\" namespace { void Show(float) {} } \")\";\n"
     "namespace {\n"
     "const char* c_other = \"namespace { void Hide() {} }\";\n"
     "#define MAKE_SHOW(T) \\\n    void Show(T) {}\n"
     "struct Panel {\n    void Show() {}\n    static void Hide() {}\n};\n"
     "void Panel::Show(int) {}\n"
     "const auto Hide = [](int) { return 0; };\n"
     "class Show;\n"
     "QUORV_DECLARE(Panel)\nTEST(Panel, Hides) {}\n"
     "}\n",
     nullptr},
    {"a default argument in braces and an attribute before the helper",
     "namespace {\n[[nodiscard]] int Pick(std::vector<int> values = {}) { return 0; }\n}\n",
     "#define PICK(x) \\\n    x\nnamespace {\nint Pick(int a, int b) { return a < b ? a : b; }\n}\n",
     "Pick"},
};

class UnityCheckTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(UnityCheckTest, ReportsTheFileLocalFunctionsOfOneNameInOneBatch)
{
    const BatchCase& c = GetParam();
    BrimorTest::TempFolder folder;
    // Makes src and src/panels in one call; it has to come before the writes into them.
    std::filesystem::create_directories(folder.Path("src/panels"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("src/panels/First.cpp"), c.first));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("src/panels/Second.cpp"), c.second));
    // The includes are relative to src, the folder passed to the program, and the report is
    // expected to name the files in the same form. First.cpp comes first, so the clash is expected
    // at Second.cpp, pointing back to First.cpp.
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("panels_0.cpp"),
                                                      "#include \"panels/First.cpp\"\n#include \"panels/Second.cpp\"\n"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("batches"), folder.Path("panels_0.cpp") + "\n"));

    // The single quotes keep a path with spaces as one argument in the shell. Only standard error
    // is redirected, so standard output still goes to the test's own.
    const std::string command = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-unitycheck' '" + folder.Path("checked") + "' '" +
                                folder.Path("src") + "' '" + folder.Path("batches") + "' 2>'" + folder.Path("stderr.txt") + "'";
    // On POSIX this is a wait status, not the plain exit code: an exit with 1 comes back as 256.
    // So it is compared only with zero.
    const int status = std::system(command.c_str());
    const std::string report = std::filesystem::exists(folder.Path("stderr.txt")) ? folder.ReadAll("stderr.txt") : std::string();
    // Even a warning on standard error fails a row without a clash.
    if (c.clash == nullptr) {
        EXPECT_EQ(status, 0) << report;
        EXPECT_EQ(report, "");
        EXPECT_TRUE(std::filesystem::exists(folder.Path("checked")));
        return;
    }
    EXPECT_NE(status, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("checked")));
    EXPECT_NE(report.find("panels/Second.cpp:"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("the file-local function ") + c.clash + " is also defined in panels/First.cpp:"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(folder.Path("panels_0.cpp")), std::string::npos) << report;
}

// GoogleTest requires parameter names to be unique, non-empty and free of spaces and punctuation,
// so two rows must differ in more than case at word starts or punctuation.
INSTANTIATE_TEST_SUITE_P(Batches, UnityCheckTest, ::testing::ValuesIn(c_cases), [](const auto& info) {
    // "two helpers of one name" -> "TwoHelpersOfOneName"
    std::string name;
    bool wordStart = true;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        // The cast matters because a negative char passed to isalnum is undefined behaviour.
        if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
            // A run of separators only sets the flag again, so "comments, texts" gives
            // "CommentsTexts".
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = false;
    }
    return name;
});

}  // namespace
