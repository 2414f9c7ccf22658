// The ".lsb" sheet reader over arbitrary bytes.
#include <string>
#include <vector>

#include "foundation/text/LocalizationSheetReader.h"
#include "tests/fuzz/FuzzSupport.h"

// Copies the input into a vector for the reader and only counts the entries handed back; neither
// the count nor the failure text is checked, since arbitrary bytes may rightly be refused.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    std::vector<uint8_t> bytes(data, data + size);
    std::string failure;
    size_t entries = 0;
    LocalizationSheetReader::Read(bytes, [&](std::string, std::string) { ++entries; }, failure);
    return 0;
}
