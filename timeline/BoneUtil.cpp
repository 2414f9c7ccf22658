/*
 * Cuts bone paths apart by searching for separators, with no knowledge of a real skeleton. The
 * functions keep no state and return new strings, except that GetRootBoneFromBoneList reorders its
 * caller's list.
 */
#include "timeline/BoneUtil.h"

#include <algorithm>

#include "foundation/output/Output.h"

namespace EngineData {

// On failure path and name keep their old contents. fullName must not view either output, because
// path is written before name is taken from it.
bool BoneUtil::GetPathAndNameFromFullBoneName(std::string_view fullName, std::string& path, std::string& name)
{
    if (fullName.empty())
    {
        CommonTools::Output::ErrorMsg("fullName is null or empty");
        return false;
    }
    const size_t last = fullName.rfind(c_separator);
    if (last == std::string_view::npos)
    {
        path.clear();
        name = fullName;
        return true;
    }
    path = fullName.substr(0, last);
    name = fullName.substr(last + 1);
    return true;
}

std::vector<std::string> BoneUtil::GetAllBonesFromBoneName(std::string_view fullName)
{
    std::vector<std::string> bones;
    // The full name is not in the list, since an entry is added only at a separator; a leading
    // separator gives an empty first entry.
    for (size_t at = fullName.find(c_separator); at != std::string_view::npos; at = fullName.find(c_separator, at + 1))
        bones.emplace_back(fullName.substr(0, at));
    return bones;
}

int32_t BoneUtil::GetNumBoneParents(std::string_view bone)
{
    // A leading separator makes the count 0 however deep the path is: /a/b gives 0, while a/b/c
    // gives 2.
    if (bone.empty() || bone.front() == c_separator)
        return 0;
    return static_cast<int32_t>(std::count(bone.begin(), bone.end(), c_separator));
}

std::string BoneUtil::GetBoneParentName(std::string_view bone)
{
    const size_t last = bone.rfind(c_separator);
    return last == std::string_view::npos ? std::string() : std::string(bone.substr(last + 1));
}

std::string BoneUtil::GetBoneTopParentName(std::string_view bone)
{
    const size_t first = bone.find(c_separator);
    // A name without a separator has no parent, so the answer is empty, not the name itself.
    return first == std::string_view::npos ? std::string() : std::string(bone.substr(0, first));
}

std::string BoneUtil::GetBoneEndName(std::string_view bone)
{
    const size_t last = bone.rfind(c_separator);
    return std::string(last == std::string_view::npos ? bone : bone.substr(last + 1));
}

std::string BoneUtil::StripNamespace(std::string_view bone)
{
    const size_t colon = bone.find(':');
    // Only the first colon counts: n:a:b becomes a:b, and :a stays as it is.
    if (colon == std::string_view::npos || colon == 0)
        return std::string(bone);
    return std::string(bone.substr(colon + 1));
}

std::string BoneUtil::GetBoneEndNameWithoutNamespace(std::string_view bone)
{
    // The end name must be taken first: n:a/n:b gives n:b and then b, whereas stripping the whole
    // path first would leave the last namespace in place.
    return StripNamespace(GetBoneEndName(bone));
}

std::string BoneUtil::GetRootBoneFromBoneList(std::vector<std::string>& bones)
{
    if (bones.empty())
        return std::string();
    if (bones.size() == 1)
        return bones.front();
    std::stable_sort(bones.begin(), bones.end(), [](const std::string& a, const std::string& b) {
        return GetNumBoneParents(a) < GetNumBoneParents(b);
    });
    // The early returns above guarantee the two elements compared here.
    if (GetNumBoneParents(bones[0]) < GetNumBoneParents(bones[1]))
        return bones[0];
    return GetBoneParentName(bones[0]);
}

std::vector<std::string> BoneUtil::SplitBoneName(std::string_view bone)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = bone.find(c_separator); at != std::string_view::npos; at = bone.find(c_separator, start))
    {
        parts.emplace_back(bone.substr(start, at - start));
        start = at + 1;
    }
    // The text after the last separator is added here, so the result has at least one part: a//b
    // gives a, an empty part and b, and an empty name gives one empty part.
    parts.emplace_back(bone.substr(start));
    return parts;
}

}  // namespace EngineData
