// The packaged-files manifest, as read from the built-in resources, over arbitrary text.
#include <string>

#include "foundation/files/FileUtils.h"
#include "tests/fuzz/FuzzSupport.h"

// Serves the input as the text of whatever resource is asked for, loads the manifest from it, then
// makes an existence query and a recursive listing against the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    std::string text(AsText(data, size));
    // Static state outlives a run, so it is reset before this input is loaded.
    FileUtils::Reset();
    FileUtils::SetResourceTextLoader([&text](std::string_view) { return std::optional<std::string>(text); });
    FileUtils::EnsureStreamingAssetsManifestLoaded();
    FileUtils::StreamingAssetsFileExists("jar:file:///packaged/Bundles/e1.bytes");
    FileUtils::DirectoryGetFiles("jar:file:///packaged/Bundles", "*.bytes", SearchOption::AllDirectories);
    return 0;
}
