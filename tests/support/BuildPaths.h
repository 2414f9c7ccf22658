#pragma once

// Where the sources and the build live. They come from one object file rather than from a define on
// every test's command line: a path on each command line made every test object unique to its build
// folder, so no compiler-cache entry ever served a second checkout or build folder.
namespace BrimorTest {

const char* SourceDir();
const char* BinaryDir();

}  // namespace BrimorTest

#define BRIMOR_SOURCE_DIR (::BrimorTest::SourceDir())
#define BRIMOR_BINARY_DIR (::BrimorTest::BinaryDir())
