// The version text of the built-in resource "BrimorGameVersion".
#include "game/master/GameMaster.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    GameMaster::VersionFromText(AsText(data, size));
    return 0;
}
