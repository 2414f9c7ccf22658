/*
 * Returns the source and build folders compiled into this one object.
 */
#include "support/BuildPaths.h"

namespace BrimorTest {

const char* SourceDir()
{
    return BRIMOR_SOURCE_DIR_PATH;
}

const char* BinaryDir()
{
    return BRIMOR_BINARY_DIR_PATH;
}

}  // namespace BrimorTest
