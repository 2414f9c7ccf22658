#pragma once

#include <string>
#include <vector>

namespace BrimorContent {

// Packs the files of a folder into a bundle (a zip archive); entry names are the paths relative to the
// folder, in sorted order, with a fixed time stamp so that the same input gives the same bytes. The
// files at or below a path of leaveOut (under any name) are not packed: an output kept inside the
// folder it packs is never packed into itself.
bool PackFolder(const std::string& folder, const std::string& outFile, std::string& error,
                const std::vector<std::string>& leaveOut = {});

// Entries of a bundle as "kind name path" lines.
bool DumpBundle(const std::string& bundleFile, std::vector<std::string>& lines, std::string& error);

}  // namespace BrimorContent
