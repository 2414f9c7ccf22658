// The audio service's name-tag table reader over arbitrary bytes, as read from a ".eb" file: it
// unscrambles them and takes whole records only.
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    std::vector<uint8_t> bytes(data, data + size);
    std::unordered_map<std::string, std::string> lookup;
    ZaltAudioManager::ReadNameTags(bytes, lookup);
    // Every record costs at least its two length fields.
    if (lookup.size() * 4 > size)
        std::abort();
    return 0;
}
