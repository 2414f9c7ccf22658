#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace EngineData {

// Text operations on bone names: paths of node names separated by "/", each name optionally preceded
// by a namespace and ":".
class BoneUtil
{
public:
    static constexpr char c_separator = '/';

    // The text before the last separator and the text after it (no separator: an empty path and the
    // whole name). An empty name is reported and answers false.
    static bool GetPathAndNameFromFullBoneName(std::string_view fullName, std::string& path, std::string& name);
    // The ancestor paths from the top down: for a/b/c, (a, a/b).
    static std::vector<std::string> GetAllBonesFromBoneName(std::string_view fullName);
    // The number of separators; 0 for a name without one or starting with one.
    static int32_t GetNumBoneParents(std::string_view bone);
    // The text after the last separator, or empty.
    static std::string GetBoneParentName(std::string_view bone);
    // The text before the first separator, or empty.
    static std::string GetBoneTopParentName(std::string_view bone);
    // The text after the last separator, or the whole name.
    static std::string GetBoneEndName(std::string_view bone);
    // The text after the first ":" unless that is the first character.
    static std::string StripNamespace(std::string_view bone);
    static std::string GetBoneEndNameWithoutNamespace(std::string_view bone);
    // Sorts the list by number of parents (stably, so the answer does not depend on the sort) and
    // answers the first name when it has fewer parents than the second, else its parent name.
    static std::string GetRootBoneFromBoneList(std::vector<std::string>& bones);
    // Split at every separator, empty parts kept.
    static std::vector<std::string> SplitBoneName(std::string_view bone);
};

}  // namespace EngineData
